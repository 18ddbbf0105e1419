// `pindeckctl active-window` on a desktop of the test's own (Xvfb and openbox) with xterm in
// front, run in-process as the CLI tests run it.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "CliRunner.h"
#include "OpenboxDesktop.h"
#include "ScopedEnvironment.h"
#include "StreamingCli.h"
#include "WaitUntil.h"

namespace {

using test_support::RunCli;

class PindeckctlActiveWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string whyNot;
        desktop = e2e::OpenboxDesktop::Start(whyNot);
        if (!desktop) {
            GTEST_SKIP() << whyNot;
        }
        xterm = desktop->Launch(
            {"xterm", "-xrm", e2e::kNoWaitForWm, "-T", "Pindeck \"quoted\"", "-e", "cat"}, "XTerm");
        ASSERT_NE(xterm.pid, 0) << "xterm did not show its window";
        environment = std::make_unique<e2e::ScopedEnvironment>("DISPLAY", desktop->Name().c_str());
    }

    void BringToFront(Window window) {
        desktop->Activate(window);
        ASSERT_TRUE(desktop->WaitUntilActive(window)) << "openbox did not activate the window";
    }

    std::string XtermJson() const {
        return R"({"executable":"xterm","window_class":"XTerm","title":"Pindeck \"quoted\"","pid":)" +
               std::to_string(xterm.pid) + "}";
    }

    std::unique_ptr<e2e::OpenboxDesktop> desktop;
    e2e::OpenboxDesktop::Program xterm;
    std::unique_ptr<e2e::ScopedEnvironment> environment;
};

TEST_F(PindeckctlActiveWindowTest, PrintsTheProgramInFrontOnceForPeopleOrAsJson) {
    const std::string pid = std::to_string(xterm.pid);
    const struct {
        std::vector<std::string> arguments;
        std::string expected;
    } cases[] = {
        {{"active-window", "--json"}, XtermJson() + "\n"},
        {{"active-window"}, "xterm  class XTerm  pid " + pid + R"(  "Pindeck \"quoted\"")" + "\n"},
    };
    for (const auto& c : cases) {
        const auto result = RunCli(c.arguments);
        EXPECT_EQ(result.exitCode, 0) << result.err;
        EXPECT_EQ(result.out, c.expected);
        EXPECT_EQ(result.err, "");
    }
}

TEST_F(PindeckctlActiveWindowTest, SaysSoWhenNoWindowIsInFront) {
    desktop->SetActiveWindowProperty(None);
    EXPECT_EQ(RunCli({"active-window", "--json"}).out, "null\n");
    EXPECT_EQ(RunCli({"active-window"}).out, "no window in front\n");
}

TEST_F(PindeckctlActiveWindowTest, FollowPrintsEveryChangeUntilStopped) {
    const auto xcalc =
        desktop->Launch({"xcalc", "-xrm", e2e::kNoWaitForWm, "-title", "Pindeck xcalc"}, "XCalc");
    ASSERT_NE(xcalc.pid, 0) << "xcalc did not show its window";
    BringToFront(xterm.window);
    test_support::StreamingCli cli({"active-window", "--follow", "--json"});
    ASSERT_TRUE(cli.WaitForLine(XtermJson())) << cli.Err();

    BringToFront(xcalc.window);
    const std::string xcalcJson =
        R"({"executable":"xcalc","window_class":"XCalc","title":"Pindeck xcalc","pid":)" +
        std::to_string(xcalc.pid) + "}";
    ASSERT_TRUE(cli.WaitForLine(xcalcJson)) << cli.Err();
    BringToFront(xterm.window);
    ASSERT_TRUE(
        test_support::WaitUntil([&] { return cli.Out().size() >= 3; }, std::chrono::seconds(20)))
        << cli.Err();
    const std::vector<std::string> lines = cli.Out();
    EXPECT_EQ(cli.Stop(), 0);
    EXPECT_EQ(lines, (std::vector<std::string>{XtermJson(), xcalcJson, XtermJson()}));
}

TEST(PindeckctlActiveWindowWithoutDisplay, SaysInOneLineThatNoWindowCanBeWatchedAndExitsThree) {
    const e2e::ScopedEnvironment environment("DISPLAY", nullptr);
    for (const char* json : {"--json", "--follow"}) {
        const auto result = RunCli({"active-window", json});
        EXPECT_EQ(result.exitCode, 3);
        EXPECT_EQ(result.err,
                  "pindeckctl active-window: no X display (DISPLAY is not set); the window in "
                  "front cannot be watched\n");
        EXPECT_EQ(result.out, "");
    }
}

TEST(PindeckctlActiveWindowHelp, IsListedAmongTheSubcommands) {
    const auto result = RunCli({"--help"});
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_NE(result.out.find("active-window"), std::string::npos) << result.out;
}

}  // namespace
