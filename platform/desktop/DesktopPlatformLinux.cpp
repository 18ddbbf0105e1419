// The desktop backends of a Linux build: X11 for input, key state and the window in front, SDL2
// (through its module) for the box.
#include <unistd.h>

#include <utility>

#include "DesktopPlatform.h"
#include "SteadySleeper.h"
#include "keyposter/LibraryKeyPoster.h"
#include "platform/sdl/SdlJoystickLoader.h"
#include "platform/x11/X11ForegroundWatcher.h"
#include "platform/x11/X11InputSink.h"
#include "platform/x11/X11KeyStateSource.h"

namespace platform_desktop {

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

std::uint32_t ThisProcessId() {
    return static_cast<std::uint32_t>(::getpid());
}

}  // namespace platform_desktop
