#pragma once

#include <chrono>
#include <iosfwd>
#include <string>

#include "ExitCode.h"
#include "engine/platform/StopSignal.h"

namespace pindeckctl {

// What every subcommand shares: the global options, the output streams and the exit status the
// subcommand sets. Streams are parameters so tests can run subcommands in-process.
struct CliContext {
    std::ostream& out;
    std::ostream& err;
    std::string dataDir;  // empty: the user's local data folder
    int exitCode = kSuccess;
    // Requested on SIGINT or SIGTERM (or by an in-process test): long-running subcommands end.
    const Tambo::platform::StopSignal& stop;
    // Set when a play did not end in time: the program then ends without destroying static
    // objects that the play might still use.
    bool endAtOnce = false;
};

// Waits up to `duration`; false when a stop was requested first.
bool WaitUnlessStopped(const Tambo::platform::StopSignal& stop, std::chrono::milliseconds duration);

}  // namespace pindeckctl
