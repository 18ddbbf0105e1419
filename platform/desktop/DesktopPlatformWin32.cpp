// The desktop backends of a Windows build: SendInput, GetAsyncKeyState, DirectInput 8 for the box
// and WinEvents for the window in front.
#include <utility>

#include "DesktopPlatform.h"
#include "SteadySleeper.h"
#include "keyposter/LibraryKeyPoster.h"
#include "platform/win32/DirectInputJoystick.h"
#include "platform/win32/Win32ForegroundWatcher.h"
#include "platform/win32/Win32InputSink.h"
#include "platform/win32/Win32KeyStateSource.h"

// Last: the engine's headers name the input records' flags as Windows does, which windows.h
// defines as macros.
#include <windows.h>

namespace platform_desktop {

std::optional<Tambo::PlatformServices> OpenDesktopPlatform(std::string& whyNot) {
    std::string reason;
    std::shared_ptr<Tambo::platform::InputSink> sink = platform_win32::OpenWin32InputSink(reason);
    if (!sink) {
        whyNot = reason + "; input cannot be injected";
        return std::nullopt;
    }
    return Tambo::PlatformServices{std::move(sink), keyposter::MakeLibraryKeyPoster(),
                                   MakeSteadySleeper()};
}

std::optional<Tambo::PlatformServices> OpenDesktopPlatform(std::string& whyNot, InputReachChanged) {
    return OpenDesktopPlatform(whyNot);
}

std::optional<std::string> WhyInputMissesWindowInFront() {
    return std::nullopt;
}

bool WaylandWindowInFrontUnseen() {
    return false;
}

std::optional<std::string> KeyStateLimit() {
    return std::nullopt;
}

std::optional<std::string> WhyKeyStateMissesWindowInFront() {
    return std::nullopt;
}

std::shared_ptr<Tambo::platform::KeyStateSource> OpenDesktopKeyStateSource(std::string&) {
    return platform_win32::OpenWin32KeyStateSource();
}

std::shared_ptr<Tambo::platform::Joystick> OpenDesktopJoystick(std::string& whyNot) {
    return platform_win32::OpenDirectInputJoystick(whyNot);
}

std::unique_ptr<Tambo::platform::ForegroundWatcher> OpenDesktopForegroundWatcher(
    std::string& whyNot) {
    std::string reason;
    auto watcher = platform_win32::OpenWin32ForegroundWatcher(reason);
    if (!watcher) {
        whyNot = reason + "; the window in front cannot be watched";
    }
    return watcher;
}

std::uint32_t ThisProcessId() {
    return static_cast<std::uint32_t>(::GetCurrentProcessId());
}

}  // namespace platform_desktop
