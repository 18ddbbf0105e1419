#pragma once

#include <memory>
#include <string>

#include "OpenboxDesktop.h"

namespace bench {

// A desktop of the benchmark's own (Xvfb and openbox) with xterm and xcalc on it, xcalc in front.
struct XtermAndXcalcDesktop {
    std::unique_ptr<e2e::OpenboxDesktop> desktop;
    e2e::OpenboxDesktop::Program xterm;
    e2e::OpenboxDesktop::Program xcalc;

    // False, with the reason, when the desktop or either program did not start.
    bool Start(std::string& whyNot) {
        desktop = e2e::OpenboxDesktop::Start(whyNot);
        if (!desktop) {
            return false;
        }
        xterm = desktop->Launch({"xterm", "-xrm", e2e::kNoWaitForWm, "-e", "cat"}, "XTerm");
        xcalc = desktop->Launch({"xcalc", "-xrm", e2e::kNoWaitForWm}, "XCalc");
        if (xterm.pid == 0 || xcalc.pid == 0) {
            whyNot = "xterm or xcalc did not show its window";
            return false;
        }
        return true;
    }
};

}  // namespace bench
