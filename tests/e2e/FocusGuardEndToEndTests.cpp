// Bringing the simulator to the front before a press plays, on a desktop of the test's own
// (Xvfb, openbox, xterm and xcalc): a runtime injecting into that desktop guards its presses with a
// rule "xterm, brought to the front"; xterm writes what it is typed into a file, so a key counts
// only when it reached xterm's window.

// Before X11's headers, whose Status macro would meet the data files' own.
#include "runtime/Runtime.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

#include "DesktopRuntime.h"
#include "ScopedEnvironment.h"
#include "ScriptedJoystick.h"
#include "StreamingCli.h"
#include "TempFolder.h"
#include "TestDisplay.h"
#include "VirtualBox.h"
#include "WaitUntil.h"
#include "XtermAndXcalcTest.h"
#include "platform/fake/RecordingPlatform.h"
#include "platform/x11/X11ForegroundWatcher.h"

namespace {

using namespace std::chrono_literals;
using Pindeck::NothingPlayed;

// "Range" (wired box): button 11 (slot 0) types a.
constexpr const char* kProfiles = R"({"user_profiles": [
    {"profile_name": "Range", "box_configuration": 0, "background_path": "", "button_path": "",
     "sequences": [{"actions": ["KC 65"], "sequence_id": 0, "sequence_name": "a"}]}]})";
constexpr const char* kRules = R"({"fallback": null, "rules": [
    {"executable": "xterm", "profile": "Range", "bring_to_front": true}]})";
constexpr int kTypesA = 11;
constexpr auto kDeadline = 20s;

// xterm (in raw mode, so each key reaches the file at once) writing what it is typed into
// "typed" of the test's folder, xcalc in front.
class FocusGuardEndToEndTest : public e2e::XtermAndXcalcTest {
protected:
    void SetUp() override {
        folder.Write("typed", "");
        xtermRuns = {"sh", "-c", "stty raw -echo; exec cat >'" + Typed() + "'"};
        XtermAndXcalcTest::SetUp();
        if (SetUpStopped()) {
            return;
        }
        folder.Write("profile_data.json", kProfiles);
        folder.Write("app_rules.json", kRules);
        folder.Write("user_session_data.json", R"({"selected_profile":"Range"})");
    }

    std::string Typed() const { return (folder.Path() / "typed").string(); }

    bool WaitUntilTyped(const std::string& text) {
        return test_support::WaitUntil([&] { return folder.Read("typed") == text; }, kDeadline);
    }

    test_support::TempFolder folder;
};

// The runtime as the window runs it, with the guard reading the rules above.
class GuardedRuntimeTest : public FocusGuardEndToEndTest {
protected:
    void SetUp() override {
        FocusGuardEndToEndTest::SetUp();
        if (SetUpStopped()) {
            return;
        }
        server = e2e::TestDisplay::Open(desktop->Name().c_str());
        ASSERT_TRUE(server) << "the desktop lacks XTEST or XInput 2.1";
        std::string whyNot;
        watcher = platform_x11::OpenX11ForegroundWatcher(desktop->Name().c_str(), whyNot);
        ASSERT_TRUE(watcher) << whyNot;
        runtime = e2e::OpenDesktopRuntime(desktop->Name(), recording, joystick, folder.Path(),
                                          messages, whyNot);
        ASSERT_TRUE(runtime) << whyNot;
        Tambo::AppRules rules;
        Tambo::AppRule& guard = rules.rules.emplace_back();
        guard.executable = u"xterm";
        guard.profile = u"Range";
        guard.bringToFront = true;
        runtime->GuardPresses(watcher.get(), [rules] { return rules; });
        runtime->StartDispatcher();
        ASSERT_EQ(runtime->State().SwitchControllerOn(Pindeck::ChangeSource::kUser),
                  Pindeck::ProgramState::SwitchOutcome::kOn);
        listening.emplace(runtime->State().Observe([this](const Pindeck::ProgramEvent& event) {
            if (const auto* nothing = std::get_if<NothingPlayed>(&event)) {
                std::lock_guard lock(mutex);
                nothingPlayed.push_back(*nothing);
                told.notify_all();
            }
        }));
    }

    void TearDown() override {
        listening.reset();
        if (runtime) {
            runtime->Shutdown();
        }
    }

    void Press() { joystick->Tap(kTypesA); }

    std::optional<NothingPlayed> WaitForNothingPlayed() {
        std::unique_lock lock(mutex);
        if (!told.wait_for(lock, kDeadline, [&] { return !nothingPlayed.empty(); })) {
            return std::nullopt;
        }
        return nothingPlayed.front();
    }

    std::unique_ptr<e2e::TestDisplay> server;
    platform_fake::RecordingPlatform recording;
    std::shared_ptr<test_support::ScriptedJoystick> joystick =
        std::make_shared<test_support::ScriptedJoystick>();
    std::ostringstream messages;
    std::unique_ptr<Tambo::platform::ForegroundWatcher> watcher;
    std::unique_ptr<Pindeck::Runtime> runtime;
    std::optional<Pindeck::ProgramState::Subscription> listening;

    std::mutex mutex;
    std::condition_variable told;
    std::vector<NothingPlayed> nothingPlayed;  // guarded by mutex
};

// xcalc in front, then xterm minimised: each press brings xterm forward first and its key lands
// in xterm, not in the program that had the focus.
TEST_F(GuardedRuntimeTest, APressBringsTheSimulatorForwardAndItsKeyLandsThere) {
    ASSERT_TRUE(desktop->WaitUntilActive(xcalc.window));
    Press();
    ASSERT_TRUE(WaitUntilTyped("a")) << "typed: " << folder.Read("typed");
    EXPECT_TRUE(desktop->WaitUntilActive(xterm.window));

    ASSERT_TRUE(desktop->Minimise(xterm.window));
    desktop->Activate(xcalc.window);
    ASSERT_TRUE(desktop->WaitUntilActive(xcalc.window));
    Press();
    ASSERT_TRUE(WaitUntilTyped("aa")) << "typed: " << folder.Read("typed");
    EXPECT_TRUE(desktop->WaitUntilActive(xterm.window)) << "the minimised xterm was not restored";
    std::lock_guard lock(mutex);
    EXPECT_TRUE(nothingPlayed.empty());
}

// xterm ended: the press plays nothing at all (no key reaches the X server, where it would have
// gone to xcalc) and the program state is told why, once.
TEST_F(GuardedRuntimeTest, WithTheSimulatorGoneNothingPlaysAndTheStateIsTold) {
    ASSERT_TRUE(desktop->End(xterm));
    server->Discard();
    Press();
    const std::optional<NothingPlayed> nothing = WaitForNothingPlayed();
    ASSERT_TRUE(nothing) << "no report of the press that played nothing";
    EXPECT_EQ(nothing->program, u"xterm");
    EXPECT_EQ(nothing->reason, NothingPlayed::Reason::kNotRunning);
    // The press was refused before it played: nothing of it can reach the server later.
    EXPECT_TRUE(server->Events(0, 0ms).empty()) << "a key was played with xterm gone";
    std::lock_guard lock(mutex);
    EXPECT_EQ(nothingPlayed.size(), 1u);
}

// pindeckctl run (in this process, on a virtual box) guards its presses the same way and says on
// the error stream when one played nothing.
class PindeckctlRunGuardTest : public FocusGuardEndToEndTest {};

TEST_F(PindeckctlRunGuardTest, PlaysIntoTheSimulatorBroughtForwardAndSaysWhenItIsGone) {
    const e2e::ScopedEnvironment display("DISPLAY", desktop->Name().c_str());
    test_support::VirtualBox box;
    test_support::StreamingCli player({"--data-dir", folder.Path().string(), "run"});
    ASSERT_TRUE(player.WaitForLine("Controller connected; playing (Ctrl+C ends).")) << player.Err();
    ASSERT_TRUE(desktop->WaitUntilActive(xcalc.window));
    box.Tap(kTypesA);
    ASSERT_TRUE(WaitUntilTyped("a")) << "typed: " << folder.Read("typed") << player.Err();

    ASSERT_TRUE(desktop->End(xterm));
    box.Tap(kTypesA);
    EXPECT_TRUE(player.WaitForErrorLine("xterm is not running; nothing was played"))
        << player.Err();
    EXPECT_EQ(player.Stop(), 0) << player.Err();
}

}  // namespace
