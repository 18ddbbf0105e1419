#pragma once

#include <memory>

#include "SettleTimer.h"

namespace Pindeck {

// The settle timer of the running program: a thread of its own (named `threadName`, at most 15
// characters) that sleeps on a condition variable until the deadline, or until it is armed again
// or stopped, and runs `due` there. No thread runs before Start.
std::unique_ptr<SettleTimer> MakeThreadSettleTimer(const char* threadName);

}  // namespace Pindeck
