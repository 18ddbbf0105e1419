#pragma once

#include <cstdint>

#include "StopSignal.h"

namespace Tambo::platform {

// Pauses the calling thread for whole milliseconds on a steady clock. Behind an interface so that
// tests and dry runs can record pauses instead of waiting them.
class Sleeper {
public:
    virtual ~Sleeper() = default;

    // A pause of 0 or less returns at once; a stop request ends a pause at once (the program is
    // shutting down and every play must end).
    virtual void SleepMs(std::int64_t milliseconds, const StopSignal& stop) = 0;
};

}  // namespace Tambo::platform
