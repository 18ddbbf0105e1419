#pragma once

#include <X11/Xlib.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "X11Connection.h"
#include "engine/platform/ForegroundWatcher.h"

namespace platform_x11 {

// The atoms of the EWMH properties the window readers use, interned once per server.
struct WindowAtoms {
    Atom activeWindow = None;
    Atom clientList = None;
    Atom clientListStacking = None;
    Atom netWmName = None;
    Atom netWmPid = None;
    Atom utf8String = None;
    Atom compoundText = None;
};

WindowAtoms InternWindowAtoms(Display* display);

// Reads what is known about the programs' windows through one connection, used by one thread at
// a time: the window in front (_NET_ACTIVE_WINDOW), the top-level windows the window manager
// manages, and each one's program, class and title.
class WindowReader {
public:
    WindowReader(X11Connection connection, const WindowAtoms& atoms);

    Display* get() const { return connection_.get(); }
    const WindowAtoms& Atoms() const { return atoms_; }
    Atom ActiveWindowAtom() const { return atoms_.activeWindow; }

    // The window in front; empty when there is none.
    std::optional<Window> ActiveWindowId() const;
    // Empty when no window is in front, or the one in front went before it could be read.
    std::optional<Tambo::platform::ForegroundWindow> ActiveWindow() const;
    // Empty when the window went before it could be read.
    std::optional<Tambo::platform::ForegroundWindow> Describe(Window window) const;
    // The top-level windows of programs that the window manager manages, the one on top first
    // (_NET_CLIENT_LIST_STACKING, else _NET_CLIENT_LIST in its order of mapping, newest first).
    std::vector<Window> ClientWindowsTopFirst() const;

private:
    std::optional<std::u16string> Title(Window window) const;
    std::u16string CompoundTextToUtf16(std::string bytes) const;
    std::uint32_t ClientPid(Window window) const;

    X11Connection connection_;
    const WindowAtoms atoms_;
    const bool hasClientPids_;
};

}  // namespace platform_x11
