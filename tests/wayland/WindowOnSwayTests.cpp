// The window on sway, as a Wayland program (Qt's wayland platform), over the desktop's real
// backends and an SDL virtual box: a press plays into foot (a Wayland program) and into xterm (an
// X program under Xwayland); on the X11 path alone (PINDECK_BACKEND=x11) a press with foot in
// front is said as a notice on the main page and in the tray icon's tooltip. The test bed starts
// before Qt, so that the application connects to it.

#include <QApplication>
#include <QSystemTrayIcon>
#include <QTemporaryDir>
#include <QTest>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>

#include "SwayDesktop.h"
#include "VirtualBox.h"
#include "WaitUntil.h"
#include "app/App.h"
#include "app/ProgramEventTexts.h"
#include "app/TrayIcon.h"
#include "app/WindowInFrontReach.h"
#include "platform/desktop/DesktopPlatform.h"
#include "platform/desktop/ThreadRepeatingTimer.h"
#include "platform/sdl/SdlJoystick.h"
#include "ui/InfoBar.h"
#include "ui/Page.h"
#include "ui/ToggleSwitch.h"

using namespace Pindeck;

namespace {

// Slots 0 ("KC 65") and 1 ("KC 66") of the wired box are buttons 11 and 10.
constexpr int kSlotZeroButton = 11;
constexpr int kSlotOneButton = 10;
constexpr const char* kSettings =
    R"({"ControllerExclusive": true, "Default_Box_Configuration": 0})";
constexpr const char* kProfiles = R"({"user_profiles": [
    {"profile_name": "Range", "box_configuration": 0, "background_path": "", "button_path": "",
     "sequences": [{"actions": ["KC 65"], "sequence_id": 0, "sequence_name": "Press A"},
                   {"actions": ["KC 66"], "sequence_id": 1, "sequence_name": "Press B"}]}]})";

std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// The window over the desktop's real input path, with the reach of the window in front told to
// its program state as pindeck's main tells it.
class RealWindow {
public:
    explicit RealWindow(std::shared_ptr<Tambo::platform::Joystick> joystick) {
        const auto write = [this](const char* name, const char* text) {
            std::ofstream(std::filesystem::path(folder_.path().toStdString()) / name) << text;
        };
        write("config.json", kSettings);
        write("profile_data.json", kProfiles);
        write("user_session_data.json", R"({"selected_profile":"Range"})");
        std::string whyNot;
        std::optional<Tambo::PlatformServices> play = platform_desktop::OpenDesktopPlatform(
            whyNot, [reach = reach_](const std::optional<std::string>& why) { reach->Tell(why); });
        if (!play) {
            qWarning("no input path: %s", whyNot.c_str());
            return;
        }
        app_ = std::make_unique<App>(RuntimeServices{
            .play = std::move(*play),
            .joystick = std::move(joystick),
            .makeTimer = platform_desktop::ThreadTimerFactory(),
            .dataFolder = std::filesystem::path(folder_.path().toStdU16String()),
        });
        reach_->Attach(&app_->GetRuntime().State());
        app_->OnLaunched();
        if (!QTest::qWaitForWindowExposed(app_->Window())) {
            qWarning("the window was not exposed");
        }
        QCoreApplication::processEvents();
    }
    ~RealWindow() { reach_->Attach(nullptr); }

    App* operator->() const { return app_.get(); }
    bool Opened() const { return app_ != nullptr; }

    template <typename T>
    T* Find(const QString& objectName) const {
        return app_->Frame()->CurrentPage()->findChild<T*>(objectName);
    }

private:
    QTemporaryDir folder_;
    std::shared_ptr<WindowInFrontReach> reach_ = std::make_shared<WindowInFrontReach>();
    std::unique_ptr<App> app_;
};

std::shared_ptr<Tambo::platform::Joystick> OpenJoystick() {
    std::string whyNot;
    auto joystick = platform_sdl::OpenSdlJoystick(whyNot);
    if (!joystick) {
        qWarning("SDL: %s", whyNot.c_str());
    }
    return joystick;
}

}  // namespace

class WindowOnSwayTests : public QObject {
    Q_OBJECT

public:
    explicit WindowOnSwayTests(e2e::SwayDesktop& desktop) : desktop_(desktop) {}

private:
    e2e::SwayDesktop& desktop_;
    QTemporaryDir files_;

private slots:
    void theWindowIsAWaylandProgram() {
        QCOMPARE(QGuiApplication::platformName(), QString("wayland"));
    }

    void theBoxPlaysIntoWaylandAndXPrograms() {
        const std::filesystem::path fileFoot = files_.filePath("foot.txt").toStdString();
        const std::filesystem::path fileXterm = files_.filePath("xterm.txt").toStdString();
        const auto foot = desktop_.LaunchFoot("pindeck-foot", "Pindeck foot", fileFoot);
        QVERIFY(foot.pid != 0);
        const auto xterm = desktop_.LaunchXterm("Pindeck xterm", fileXterm);
        QVERIFY(xterm.pid != 0);
        test_support::VirtualBox box;
        RealWindow window(OpenJoystick());
        QVERIFY(window.Opened());
        window.Find<ToggleSwitch>("ControllerSwitch")->click();
        QVERIFY(window->GetRuntime().Emissary().BoxConnected());

        // A button of its own for each program: no press waits for the one before to come up.
        const struct {
            const e2e::SwayDesktop::Program* program;
            const std::filesystem::path* file;
            int button;
            const char* typed;
        } cases[] = {{&foot, &fileFoot, kSlotZeroButton, "a"},
                     {&xterm, &fileXterm, kSlotOneButton, "b"}};
        for (const auto& c : cases) {
            QVERIFY(desktop_.Focus(*c.program));
            box.SetButton(c.button, true);
            QVERIFY2(test_support::WaitUntil([&] { return ReadFile(*c.file) == c.typed; },
                                             std::chrono::seconds(20)),
                     ReadFile(*c.file).c_str());
        }
        box.SetButton(kSlotZeroButton, false);
        box.SetButton(kSlotOneButton, false);
    }

    void onTheX11PathAWaylandWindowInFrontIsSaid() {
        setenv("PINDECK_BACKEND", "x11", 1);
        const std::filesystem::path fileFoot = files_.filePath("foot-x11.txt").toStdString();
        const auto foot = desktop_.LaunchFoot("pindeck-foot-2", "Pindeck foot", fileFoot);
        QVERIFY(foot.pid != 0);
        test_support::VirtualBox box;
        RealWindow window(OpenJoystick());
        unsetenv("PINDECK_BACKEND");
        QVERIFY(window.Opened());
        window.Find<ToggleSwitch>("ControllerSwitch")->click();
        QVERIFY(desktop_.Focus(foot));
        box.SetButton(kSlotZeroButton, true);
        QTRY_VERIFY_WITH_TIMEOUT(window->GetRuntime().State().InputMissesWindowInFront(), 20000);
        QTRY_VERIFY_WITH_TIMEOUT(
            window.Find<InfoBar>("ProblemNotice") != nullptr &&
                window.Find<InfoBar>("ProblemNotice")->Message() == WindowInFrontUnreachableText(),
            20000);
        QVERIFY(window->Tray()->Icon()->toolTip().contains(WindowInFrontUnreachableText()));
        box.SetButton(kSlotZeroButton, false);
        QCOMPARE(ReadFile(fileFoot), std::string());
    }
};

int main(int argc, char** argv) {
    std::string whyNot;
    const auto desktop = e2e::SwayDesktop::Start(whyNot);
    if (!desktop) {
        std::fprintf(stderr, "FAIL: the sway test bed did not start: %s\n", whyNot.c_str());
        return 1;
    }
    setenv("WAYLAND_DISPLAY", desktop->WaylandDisplay().c_str(), 1);
    setenv("DISPLAY", desktop->XDisplay().c_str(), 1);
    setenv("SWAYSOCK", desktop->SwaySocket().c_str(), 1);
    setenv("QT_QPA_PLATFORM", "wayland", 1);
    QApplication application(argc, argv);
    QApplication::setDesktopFileName("pindeck");
    WindowOnSwayTests tests(*desktop);
    return QTest::qExec(&tests, argc, argv);
}

#include "WindowOnSwayTests.moc"
