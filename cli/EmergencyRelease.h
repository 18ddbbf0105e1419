#pragma once

#include <functional>

namespace pindeckctl {

// What a second Ctrl+C (or SIGTERM) does before the program ends at once: the subcommand that
// plays registers how to let go of the keys and buttons it holds. Thread-safe.
void SetEmergencyRelease(std::function<void()> release);
// Runs what is registered (nothing when nothing is); called by the signal watcher.
void RunEmergencyRelease();

}  // namespace pindeckctl
