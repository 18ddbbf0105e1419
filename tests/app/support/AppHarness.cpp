#include "AppHarness.h"

#include <QCoreApplication>
#include <QFile>

#include "app/Autostart.h"

#include "platform/desktop/ThreadRepeatingTimer.h"

namespace Pindeck::Testing {
namespace {

// Start with the computer, kept inside the test's folder: the machine's own entry is never read
// or changed, so every run starts from the same, unticked, entry.
std::unique_ptr<Autostart> HarnessAutostart(const QString& folder) {
#ifdef _WIN32
    (void)folder;
    return MakeRunKeyAutostart("Software\\PindeckTests\\Run", "Software\\PindeckTests\\Approved",
                               QCoreApplication::applicationFilePath());
#else
    return MakeXdgAutostart(folder + "/autostart", QCoreApplication::applicationFilePath());
#endif
}

}  // namespace

AppHarness::AppHarness(std::shared_ptr<Tambo::platform::Joystick> joystick,
                       std::shared_ptr<Tambo::platform::KeyStateSource> keyState)
    : joystick_(std::move(joystick)), keyState_(std::move(keyState)) {}

AppHarness::~AppHarness() = default;

void AppHarness::Launch() {
    app_ = std::make_unique<App>(
        RuntimeServices{
            .play = platform.Services(),
            .joystick = joystick_,
            .keyState = keyState_,
            .makeTimer = platform_desktop::ThreadTimerFactory(),
            .dataFolder = std::filesystem::path(folder_.path().toStdU16String()),
        },
        HarnessAutostart(folder_.path()), tray);
    app_->OnLaunched();
    if (!QTest::qWaitForWindowExposed(app_->Window())) {
        qWarning("the window was not exposed");
    }
    // The main page's Loaded work (first-time dialog, background) runs from the event loop.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
}

void AppHarness::WriteFile(const QString& name, const QByteArray& content) const {
    QFile file(folder_.filePath(name));
    file.open(QIODevice::WriteOnly);
    file.write(content);
}

QByteArray AppHarness::ReadFile(const QString& name) const {
    QFile file(folder_.filePath(name));
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

bool AppHarness::FileExists(const QString& name) const {
    return QFile::exists(folder_.filePath(name));
}

}  // namespace Pindeck::Testing
