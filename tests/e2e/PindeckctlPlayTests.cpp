// `pindeckctl play` injecting for real into the X display, as a user runs it.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdlib>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "CliRunner.h"
#include "DisplayTest.h"
#include "ScopedEnvironment.h"
#include "TestDisplay.h"
#include "WaitUntil.h"

namespace {

using test_support::RunCli;
using ::testing::ElementsAre;

class PindeckctlPlayTest : public e2e::DisplayTest {
protected:
    void SetUp() override {
        DisplayTest::SetUp();
        if (!IsSkipped()) {
            display->Discard();
        }
    }
};

TEST_F(PindeckctlPlayTest, DualKeyPressesBothKeysThenReleasesBothInOrder) {
    const auto result = RunCli({"play", "DU 162 77"});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_THAT(display->Events(4),
                ElementsAre("press Control_L", "press m", "release Control_L", "release m"));
}

TEST_F(PindeckctlPlayTest, MouseCommandClicksAtItsPoint) {
    display->MovePointer(5, 5);
    display->Discard();
    const auto result = RunCli({"play", "MC 1 640 360"});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(display->Pointer(), (e2e::PointerPosition{640, 360}));
    EXPECT_THAT(display->Events(2), ElementsAre("press button 1", "release button 1"));
}

TEST_F(PindeckctlPlayTest, DualPostTypesCtrlMThroughTheKeyPostingLibrary) {
    const auto result = RunCli({"play", "DP 162 77"});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_THAT(display->Events(4),
                ElementsAre("press Control_L", "press m", "release m", "release Control_L"));
}

TEST(PindeckctlPlayWithoutDisplay, SaysInOneLineThatNothingCanBeInjectedAndExitsThree) {
    struct Case {
        const char* display;  // nullptr: unset
        const char* message;
    };
    const Case cases[] = {
        {nullptr, "pindeckctl play: no X display (DISPLAY is not set); input cannot be injected\n"},
        {":4242",
         "pindeckctl play: cannot open the X display \":4242\"; input cannot be "
         "injected\n"},
    };
    for (const Case& c : cases) {
        const e2e::ScopedEnvironment environment("DISPLAY", c.display);
        const auto result = RunCli({"play", "KC 65"});
        EXPECT_EQ(result.exitCode, 3);
        EXPECT_EQ(result.err, c.message);
        EXPECT_EQ(result.out, "");
    }
}

}  // namespace

namespace {

// The program ended by Ctrl+C or SIGTERM in the middle of a play: the play ends at once and the
// key it held is released at the X server before the program exits.
struct InterruptCase {
    const char* name;
    std::vector<int> signals;
};

class InterruptedPlayTest : public e2e::DisplayTest,
                            public ::testing::WithParamInterface<InterruptCase> {};

// Waits for the child to end; its exit status, or -1 when it had not ended by the deadline.
int WaitForExit(pid_t child, std::chrono::seconds limit) {
    int status = 0;
    if (test_support::WaitUntil([&] { return ::waitpid(child, &status, WNOHANG) == child; },
                                limit)) {
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    return -1;
}

TEST_P(InterruptedPlayTest, EndsThePlayAndReleasesTheHeldKey) {
    display->Discard();
    const char* const argv[] = {PINDECKCTL_PATH, "play", "DK 160", "SL 20000", "UK 160", nullptr};
    pid_t child = 0;
    ASSERT_EQ(::posix_spawn(&child, PINDECKCTL_PATH, nullptr, nullptr,
                            const_cast<char* const*>(argv), environ),
              0);
    ASSERT_THAT(display->Events(1, std::chrono::seconds(20)), ElementsAre("press Shift_L"));
    for (const int signal : GetParam().signals) {
        ::kill(child, signal);
    }
    EXPECT_EQ(WaitForExit(child, std::chrono::seconds(20)), 130);
    EXPECT_THAT(display->Events(1, std::chrono::seconds(5)), ElementsAre("release Shift_L"));
}

INSTANTIATE_TEST_SUITE_P(Signals, InterruptedPlayTest,
                         ::testing::Values(InterruptCase{"CtrlC", {SIGINT}},
                                           InterruptCase{"Terminate", {SIGTERM}},
                                           InterruptCase{"CtrlCTwice", {SIGINT, SIGINT}}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
