// Automatic profiles on a desktop of the test's own (Xvfb, openbox, xterm and xcalc): the X11
// watcher, the rules follower and a runtime injecting into that desktop, with the key a live slot
// holds observed at the X server.

// Before X11's headers, whose Status macro would meet the data files' own.
#include "runtime/RulesFollower.h"
#include "runtime/Runtime.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "DesktopRuntime.h"
#include "ScriptedJoystick.h"
#include "TempFolder.h"
#include "TestDisplay.h"
#include "XtermAndXcalcTest.h"
#include "platform/fake/RecordingPlatform.h"
#include "platform/x11/X11ForegroundWatcher.h"

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using Pindeck::ActiveProfileChanged;
using Pindeck::ChangeSource;
using Pindeck::RulesFollower;
using ::testing::ElementsAre;

// "Range" (wired box): slot 0 (button 11) holds A for as long as the button is down, without
// repeating it. "Course": slot 0 holds B.
constexpr const char* kProfiles = R"({"user_profiles": [
    {"profile_name": "Range", "box_configuration": 0, "background_path": "", "button_path": "",
     "sequences": [{"actions": ["NR 65"], "sequence_id": 0, "sequence_name": "a"}]},
    {"profile_name": "Course", "box_configuration": 0, "background_path": "", "button_path": "",
     "sequences": [{"actions": ["KC 66"], "sequence_id": 0, "sequence_name": "b"}]}]})";
constexpr int kHoldsA = 11;

// Rules that choose by executable alone.
Tambo::AppRules RulesOf(const std::vector<std::pair<std::u16string, std::u16string>>& choices) {
    Tambo::AppRules rules;
    for (const auto& [executable, profile] : choices) {
        Tambo::AppRule& rule = rules.rules.emplace_back();
        rule.executable = executable;
        rule.profile = profile;
    }
    return rules;
}

// Generous: it only ends a test that would otherwise hang; the figure itself is the benchmark's.
constexpr auto kSwitchDeadline = RulesFollower::kSettleTime + 10s;

// One profile change as observers heard it.
struct Heard {
    std::u16string name;
    ChangeSource source;
    Clock::time_point at;
    std::vector<std::string> serverEvents;  // raw events at the X server by then (when asked)
};

class RulesFollowerEndToEndTest : public e2e::XtermAndXcalcTest {
protected:
    void SetUp() override {
        XtermAndXcalcTest::SetUp();
        if (SetUpStopped()) {
            return;
        }
        server = e2e::TestDisplay::Open(desktop->Name().c_str());
        ASSERT_TRUE(server) << "the desktop lacks XTEST or XInput 2.1";
        ASSERT_NO_FATAL_FAILURE(StartRuntime());
        std::string whyNot;
        watcher = platform_x11::OpenX11ForegroundWatcher(desktop->Name().c_str(), whyNot);
        ASSERT_TRUE(watcher) << whyNot;
    }

    void TearDown() override {
        follower.reset();
        if (runtime) {
            runtime->Shutdown();
        }
    }

    // Plays into the desktop; "Course" active, the box switched on.
    void StartRuntime() {
        folder.Write("profile_data.json", kProfiles);
        folder.Write("user_session_data.json", R"({"selected_profile":"Course"})");
        std::string whyNot;
        runtime = e2e::OpenDesktopRuntime(desktop->Name(), recording, joystick, folder.Path(),
                                          messages, whyNot);
        ASSERT_TRUE(runtime) << whyNot;
        runtime->StartDispatcher();
        ASSERT_EQ(runtime->State().SwitchControllerOn(ChangeSource::kUser),
                  Pindeck::ProgramState::SwitchOutcome::kOn);
    }

    void Follow(Tambo::AppRules rules) {
        follower = std::make_unique<RulesFollower>(
            *watcher, *runtime, [rules] { return rules; }, static_cast<std::uint32_t>(getpid()));
        follower->Start();
    }

    // Every profile change, stamped; with `readServer` set, the raw events the X server had
    // delivered by the moment observers heard of it (Events ends with a round trip, so nothing
    // the server processed before is missed).
    Pindeck::ProgramState::Subscription Listen() {
        return runtime->State().Observe([this](const Pindeck::ProgramEvent& event) {
            const auto* changed = std::get_if<ActiveProfileChanged>(&event);
            if (!changed) {
                return;
            }
            Heard heard{changed->name, changed->source, Clock::now(), {}};
            if (readServer) {
                heard.serverEvents = server->Events(1, 0ms);
            }
            {
                std::lock_guard lock(mutex);
                heards.push_back(std::move(heard));
            }
            told.notify_all();
        });
    }

    // Brings `window` to the front as a task bar does and waits for the `count`th change heard;
    // how long it took from the request to the window manager.
    std::optional<Clock::duration> SwitchTo(Window window, std::size_t count) {
        const Clock::time_point asked = Clock::now();
        desktop->Activate(window);
        std::unique_lock lock(mutex);
        if (!told.wait_for(lock, kSwitchDeadline, [&] { return heards.size() >= count; })) {
            return std::nullopt;
        }
        return heards[count - 1].at - asked;
    }

    Heard HeardAt(std::size_t index) {
        std::lock_guard lock(mutex);
        return heards.at(index);
    }

    std::unique_ptr<e2e::TestDisplay> server;
    test_support::TempFolder folder;
    platform_fake::RecordingPlatform recording;
    std::shared_ptr<test_support::ScriptedJoystick> joystick =
        std::make_shared<test_support::ScriptedJoystick>();
    std::ostringstream messages;
    std::unique_ptr<Pindeck::Runtime> runtime;
    std::unique_ptr<Tambo::platform::ForegroundWatcher> watcher;
    std::unique_ptr<RulesFollower> follower;

    std::atomic<bool> readServer{false};
    std::mutex mutex;
    std::condition_variable told;
    std::vector<Heard> heards;  // guarded by mutex
};

// xterm -> Range, xcalc -> Course: each program brought to the front makes its profile active
// once it has stayed there, and the key the old profile's live slot held is released at the X
// server before observers hear of the new profile.
TEST_F(RulesFollowerEndToEndTest, EachProgramInFrontSwitchesAndTheHeldKeyIsReleasedFirst) {
    const auto listening = Listen();
    Follow(RulesOf({{u"xterm", u"Range"}, {u"xcalc", u"Course"}}));
    // xcalc, launched last, is in front at the start and its profile is active already.

    const auto toRange = SwitchTo(xterm.window, 1);
    ASSERT_TRUE(toRange) << "no switch for xterm";
    EXPECT_EQ(HeardAt(0).name, u"Range");
    EXPECT_EQ(HeardAt(0).source, ChangeSource::kRule);
    EXPECT_GE(*toRange, RulesFollower::kSettleTime) << "switched before xterm settled";

    server->Discard();
    joystick->SetButton(kHoldsA, true);
    ASSERT_THAT(server->Events(1, 10s), ElementsAre("press a"));
    readServer = true;
    const auto toCourse = SwitchTo(xcalc.window, 2);
    ASSERT_TRUE(toCourse) << "no switch for xcalc";
    EXPECT_EQ(HeardAt(1).name, u"Course");
    EXPECT_GE(*toCourse, RulesFollower::kSettleTime) << "switched before xcalc settled";
    EXPECT_THAT(HeardAt(1).serverEvents, ElementsAre("release a"))
        << "the held key was not released before the switch";
    joystick->SetButton(kHoldsA, false);

    runtime->FlushSaves();
    EXPECT_EQ(folder.Read("user_session_data.json"), R"({"selected_profile":"Course"})");
}

}  // namespace
