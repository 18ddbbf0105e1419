#pragma once

// A runtime over a recording platform, a scripted joystick and a data folder of the test's own,
// with two profiles to load: the fixture of the runtime's tests.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>

#include "EventText.h"
#include "ScriptedJoystick.h"
#include "TempFolder.h"
#include "platform/fake/RecordingPlatform.h"
#include "runtime/Runtime.h"

namespace test_support {

// "Range" (wired): slot 0 holds A down for as long as its button (button 11), slot 1 switches to
// profile 1 (button 10), slot 2 holds Left Shift for five seconds (button 9). "Course" (Tav-14):
// slot 0 holds B.
constexpr const char* kTwoProfiles = R"({"user_profiles": [
    {"profile_name": "Range", "box_configuration": 0, "background_path": "", "button_path": "",
     "sequences": [{"actions": ["KC 65"], "sequence_id": 0, "sequence_name": "a"},
                   {"actions": ["PS 1"], "sequence_id": 1, "sequence_name": "swap"},
                   {"actions": ["DK 160", "SL 5000", "UK 160"], "sequence_id": 2,
                    "sequence_name": "long"}]},
    {"profile_name": "Course", "box_configuration": 4, "background_path": "", "button_path": "",
     "sequences": [{"actions": ["KC 66"], "sequence_id": 0, "sequence_name": "b"}]}]})";

class RuntimeTest : public ::testing::Test {
protected:
    std::unique_ptr<Pindeck::Runtime> MakeRuntime(std::filesystem::path folder) {
        return std::make_unique<Pindeck::Runtime>(
            Pindeck::RuntimeServices{.play = platform.Services(),
                                     .joystick = joystick,
                                     .dataFolder = std::move(folder),
                                     .console = storage::Console{out, err}});
    }
    std::unique_ptr<Pindeck::Runtime> MakeRuntime() { return MakeRuntime(folder.Path()); }

    std::size_t CountLines(const std::string& line) const {
        const auto lines = EventLines(platform);
        return static_cast<std::size_t>(std::ranges::count(lines, line));
    }

    test_support::TempFolder folder;
    platform_fake::RecordingPlatform platform{{1920, 1080, /*waitPauses=*/true}};
    std::shared_ptr<test_support::ScriptedJoystick> joystick =
        std::make_shared<test_support::ScriptedJoystick>();
    std::ostringstream out;
    std::ostringstream err;
};

// The same runtime playing: "Range" active, the dispatcher started and the box switched on.
class PlayingRuntimeTest : public RuntimeTest {
protected:
    void SetUp() override {
        folder.Write("profile_data.json", kTwoProfiles);
        folder.Write("user_session_data.json", R"({"selected_profile":"Range"})");
        runtime = MakeRuntime();
        runtime->LoadSavedState();
        runtime->StartDispatcher();
        ASSERT_EQ(runtime->State().SwitchControllerOn(Pindeck::ChangeSource::kUser),
                  Pindeck::ProgramState::SwitchOutcome::kOn);
    }

    void Press(int button) { joystick->SetButton(button, true); }

    std::unique_ptr<Pindeck::Runtime> runtime;
};

}  // namespace test_support
