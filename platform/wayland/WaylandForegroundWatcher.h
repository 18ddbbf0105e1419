#pragma once

#include <chrono>
#include <string>

#include "engine/platform/ForegroundWatcher.h"

namespace platform_wayland {

// What BringToFront did.
enum class BringToFrontResult {
    kInFront,           // the program's window is the activated one
    kNoWindow,          // no window of that program is open
    kNotInFrontInTime,  // it was asked to come to the front but was not the activated one in time
};

// The window in front on a Wayland compositor, which can also bring a program's window to the
// front.
class WaylandForegroundWatcher : public Tambo::platform::ForegroundWatcher {
public:
    // Finds a window of the program `executable` (its file name, compared without regard to
    // ASCII case as the automatic-profile rules compare it), asks the compositor to activate it
    // for the seat, and waits, for the compositor's own notice and at most `timeout`, until it is
    // the activated window. A window of the program that is in front already counts at once.
    virtual BringToFrontResult BringToFront(const std::u16string& executable,
                                            std::chrono::milliseconds timeout) = 0;
};

}  // namespace platform_wayland
