// pindeckctl: Pindeck without a window, for diagnostics, headless play and scripting.

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <stop_token>

#include "EmergencyRelease.h"
#include "ExitCode.h"
#include "InterruptWatcher.h"
#include "Pindeckctl.h"
#include "Utf8Console.h"

int main(int argc, char** argv) {
// GCC 12 wrongly reports the default-constructed stop_source as possibly uninitialised.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
    std::stop_source stopSource;
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif
    // The first Ctrl+C (or SIGTERM) asks the running subcommand to stop: a play ends at its next
    // command or pause and lets go of what it holds. A second one ends the program at once, after
    // letting go of what is held all the same.
    pindeckctl::InterruptWatcher interrupts([&stopSource] { stopSource.request_stop(); },
                                            [] {
                                                pindeckctl::RunEmergencyRelease();
                                                std::fflush(nullptr);
                                                std::_Exit(pindeckctl::kInterrupted);
                                            });
    const pindeckctl::Utf8Console console(argc, argv);
    bool endAtOnce = false;
    const int status = pindeckctl::Run(console.ArgumentCount(), console.Arguments(), std::cout,
                                       std::cerr, stopSource.get_token(), &endAtOnce);
    if (endAtOnce) {
        // A play is still running: static objects it may use must not be destroyed under it.
        std::cout.flush();
        std::cerr.flush();
        std::_Exit(status);
    }
    return status;
}
