#pragma once

#include <memory>
#include <string>

#include "engine/platform/ForegroundWatcher.h"

namespace platform_x11 {

// The window in front as the window manager announces it in the root window's
// _NET_ACTIVE_WINDOW (EWMH). A thread of its own sleeps in poll() on the X connection until the
// property changes. Empty, with a one-line reason in `whyNot`, when the display cannot be
// opened. `displayName` nullptr means DISPLAY's display.
std::unique_ptr<Tambo::platform::ForegroundWatcher> OpenX11ForegroundWatcher(
    const char* displayName, std::string& whyNot);

}  // namespace platform_x11
