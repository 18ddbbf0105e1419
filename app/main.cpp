// pindeck: the window. Its own options are --hidden, --version and --help (see CommandLine); every
// argument also goes to QApplication. The data folder is the user's ($XDG_DATA_HOME/Pindeck or
// ~/.local/share/Pindeck on Linux, %LOCALAPPDATA%\Pindeck on Windows); one Pindeck runs per user
// and data folder, and a second start hands over to the first.

#include <QApplication>
#if defined(__GLIBC__)
#include <malloc.h>
#endif
#include <cstdlib>
#include <future>
#include <iostream>
#include <memory>

#include "App.h"
#include "CommandLine.h"
#include "SingleInstance.h"
#include "WindowInFrontReach.h"
#include "boxview/AssetPicture.h"
#include "platform/desktop/DesktopPlatform.h"
#include "platform/desktop/ThreadRepeatingTimer.h"
#include "profiles/ProfileFile.h"
#include "profiles/ProfileManager.h"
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
std::optional<Pindeck::RuntimeServices> DesktopServices(
    std::future<OpenedJoystick> joystick, std::filesystem::path dataFolder,
    std::shared_future<Tambo::ProfileFile::Parsed> profileFile,
    const std::shared_ptr<Pindeck::WindowInFrontReach>& reach) {
    std::string whyNot;
    std::optional<Tambo::PlatformServices> play = platform_desktop::OpenDesktopPlatform(
        whyNot, [reach](const std::optional<std::string>& why) { reach->Tell(why); });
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
    services.keyStateOfXProgramsOnly = platform_desktop::KeyStateLimit().has_value();
    if (!services.keyState) {
        std::cerr << "pindeck: " << keyStateProblem << '\n';
    }
    services.makeTimer = platform_desktop::ThreadTimerFactory();
    services.dataFolder = std::move(dataFolder);
    services.profileFileReadAhead = std::move(profileFile);
    std::string reason;
    if (!storage::EnsureDataFolder(services.dataFolder, reason)) {
        std::cerr << "pindeck: " << reason << '\n';
        return std::nullopt;
    }
    return services;
}

// The profile file read and parsed on a thread of its own while Qt and the window start: for a
// file of many profiles the longest part of the start.
std::shared_future<Tambo::ProfileFile::Parsed> ReadProfileFileMeanwhile(
    const std::filesystem::path& dataFolder) {
    return std::async(std::launch::async, [folder = dataFolder] {
        // Reading only: the load that takes the result says what went wrong with the file.
        return Tambo::ProfileFile::Parse(
            *Tambo::ProfileFile::OpenDataFile(folder, storage::Console::Standard()));
    });
}

// The profile file's document and the pictures were made on threads of their own; freed on this
// one, their memory stays with those threads' allocator arenas unless given back. For 1,000
// profiles that is about 15 MB for the rest of the session.
void GiveBackStartUpMemory() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

// Claims the data folder for this process; empty when another Pindeck owns it and was asked to
// show itself.
std::unique_ptr<Pindeck::SingleInstance> ClaimDataFolder(const std::filesystem::path& dataFolder) {
    std::unique_ptr<Pindeck::SingleInstance> instance =
        Pindeck::SingleInstance::Claim(QString::fromStdU16String(dataFolder.u16string()));
    if (instance->HandedOver()) {
        return nullptr;
    }
    if (instance->GetOutcome() == Pindeck::SingleInstance::Outcome::Unguarded) {
        std::cerr << "pindeck: " << instance->Problem().toStdString()
                  << "; starting without the one-instance guard\n";
    }
    return instance;
}

// On a Wayland desktop the window is a Wayland client when Qt's wayland platform is installed
// (Debian's qt6-wayland) and an X client of Xwayland otherwise. Qt alone would choose X on GNOME
// and insist on wayland (failing without the plugin) where XDG_SESSION_TYPE says wayland; a
// platform the user names (QT_QPA_PLATFORM, -platform) still wins.
void PreferWaylandPlatform() {
#if !defined(_WIN32)
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    if (wayland != nullptr && *wayland != '\0' && std::getenv("QT_QPA_PLATFORM") == nullptr) {
        setenv("QT_QPA_PLATFORM", "wayland;xcb", 0);
    }
#endif
}

}  // namespace

int main(int argc, char** argv) {
    const Pindeck::CommandLine commandLine = Pindeck::ParseCommandLine(argc, argv);
    if (commandLine.output) {
        Pindeck::PrintToStandardOutput(*commandLine.output);
        return 0;
    }
    PreferWaylandPlatform();
    QApplication application(argc, argv);
    QApplication::setApplicationName("Pindeck");
    QApplication::setDesktopFileName("pindeck");
    const std::filesystem::path dataFolder = storage::DefaultDataFolder();
    std::unique_ptr<Pindeck::SingleInstance> instance = ClaimDataFolder(dataFolder);
    if (!instance) {
        return 0;
    }
    std::future<OpenedJoystick> joystick = OpenJoystickMeanwhile();
    Pindeck::ReadAssetPicturesAhead(
        {Pindeck::DefaultBackgroundAddress(), Pindeck::DefaultButtonAddress()});
    std::shared_future<Tambo::ProfileFile::Parsed> profileFile =
        ReadProfileFileMeanwhile(dataFolder);
    Pindeck::ApplyTheme(application);
    Pindeck::ActivateButtonsWithReturn(application);
    const auto reach = std::make_shared<Pindeck::WindowInFrontReach>();
    std::optional<Pindeck::RuntimeServices> services =
        DesktopServices(std::move(joystick), dataFolder, std::move(profileFile), reach);
    if (!services) {
        return 1;
    }
    Pindeck::App app(std::move(*services));
    reach->Attach(&app.GetRuntime().State());
    QObject::connect(instance.get(), &Pindeck::SingleInstance::ShowRequested, &app,
                     &Pindeck::App::ShowWindow);
    app.OnLaunched({.hidden = commandLine.hidden});
    Pindeck::ForgetAssetPicturesReadAhead();  // the first page has taken what it draws
    GiveBackStartUpMemory();
    if (app.FailureStatus() != 0) {
        return app.FailureStatus();
    }
    std::string noWatcher;
    if (auto watcher = platform_desktop::OpenDesktopForegroundWatcher(noWatcher)) {
        app.FollowRules(std::move(watcher), platform_desktop::ThisProcessId());
    } else {
        std::cerr << "pindeck: " << noWatcher << "; automatic profiles are off\n";
    }
    const int status = QApplication::exec();
    reach->Attach(nullptr);  // the runtime's last releases tell nobody
    return status;
}
