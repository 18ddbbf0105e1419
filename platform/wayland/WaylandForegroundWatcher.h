#pragma once

#include "engine/platform/ForegroundWatcher.h"

namespace platform_wayland {

using Tambo::platform::BringToFrontResult;

// The window in front on a Wayland compositor, which can also bring a program's window to the
// front (BringToFront): it finds the program's toplevel, asks the compositor to activate it for
// the seat, and waits for the compositor's notice that it is the activated one.
class WaylandForegroundWatcher : public Tambo::platform::ForegroundWatcher {};

}  // namespace platform_wayland
