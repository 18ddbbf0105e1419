// A virtual joystick through the real SDL backend, polling thread, queue and dispatcher into the
// recording platform; and pindeckctl monitor and run against it, in this process.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <thread>

#include "BoxConnection.h"
#include "CliRunner.h"
#include "EventText.h"
#include "StreamingCli.h"
#include "TempFolder.h"
#include "VirtualBox.h"
#include "WaitUntil.h"
#include "engine/ControllerEmissary.h"
#include "engine/Dispatcher.h"
#include "platform/fake/RecordingPlatform.h"
#include "platform/sdl/SdlJoystick.h"
#include "platform/sdl/SdlJoystickLoader.h"
#include "profiles/ProfileManager.h"

namespace {

using namespace std::chrono_literals;
using ::testing::Contains;
using ::testing::HasSubstr;

using test_support::WaitUntil;

class VirtualBoxPlay : public ::testing::Test {
protected:
    void SetUp() override {
        std::string whyNot;
        joystick = platform_sdl::OpenSdlJoystick(whyNot);
        ASSERT_TRUE(joystick) << whyNot;
        emissary =
            std::make_unique<Tambo::ControllerEmissary>(joystick, queue, [] { return true; });
        ASSERT_TRUE(emissary->Device().Acquired());
        context->SetProfileStore(manager);
        dispatcher.StartDispatcher();
        ASSERT_TRUE(emissary->Device().StartPolling());
    }

    void UseSlots(const std::map<int, std::vector<std::string>>& slots) {
        auto profile = std::make_shared<Tambo::Profile>(u"Wired", 10);
        for (const auto& [slot, codes] : slots) {
            profile->AddActionToSlot(slot, manager->SequenceFromCodes("slot", codes));
        }
        manager->AddProfile(profile);
        manager->SelectProfile(u"Wired");
    }

    std::size_t CountLines(const std::string& line) {
        const auto lines = test_support::EventLines(platform);
        return static_cast<std::size_t>(std::count(lines.begin(), lines.end(), line));
    }

    test_support::VirtualBox box;
    std::shared_ptr<Tambo::platform::Joystick> joystick;
    Tambo::EventQueue queue;
    std::unique_ptr<Tambo::ControllerEmissary> emissary;
    platform_fake::RecordingPlatform platform;
    std::shared_ptr<Tambo::CommandContext> context = platform.MakeContext();
    std::shared_ptr<Tambo::ProfileManager> manager =
        std::make_shared<Tambo::ProfileManager>(context, std::filesystem::path());
    Tambo::BoxModels models;
    std::atomic<int> lost{0};
    std::atomic<int> back{0};
    Tambo::Dispatcher dispatcher{
        queue, models, manager,
        Tambo::Dispatcher::Reports{[this] { ++lost; }, [this] { ++back; }, nullptr}};
};

const std::string kADown = "send key vk=65 scan=30 flags=0";
const std::string kAUp = "send key vk=65 scan=30 flags=2";
const std::string kBDown = "send key vk=66 scan=48 flags=0";

TEST_F(VirtualBoxPlay, PressHoldAndReleasePlayTheSlotLive) {
    UseSlots({{0, {"KC 65"}}, {1, {"KC 66"}}});
    box.SetButton(11, true);  // slot 0 of the wired model
    ASSERT_TRUE(WaitUntil([&] { return CountLines(kADown) >= 1; }));
    // Held past the repeat delay: further key downs follow.
    ASSERT_TRUE(WaitUntil([&] { return CountLines(kADown) >= 3; }));
    box.SetButton(11, false);
    ASSERT_TRUE(WaitUntil([&] { return CountLines(kAUp) == 1; }));
    const std::size_t downs = CountLines(kADown);
    // Events are played in order: once a later press has played, any repeat of the released
    // button would have played before it.
    box.SetButton(10, true);
    ASSERT_TRUE(WaitUntil([&] { return CountLines(kBDown) == 1; }));
    EXPECT_EQ(CountLines(kADown), downs) << "no repeats after the release";
}

TEST_F(VirtualBoxPlay, MultiCommandSlotPlaysOncePerPress) {
    UseSlots({{0, {"KC 65", "SC"}}, {1, {"KC 66"}}});
    box.SetButton(11, true);
    ASSERT_TRUE(WaitUntil([&] { return platform.Sends().size() >= 4; }));
    // A button pressed after it starts repeating after it: once its repeats play, the first
    // button's repeats have been taken too.
    box.SetButton(10, true);
    ASSERT_TRUE(WaitUntil([&] { return CountLines(kBDown) >= 2; }));
    EXPECT_EQ(CountLines(kADown), 1u);
    box.SetButton(11, false);
    ASSERT_TRUE(WaitUntil([&] { return CountLines(kAUp) == 2; }));
}

// Slot 0 (button 11) types A on a short press and B when held; slot 1 (button 10) has no hold
// action and types C, repeating while held.
TEST_F(VirtualBoxPlay, AShortPressPlaysTheSlotAHeldOneOnlyItsHoldAction) {
    const std::string kBUp = "send key vk=66 scan=48 flags=2";
    const std::string kCDown = "send key vk=67 scan=46 flags=0";
    const std::string kCUp = "send key vk=67 scan=46 flags=2";
    auto profile = std::make_shared<Tambo::Profile>(u"Holds", 10);
    profile->AddActionToSlot(0, manager->SequenceFromCodes("a", {"KC 65"}));
    profile->SetHoldSequence(0, manager->SequenceFromCodes("b", {"KC 66"}));
    profile->AddActionToSlot(1, manager->SequenceFromCodes("c", {"KC 67"}));
    manager->AddProfile(profile);
    manager->SelectProfile(u"Holds");

    // Down and up at once, far inside a long hold time: the slot's key, down and up.
    dispatcher.SetHoldTime(2000ms);
    box.Tap(11);
    ASSERT_TRUE(WaitUntil([&] { return CountLines(kAUp) == 1; }));
    EXPECT_EQ(CountLines(kADown), 1u);

    // Held past a short hold time: B, once, while the button is still down.
    dispatcher.SetHoldTime(300ms);
    box.SetButton(11, true);
    ASSERT_TRUE(WaitUntil([&] { return CountLines(kBUp) == 1; }));
    // Meanwhile the slot without a hold action repeats as it always did.
    box.SetButton(10, true);
    ASSERT_TRUE(WaitUntil([&] { return CountLines(kCDown) >= 3; }));
    box.SetButton(11, false);
    box.SetButton(10, false);
    ASSERT_TRUE(WaitUntil([&] { return CountLines(kCUp) == 1; }));
    // Events play in order: the held button's release was handled before C's, and played nothing.
    EXPECT_EQ(CountLines(kBDown), 1u);
    EXPECT_EQ(CountLines(kADown), 1u);
    EXPECT_EQ(CountLines(kAUp), 1u);
}

TEST_F(VirtualBoxPlay, UnplugAndReplugAreReported) {
    UseSlots({{0, {"KC 65"}}});
    box.Unplug();
    ASSERT_TRUE(WaitUntil([&] { return lost == 1; }));
    box.Plug();
    ASSERT_TRUE(WaitUntil([&] { return back == 1; }));
    box.SetButton(11, true);
    ASSERT_TRUE(WaitUntil([&] { return CountLines(kADown) == 1; }));
    EXPECT_EQ(lost, 1);
}

TEST_F(VirtualBoxPlay, AxisEndsArePressesOnTheWirelessModel) {
    auto profile = std::make_shared<Tambo::Profile>(u"Wireless", 10);
    profile->SetBoxConfiguration(1);
    profile->AddActionToSlot(2, manager->SequenceFromCodes("up", {"KC 65"}));
    manager->AddProfile(profile);
    manager->SelectProfile(u"Wireless");
    box.SetAxis(1, -32768);  // stick up: code 35, slot 2
    ASSERT_TRUE(WaitUntil([&] { return CountLines(kADown) == 1; }));
    box.SetAxis(1, 0);
    ASSERT_TRUE(WaitUntil([&] { return CountLines(kAUp) == 1; }));
}

// The programs reach SDL through libpindeck_sdl_joystick.so, loaded at run time: it must be found
// beside the programs' libraries and read the box with the process's one SDL.
TEST(SdlJoystickModule, LoadedAtRunTimeItReadsTheBox) {
    test_support::VirtualBox box;
    std::string whyNot;
    std::shared_ptr<Tambo::platform::Joystick> joystick = platform_sdl::LoadSdlJoystick(whyNot);
    ASSERT_TRUE(joystick) << whyNot;
    const auto plugged = joystick->List();
    ASSERT_EQ(plugged.size(), 1u);
    ASSERT_TRUE(joystick->Open(plugged[0].identity, false));
    box.SetButton(3, true);
    std::optional<Tambo::platform::JoystickReading> reading;
    ASSERT_TRUE(WaitUntil([&] {
        reading = joystick->Read();
        return reading && reading->state.buttons[3];
    }));
    box.SetButton(3, false);
    ASSERT_TRUE(WaitUntil([&] {
        reading = joystick->Read();
        return reading && !reading->state.buttons[3];
    }));
    joystick->Close();
}

TEST(VirtualBoxCli, MonitorPrintsEventsWithTheirSlots) {
    test_support::VirtualBox box;
    test_support::TempFolder folder;
    test_support::StreamingCli monitor({"--data-dir", folder.Path().string(), "monitor"});
    ASSERT_TRUE(
        monitor.WaitForLine("Controller connected; box model 0. Press its buttons (Ctrl+C ends)."))
        << monitor.Err();
    // Each change waits for the line of the one before, so each falls in a poll of its own.
    box.SetButton(11, true);
    ASSERT_TRUE(monitor.WaitForLine("down 11 slot 0"));
    box.SetButton(11, false);
    ASSERT_TRUE(monitor.WaitForLine("up 11 slot 0"));
    box.SetButton(0, true);
    ASSERT_TRUE(monitor.WaitForLine("down 0"));
    box.Unplug();
    ASSERT_TRUE(monitor.WaitForLine("lost"));
    box.Plug();
    // Button 0 was down when the box went away; the box that came back has it up.
    ASSERT_TRUE(monitor.WaitForLine("up 0"));
    EXPECT_EQ(monitor.Stop(), 0) << monitor.Err();
    std::vector<std::string> lines = monitor.Out();
    std::erase_if(lines, [](const std::string& line) { return line.starts_with("repeat "); });
    EXPECT_THAT(lines, ::testing::ElementsAre(
                           "Controller connected; box model 0. Press its buttons (Ctrl+C ends).",
                           "down 11 slot 0", "up 11 slot 0", "down 0", "lost", "back", "up 0"));
}

// Presses and releases a button, waiting for what the player prints for each.
void Click(test_support::VirtualBox& box, test_support::StreamingCli& player, int button,
           const std::string& afterDown, const std::string& afterUp) {
    box.SetButton(button, true);
    ASSERT_TRUE(player.WaitForLine(afterDown)) << afterDown;
    box.SetButton(button, false);
    if (!afterUp.empty()) {
        ASSERT_TRUE(player.WaitForLine(afterUp)) << afterUp;
    }
}

TEST(VirtualBoxCli, RunPlaysTheNamedProfile) {
    test_support::VirtualBox box;
    test_support::TempFolder folder;
    folder.Write("profile_data.json", R"({"user_profiles": [
        {"profile_name": "Range", "box_configuration": 0, "background_path": "", "button_path": "",
         "sequences": [{"actions": ["KC 65"], "sequence_id": 0, "sequence_name": "a"},
                       {"actions": ["PS 1"], "sequence_id": 1, "sequence_name": "swap"}]},
        {"profile_name": "Course", "box_configuration": 0, "background_path": "", "button_path": "",
         "sequences": [{"actions": ["KC 66"], "sequence_id": 0, "sequence_name": "b"}]}]})");
    const std::string kBUp = "send key vk=66 scan=48 flags=2";
    {
        test_support::StreamingCli player(
            {"--data-dir", folder.Path().string(), "run", "--profile", "Range", "--dry-run"});
        ASSERT_TRUE(player.WaitForLine("Controller connected; playing (Ctrl+C ends)."))
            << player.Err();
        Click(box, player, 11, kADown, kAUp);                  // A
        Click(box, player, 10, "Active profile: Course", "");  // switch to "Course"
        Click(box, player, 11, kBDown, kBUp);                  // then B
        EXPECT_EQ(player.Stop(), 0) << player.Err();
    }
    // The switch made from the box is remembered for the next start.
    EXPECT_EQ(folder.Read("user_session_data.json"), R"({"selected_profile":"Course"})");

    // Without --profile the player comes back to it.
    test_support::StreamingCli again({"--data-dir", folder.Path().string(), "run", "--dry-run"});
    ASSERT_TRUE(again.WaitForLine("Active profile: Course"));
    ASSERT_TRUE(again.WaitForLine("Controller connected; playing (Ctrl+C ends)."));
    Click(box, again, 11, kBDown, kBUp);
    EXPECT_EQ(again.Stop(), 0);
}

TEST(VirtualBoxCli, RunRejectsAnUnknownProfile) {
    test_support::TempFolder folder;
    const auto result = test_support::RunCli({"--data-dir", folder.Path().string(), "run",
                                              "--profile", "Nope", "--dry-run", "--seconds", "0"});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_THAT(result.err, HasSubstr("no profile named \"Nope\""));
}

}  // namespace

namespace {

TEST(RunDeadline, HugeAndNegativeDurationsMeanNoLimit) {
    const auto forever = std::chrono::steady_clock::time_point::max();
    EXPECT_EQ(pindeckctl::DeadlineAfter(-1), forever);
    EXPECT_EQ(pindeckctl::DeadlineAfter(1e300), forever);
    EXPECT_LT(pindeckctl::DeadlineAfter(2), std::chrono::steady_clock::now() + 3s);
}

}  // namespace
