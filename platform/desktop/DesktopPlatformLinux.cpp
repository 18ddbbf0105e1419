// The desktop backends of a Linux build: on a wlroots compositor its own protocols for input and
// the window in front; else X11 (Xwayland on other Wayland desktops); SDL2 (through its module)
// for the box.
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <string_view>
#include <utility>

#include "DesktopPlatform.h"
#include "SteadySleeper.h"
#include "keyposter/LibraryKeyPoster.h"
#include "platform/sdl/SdlJoystickLoader.h"
#include "platform/x11/X11ForegroundWatcher.h"
#include "platform/x11/X11InputSink.h"
#include "platform/x11/X11KeyStateSource.h"
#include "platform/x11/XwaylandFrontReader.h"
#if defined(PINDECK_HAVE_WAYLAND)
#include "platform/wayland/ForeignToplevelWatcher.h"
#include "platform/wayland/WaylandInputSink.h"
#endif

namespace platform_desktop {

namespace {

// What the keys of a Wayland program's window in front cannot be reached by, said once here.
constexpr const char* kWaylandWindowUnreachable =
    "the window in front is a Wayland program that Pindeck cannot type into here (on this "
    "desktop Pindeck reaches X programs only, through Xwayland)";

// A Wayland desktop names its compositor's socket.
bool WaylandSession() {
    const char* display = std::getenv("WAYLAND_DISPLAY");
    return display != nullptr && *display != '\0';
}

#if defined(PINDECK_HAVE_WAYLAND)
// PINDECK_BACKEND=x11 keeps Pindeck to X11 (Xwayland on a Wayland desktop), as on a compositor
// without the wlroots protocols.
bool X11Asked() {
    const char* backend = std::getenv("PINDECK_BACKEND");
    return backend != nullptr && std::string_view(backend) == "x11";
}

bool WaylandBackendWanted() {
    return WaylandSession() && !X11Asked();
}
#endif

// Which backends the last OpenDesktopPlatform and OpenDesktopForegroundWatcher chose: X11 on a
// Wayland desktop reaches only X programs, whose windows Xwayland knows.
std::atomic<bool> inputThroughXwayland{false};
std::atomic<bool> watcherThroughXwayland{false};

// Xwayland's word on the window in front now, over a connection of its own.
platform_x11::XwaylandFront ReadXwaylandFront() {
    std::string ignored;
    const auto reader = platform_x11::XwaylandFrontReader::Open(nullptr, ignored);
    return reader ? reader->Read() : platform_x11::XwaylandFront::kNotXwayland;
}

std::optional<std::string> WhyXwaylandMisses(platform_x11::XwaylandFront front) {
    if (front == platform_x11::XwaylandFront::kNoXWindowInFront) {
        return std::string(kWaylandWindowUnreachable);
    }
    return std::nullopt;
}

}  // namespace

std::optional<Tambo::PlatformServices> OpenDesktopPlatform(std::string& whyNot) {
    return OpenDesktopPlatform(whyNot, nullptr);
}

std::optional<Tambo::PlatformServices> OpenDesktopPlatform(std::string& whyNot,
                                                           InputReachChanged changed) {
    std::string reason;
#if defined(PINDECK_HAVE_WAYLAND)
    std::string waylandReason;
    if (WaylandBackendWanted()) {
        if (auto sink = platform_wayland::OpenWaylandInputSink(nullptr, waylandReason)) {
            inputThroughXwayland = false;
            return Tambo::PlatformServices{std::move(sink), keyposter::MakeLibraryKeyPoster(),
                                           MakeSteadySleeper()};
        }
    }
#endif
    std::shared_ptr<Tambo::platform::InputSink> sink =
        platform_x11::OpenX11InputSink(nullptr, reason);
    if (!sink) {
#if defined(PINDECK_HAVE_WAYLAND)
        if (!waylandReason.empty()) {
            reason = waylandReason + ", and " + reason;
        }
#endif
        whyNot = reason + "; input cannot be injected";
        return std::nullopt;
    }
    inputThroughXwayland = WaylandSession();
    if (inputThroughXwayland && changed) {
        // The sink's own connection to ask Xwayland with each send, kept as long as the sink.
        std::string ignored;
        std::shared_ptr<platform_x11::XwaylandFrontReader> reader =
            platform_x11::XwaylandFrontReader::Open(nullptr, ignored);
        if (reader) {
            sink = MakeReachReportingSink(
                std::move(sink), [reader] { return WhyXwaylandMisses(reader->Read()); },
                std::move(changed));
        }
    }
    return Tambo::PlatformServices{std::move(sink), keyposter::MakeLibraryKeyPoster(),
                                   MakeSteadySleeper()};
}

std::optional<std::string> WhyInputMissesWindowInFront() {
    return inputThroughXwayland ? WhyXwaylandMisses(ReadXwaylandFront()) : std::nullopt;
}

std::optional<std::string> KeyStateLimit() {
    if (!WaylandSession()) {
        return std::nullopt;
    }
    return std::string(
        "on a Wayland desktop Pindeck reads keys, clicks and the cursor through Xwayland: in X "
        "programs only");
}

std::optional<std::string> WhyKeyStateMissesWindowInFront() {
    if (WaylandSession() && ReadXwaylandFront() == platform_x11::XwaylandFront::kNoXWindowInFront) {
        return std::string(
            "the window in front is a Wayland program, whose keys, clicks and cursor Pindeck "
            "cannot read here");
    }
    return std::nullopt;
}

bool WaylandWindowInFrontUnseen() {
    return watcherThroughXwayland &&
           ReadXwaylandFront() == platform_x11::XwaylandFront::kNoXWindowInFront;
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
#if defined(PINDECK_HAVE_WAYLAND)
    std::string waylandReason;
    if (WaylandBackendWanted()) {
        if (auto watcher = platform_wayland::OpenForeignToplevelWatcher(nullptr, waylandReason)) {
            watcherThroughXwayland = false;
            return watcher;
        }
    }
#endif
    auto watcher = platform_x11::OpenX11ForegroundWatcher(nullptr, reason);
    if (!watcher) {
#if defined(PINDECK_HAVE_WAYLAND)
        if (!waylandReason.empty()) {
            reason = waylandReason + ", and " + reason;
        }
#endif
        whyNot = reason + "; the window in front cannot be watched";
    }
    watcherThroughXwayland = watcher && WaylandSession();
    return watcher;
}

std::uint32_t ThisProcessId() {
    return static_cast<std::uint32_t>(::getpid());
}

}  // namespace platform_desktop
