#pragma once

#include <iosfwd>

#include "engine/platform/StopSignal.h"

namespace pindeckctl {

// Parses the arguments, runs one subcommand and returns its exit status. In-process tests call
// this directly with their own streams; `stop` ends long-running subcommands. `endAtOnce`, when
// given, is set when a play was still running at the end (the program must then end without
// destroying static objects).
int Run(int argc, const char* const* argv, std::ostream& out, std::ostream& err,
        const Tambo::platform::StopSignal* stop = nullptr, bool* endAtOnce = nullptr);

}  // namespace pindeckctl
