#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "OpenboxDesktop.h"

namespace e2e {

// A desktop of the test's own (Xvfb and openbox) with two programs no one here wrote on it:
// xterm, titled "Pindeck xterm" (it sets _NET_WM_PID), and xcalc, titled "Pindeck xcalc" (it does
// not). The test is skipped when the desktop cannot start. A fixture that sets up more calls
// this SetUp first and returns when it skipped or failed.
class XtermAndXcalcTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string whyNot;
        desktop = OpenboxDesktop::Start(whyNot);
        if (!desktop) {
            GTEST_SKIP() << whyNot;
        }
        std::vector<std::string> arguments{"xterm", "-xrm",          kNoWaitForWm,
                                           "-T",    "Pindeck xterm", "-e"};
        arguments.insert(arguments.end(), xtermRuns.begin(), xtermRuns.end());
        xterm = desktop->Launch(arguments, "XTerm");
        ASSERT_NE(xterm.pid, 0) << "xterm did not show its window";
        xcalc =
            desktop->Launch({"xcalc", "-xrm", kNoWaitForWm, "-title", "Pindeck xcalc"}, "XCalc");
        ASSERT_NE(xcalc.pid, 0) << "xcalc did not show its window";
    }

    bool SetUpStopped() const { return IsSkipped() || HasFatalFailure(); }

    // What xterm runs; a fixture may set it before SetUp.
    std::vector<std::string> xtermRuns{"cat"};

    std::unique_ptr<OpenboxDesktop> desktop;
    OpenboxDesktop::Program xterm;
    OpenboxDesktop::Program xcalc;
};

}  // namespace e2e
