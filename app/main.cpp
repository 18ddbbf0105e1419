// pindeck: the window. Its arguments go to QApplication only; the data folder is the user's
// ($XDG_DATA_HOME/Pindeck or ~/.local/share/Pindeck on Linux, %LOCALAPPDATA%\Pindeck on Windows).

#include <QApplication>
#include <future>
#include <iostream>

#include "App.h"
#include "platform/desktop/DesktopPlatform.h"
#include "platform/desktop/ThreadRepeatingTimer.h"
#include "storage/DataFolder.h"
#include "ui/KeyboardActivation.h"
#include "ui/Theme.h"

namespace {

struct OpenedJoystick {
    std::shared_ptr<Tambo::platform::Joystick> joystick;
    std::string whyNot;
};

// The joystick service (SDL's takes tens of milliseconds) starts on a thread of its own while Qt
// starts.
std::future<OpenedJoystick> OpenJoystickMeanwhile() {
    return std::async(std::launch::async, [] {
        OpenedJoystick opened;
        opened.joystick = platform_desktop::OpenDesktopJoystick(opened.whyNot);
        return opened;
    });
}

// The desktop's services for the runtime; empty after a message when input cannot be injected
// here or the data folder cannot be had.
std::optional<Pindeck::RuntimeServices> DesktopServices(std::future<OpenedJoystick> joystick) {
    std::string whyNot;
    std::optional<Tambo::PlatformServices> play = platform_desktop::OpenDesktopPlatform(whyNot);
    if (!play) {
        std::cerr << "pindeck: " << whyNot << '\n';
        return std::nullopt;
    }
    Pindeck::RuntimeServices services{.play = std::move(*play)};
    OpenedJoystick opened = joystick.get();
    services.joystick = std::move(opened.joystick);
    if (!services.joystick) {
        std::cerr << "pindeck: " << opened.whyNot << "; the box cannot be read\n";
    }
    std::string keyStateProblem;
    services.keyState = platform_desktop::OpenDesktopKeyStateSource(keyStateProblem);
    if (!services.keyState) {
        std::cerr << "pindeck: " << keyStateProblem << '\n';
    }
    services.makeTimer = platform_desktop::ThreadTimerFactory();
    services.dataFolder = storage::DefaultDataFolder();
    std::string reason;
    if (!storage::EnsureDataFolder(services.dataFolder, reason)) {
        std::cerr << "pindeck: " << reason << '\n';
        return std::nullopt;
    }
    return services;
}

}  // namespace

int main(int argc, char** argv) {
    std::future<OpenedJoystick> joystick = OpenJoystickMeanwhile();
    QApplication application(argc, argv);
    QApplication::setApplicationName("Pindeck");
    QApplication::setDesktopFileName("pindeck");
    Pindeck::ApplyTheme(application);
    Pindeck::ActivateButtonsWithReturn(application);
    std::optional<Pindeck::RuntimeServices> services = DesktopServices(std::move(joystick));
    if (!services) {
        return 1;
    }
    Pindeck::App app(std::move(*services));
    app.OnLaunched();
    if (app.FailureStatus() != 0) {
        return app.FailureStatus();
    }
    return QApplication::exec();
}
