#pragma once

#include <memory>
#include <string>

#include "WaylandForegroundWatcher.h"

namespace platform_wayland {

// The window in front as a wlroots compositor announces it through foreign-toplevel management
// (zwlr_foreign_toplevel_manager_v1): the activated toplevel's app_id and title, and the process
// behind it from sway's IPC where sway runs (else the app_id stands for the executable). A thread
// of its own sleeps in poll() on the connection until the compositor says something. Empty, with
// a one-line reason in `whyNot`, when the compositor cannot be reached or lacks the protocol.
// `displayName` nullptr means WAYLAND_DISPLAY's compositor.
std::unique_ptr<WaylandForegroundWatcher> OpenForeignToplevelWatcher(const char* displayName,
                                                                     std::string& whyNot);

}  // namespace platform_wayland
