// pindeckctl on sway, run in-process as the CLI tests run it: `play` types into foot (a Wayland
// program) and xterm (an X program under Xwayland), `active-window` names either, `run --follow`
// switches profiles as they come to the front; on the X11 path alone (PINDECK_BACKEND=x11, as on
// a desktop without the wlroots protocols) a Wayland program's window in front is said, and
// `play` exits 3 instead of typing into nothing.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "CliRunner.h"
#include "StreamingCli.h"
#include "SwayTest.h"

namespace {

using test_support::RunCli;

constexpr const char* kUnreachable =
    "the window in front is a Wayland program that Pindeck cannot type into here (on this "
    "desktop Pindeck reaches X programs only, through Xwayland)";

class PindeckctlOnSwayTest : public e2e::SwayTest {
protected:
    void SetUp() override {
        SwayTest::SetUp();
        if (HasFatalFailure()) {
            return;
        }
        foot = desktop->LaunchFoot("pindeck-foot", "Pindeck foot", folder.File("foot.txt"));
        ASSERT_NE(foot.pid, 0) << "foot showed no window";
        xterm = desktop->LaunchXterm("Pindeck xterm", folder.File("xterm.txt"));
        ASSERT_NE(xterm.pid, 0) << "xterm showed no window";
    }

    e2e::SwayDesktop::Program foot;
    e2e::SwayDesktop::Program xterm;
};

TEST_F(PindeckctlOnSwayTest, PlayTypesIntoTheProgramInFront) {
    const struct {
        const char* name;
        bool x11Only;
        bool footInFront;
        int exitCode;
        std::string err;
        std::string footTyped;
        std::string xtermTyped;
    } cases[] = {
        {"Wayland: into foot", false, true, 0, "", "ab", ""},
        {"Wayland: into xterm through Xwayland", false, false, 0, "", "ab", "ab"},
        {"X11 only: into xterm", true, false, 0, "", "ab", "abab"},
        {"X11 only: foot in front", true, true, 3,
         "pindeckctl play: " + std::string(kUnreachable) + "\n", "ab", "abab"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const e2e::ScopedEnvironment backend("PINDECK_BACKEND", c.x11Only ? "x11" : nullptr);
        ASSERT_TRUE(desktop->Focus(c.footInFront ? foot : xterm));
        const auto result = RunCli({"play", "KC 65", "KC 66"});
        EXPECT_EQ(result.exitCode, c.exitCode);
        EXPECT_EQ(result.err, c.err);
        EXPECT_EQ(TypedOnceItIs(folder.File("foot.txt"), c.footTyped), c.footTyped);
        EXPECT_EQ(TypedOnceItIs(folder.File("xterm.txt"), c.xtermTyped), c.xtermTyped);
    }
}

TEST_F(PindeckctlOnSwayTest, ActiveWindowNamesWaylandAndXPrograms) {
    const std::string footLine =
        "foot  class pindeck-foot  pid " + std::to_string(foot.pid) + "  \"Pindeck foot\"\n";
    const std::string xtermLine =
        "xterm  class XTerm  pid " + std::to_string(xterm.pid) + "  \"Pindeck xterm\"\n";
    const struct {
        const char* name;
        bool x11Only;
        bool footInFront;
        std::vector<std::string> arguments;
        std::string out;
    } cases[] = {
        {"foot", false, true, {"active-window"}, footLine},
        {"xterm", false, false, {"active-window"}, xtermLine},
        {"X11 only: xterm", true, false, {"active-window"}, xtermLine},
        {"X11 only: foot",
         true,
         true,
         {"active-window"},
         "a Wayland program's window is in front; this desktop does not tell Pindeck which\n"},
        {"X11 only: foot, JSON",
         true,
         true,
         {"active-window", "--json"},
         "{\"wayland_window\":true}\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const e2e::ScopedEnvironment backend("PINDECK_BACKEND", c.x11Only ? "x11" : nullptr);
        ASSERT_TRUE(desktop->Focus(c.footInFront ? foot : xterm));
        const auto result = RunCli(c.arguments);
        EXPECT_EQ(result.exitCode, 0) << result.err;
        EXPECT_EQ(result.out, c.out);
    }
}

// The recorder reads keys through Xwayland: it says so, and why it recorded nothing when a
// Wayland program's window is in front.
TEST_F(PindeckctlOnSwayTest, RecordSaysItReadsXProgramsOnly) {
    const std::string limit =
        "pindeckctl record: on a Wayland desktop Pindeck reads keys, clicks and the cursor "
        "through Xwayland: in X programs only.\n";
    const std::string nothing =
        "pindeckctl record: nothing was recorded: the window in front is a Wayland program, "
        "whose keys, clicks and cursor Pindeck cannot read here.\n";
    const struct {
        const char* name;
        bool footInFront;
        std::vector<std::string> arguments;
        std::string err;
    } cases[] = {
        {"keys, foot in front",
         true,
         {"record", "--seconds", "0"},
         limit + "Press Caps Lock, perform the action, then press Caps Lock again.\n" + nothing},
        {"keys, xterm in front",
         false,
         {"record", "--seconds", "0"},
         limit + "Press Caps Lock, perform the action, then press Caps Lock again.\n"},
        {"locations, foot in front",
         true,
         {"record", "--locations", "--seconds", "0"},
         limit + "Move the cursor to each location and press Shift there; Ctrl+C ends.\n" +
             nothing},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(desktop->Focus(c.footInFront ? foot : xterm));
        EXPECT_EQ(RunCli(c.arguments).err, c.err);
    }
}

TEST_F(PindeckctlOnSwayTest, RunFollowSwitchesProfilesAsProgramsComeToTheFront) {
    folder.Write("profile_data.json", R"({"user_profiles": [
        {"profile_name": "Range", "box_configuration": 0, "background_path": "",
         "button_path": "", "sequences": []},
        {"profile_name": "Course", "box_configuration": 0, "background_path": "",
         "button_path": "", "sequences": []}]})");
    folder.Write("app_rules.json", R"({"fallback": null, "rules": [
        {"executable": "foot", "profile": "Range"},
        {"executable": "xterm", "profile": "Course"}]})");
    folder.Write("user_session_data.json", R"({"selected_profile":"Course"})");
    // xterm came to the front last: the first switch is foot's.
    test_support::StreamingCli cli(
        {"--data-dir", folder.Path().string(), "run", "--follow", "--dry-run"});
    ASSERT_TRUE(cli.WaitForLine(
        "Following the program in front: 2 rules; when none matches, keep the current profile"))
        << cli.Err();
    ASSERT_TRUE(desktop->Focus(foot));
    ASSERT_TRUE(cli.WaitForLine("Active profile: Range (rule 1, foot in front)")) << cli.Err();
    ASSERT_TRUE(desktop->Focus(xterm));
    ASSERT_TRUE(cli.WaitForLine("Active profile: Course (rule 2, xterm in front)")) << cli.Err();
    EXPECT_EQ(cli.Stop(), 0);
}

}  // namespace
