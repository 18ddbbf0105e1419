// pindeckctl: Pindeck without a window, for diagnostics, headless play and scripting.

#include <cstdio>
#include <cstdlib>
#include <iostream>

#include "EmergencyRelease.h"
#include "ExitCode.h"
#include "InterruptWatcher.h"
#include "Pindeckctl.h"
#include "Utf8Console.h"

int main(int argc, char** argv) {
    Tambo::platform::StopSignal stop;
    // The first Ctrl+C (or SIGTERM) asks the running subcommand to stop: a play ends at its next
    // command or pause and lets go of what it holds. A second one ends the program at once, after
    // letting go of what is held all the same.
    pindeckctl::InterruptWatcher interrupts([&stop] { stop.Request(); },
                                            [] {
                                                pindeckctl::RunEmergencyRelease();
                                                std::fflush(nullptr);
                                                std::_Exit(pindeckctl::kInterrupted);
                                            });
    const pindeckctl::Utf8Console console(argc, argv);
    bool endAtOnce = false;
    const int status = pindeckctl::Run(console.ArgumentCount(), console.Arguments(), std::cout,
                                       std::cerr, &stop, &endAtOnce);
    if (endAtOnce) {
        // A play is still running: static objects it may use must not be destroyed under it.
        std::cout.flush();
        std::cerr.flush();
        std::_Exit(status);
    }
    return status;
}
