#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "ReachReportingSink.h"
#include "engine/CommandContext.h"
#include "engine/platform/ForegroundWatcher.h"
#include "engine/platform/Joystick.h"
#include "engine/platform/KeyStateSource.h"

namespace platform_desktop {

// Chooses the platform backends for real play, in this one place: X11 when a display can be
// opened (SDL2 for the box), Win32 on Windows (DirectInput 8 for the box). Empty, with a one-line
// reason in `whyNot`, when input cannot be injected on this desktop.
std::optional<Tambo::PlatformServices> OpenDesktopPlatform(std::string& whyNot);

// As above; on a Wayland desktop that is reached through Xwayland only (the compositor offers no
// wlroots protocols, as on GNOME and KDE, or PINDECK_BACKEND=x11 asks for X11), `changed` is told,
// on the sending thread, when what is played stops reaching the window in front because a
// Wayland program's window is in front, and when it reaches it again. On a wlroots compositor the
// keys go through the compositor itself (its virtual-keyboard and virtual-pointer protocols) and
// reach Wayland and X programs alike.
std::optional<Tambo::PlatformServices> OpenDesktopPlatform(std::string& whyNot,
                                                           InputReachChanged changed);

// After OpenDesktopPlatform: why what is played now cannot reach the window in front (a Wayland
// program's window is in front and only X programs are reached here), in one line; empty when it
// can, or when that cannot be told.
std::optional<std::string> WhyInputMissesWindowInFront();

// The key state and cursor source for the recorder, chosen the same way. Empty, with a one-line
// reason in `whyNot`, when the desktop offers none.
std::shared_ptr<Tambo::platform::KeyStateSource> OpenDesktopKeyStateSource(std::string& whyNot);

// What the key state and cursor source cannot see here, in one line: on a Wayland desktop they
// come from Xwayland, so they are those of X programs only. Empty where they cover every program.
std::optional<std::string> KeyStateLimit();

// Why the key state and cursor source sees nothing now (a Wayland program's window is in front),
// in one line; empty when it sees the window in front, or when that cannot be told.
std::optional<std::string> WhyKeyStateMissesWindowInFront();

// The joystick service that reads the box. Empty, with a one-line reason in `whyNot`, when it
// cannot start.
std::shared_ptr<Tambo::platform::Joystick> OpenDesktopJoystick(std::string& whyNot);

// The watcher of the window in front: on a wlroots compositor its foreign-toplevel management
// (Wayland and X programs alike), else X11 (the window manager's _NET_ACTIVE_WINDOW) when a display
// can be opened, Win32 on Windows. Empty, with a one-line reason in `whyNot`, when the desktop
// offers none.
std::unique_ptr<Tambo::platform::ForegroundWatcher> OpenDesktopForegroundWatcher(
    std::string& whyNot);

// After OpenDesktopForegroundWatcher gave a watcher that sees X programs only on a Wayland desktop
// (through Xwayland): whether a Wayland program's window is in front now, which that watcher
// cannot name (or no window at all: X cannot tell the two apart).
bool WaylandWindowInFrontUnseen();

// This process's id, as the watcher of the window in front reports the pid of Pindeck's own
// windows.
std::uint32_t ThisProcessId();

}  // namespace platform_desktop
