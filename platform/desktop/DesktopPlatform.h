#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/CommandContext.h"
#include "engine/platform/ForegroundWatcher.h"
#include "engine/platform/Joystick.h"
#include "engine/platform/KeyStateSource.h"

namespace platform_desktop {

// Chooses the platform backends for real play, in this one place: X11 when a display can be
// opened (SDL2 for the box), Win32 on Windows (DirectInput 8 for the box). Empty, with a one-line
// reason in `whyNot`, when input cannot be injected on this desktop.
std::optional<Tambo::PlatformServices> OpenDesktopPlatform(std::string& whyNot);

// The key state and cursor source for the recorder, chosen the same way. Empty, with a one-line
// reason in `whyNot`, when the desktop offers none.
std::shared_ptr<Tambo::platform::KeyStateSource> OpenDesktopKeyStateSource(std::string& whyNot);

// The joystick service that reads the box. Empty, with a one-line reason in `whyNot`, when it
// cannot start.
std::shared_ptr<Tambo::platform::Joystick> OpenDesktopJoystick(std::string& whyNot);

// The watcher of the window in front: X11 (the window manager's _NET_ACTIVE_WINDOW) when a display
// can be opened, Win32 on Windows. Empty, with a one-line reason in `whyNot`, when the desktop
// offers none.
std::unique_ptr<Tambo::platform::ForegroundWatcher> OpenDesktopForegroundWatcher(
    std::string& whyNot);

// This process's id, as the watcher of the window in front reports the pid of Pindeck's own
// windows.
std::uint32_t ThisProcessId();

}  // namespace platform_desktop
