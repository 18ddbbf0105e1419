#include "DesktopPlatform.h"

#include <utility>

#if defined(_WIN32)
#include <windows.h>
#else
#include <unistd.h>
#endif

#include "SteadySleeper.h"
#include "keyposter/LibraryKeyPoster.h"

#if defined(PINDECK_HAVE_X11)
#include "platform/sdl/SdlJoystickLoader.h"
#include "platform/x11/X11ForegroundWatcher.h"
#include "platform/x11/X11InputSink.h"
#include "platform/x11/X11KeyStateSource.h"
#elif defined(PINDECK_HAVE_WIN32)
#include "platform/win32/DirectInputJoystick.h"
#include "platform/win32/Win32ForegroundWatcher.h"
#include "platform/win32/Win32InputSink.h"
#include "platform/win32/Win32KeyStateSource.h"
#endif

namespace platform_desktop {

#if defined(PINDECK_HAVE_X11)

std::optional<Tambo::PlatformServices> OpenDesktopPlatform(std::string& whyNot) {
    std::string reason;
    std::shared_ptr<Tambo::platform::InputSink> sink =
        platform_x11::OpenX11InputSink(nullptr, reason);
    if (!sink) {
        whyNot = reason + "; input cannot be injected";
        return std::nullopt;
    }
    return Tambo::PlatformServices{std::move(sink), keyposter::MakeLibraryKeyPoster(),
                                   MakeSteadySleeper()};
}

std::shared_ptr<Tambo::platform::KeyStateSource> OpenDesktopKeyStateSource(std::string& whyNot) {
    std::string reason;
    auto source = platform_x11::OpenX11KeyStateSource(nullptr, reason);
    if (!source) {
        whyNot = reason + "; keys and clicks cannot be recorded";
    }
    return source;
}

std::shared_ptr<Tambo::platform::Joystick> OpenDesktopJoystick(std::string& whyNot) {
    return platform_sdl::LoadSdlJoystick(whyNot);
}

std::unique_ptr<Tambo::platform::ForegroundWatcher> OpenDesktopForegroundWatcher(
    std::string& whyNot) {
    std::string reason;
    auto watcher = platform_x11::OpenX11ForegroundWatcher(nullptr, reason);
    if (!watcher) {
        whyNot = reason + "; the window in front cannot be watched";
    }
    return watcher;
}

#elif defined(PINDECK_HAVE_WIN32)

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

#else

std::optional<Tambo::PlatformServices> OpenDesktopPlatform(std::string& whyNot) {
    whyNot = "no input backend is available in this build; input cannot be injected";
    return std::nullopt;
}

std::shared_ptr<Tambo::platform::KeyStateSource> OpenDesktopKeyStateSource(std::string& whyNot) {
    whyNot = "no key-state backend is available in this build; keys and clicks cannot be recorded";
    return nullptr;
}

std::shared_ptr<Tambo::platform::Joystick> OpenDesktopJoystick(std::string& whyNot) {
    whyNot = "no joystick backend is available in this build";
    return nullptr;
}

std::unique_ptr<Tambo::platform::ForegroundWatcher> OpenDesktopForegroundWatcher(
    std::string& whyNot) {
    whyNot = "no backend in this build tells the window in front";
    return nullptr;
}

#endif

std::uint32_t ThisProcessId() {
#if defined(_WIN32)
    return static_cast<std::uint32_t>(::GetCurrentProcessId());
#else
    return static_cast<std::uint32_t>(::getpid());
#endif
}

}  // namespace platform_desktop
