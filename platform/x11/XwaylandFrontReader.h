#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <utility>

#include "X11Connection.h"

namespace platform_x11 {

// What an X server tells of the window in front when it may be Xwayland, the X server of a
// Wayland desktop: X programs there get keys only while one of their windows is in front, and
// the compositor's window manager then names it in the root window's _NET_ACTIVE_WINDOW (sway,
// GNOME's mutter and KDE's KWin all keep it, and set it to None when a Wayland program's window,
// or none, comes to the front).
enum class XwaylandFront {
    kNotXwayland,       // a plain X server: its window manager decides, not a compositor
    kXWindowInFront,    // Xwayland, with an X program's window in front
    kNoXWindowInFront,  // Xwayland, and no X program's window is in front
};

// Reads XwaylandFront over a connection of its own; callable from any thread.
class XwaylandFrontReader {
public:
    // Connects to `displayName` (nullptr: DISPLAY's) and tells Xwayland by the names of its input
    // devices ("xwayland-pointer", "xwayland-keyboard", ...; none but X's core devices while the
    // seat has no keyboard or pointer). Meant for the X server of a Wayland desktop: an X server
    // with no input devices of its own (Xvfb) looks the same. Empty, with a one-line reason in
    // `whyNot`, when the display cannot be opened.
    static std::unique_ptr<XwaylandFrontReader> Open(const char* displayName, std::string& whyNot);

    XwaylandFront Read();

private:
    XwaylandFrontReader(X11Connection connection, bool xwayland)
        : connection_(std::move(connection)), xwayland_(xwayland) {}

    std::mutex mutex_;  // guards the connection
    X11Connection connection_;
    const bool xwayland_;
};

}  // namespace platform_x11
