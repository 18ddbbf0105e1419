#include "AppHarness.h"

#include <QFile>

#include "platform/desktop/ThreadRepeatingTimer.h"

namespace Pindeck::Testing {

AppHarness::AppHarness(std::shared_ptr<Tambo::platform::Joystick> joystick,
                       std::shared_ptr<Tambo::platform::KeyStateSource> keyState)
    : joystick_(std::move(joystick)), keyState_(std::move(keyState)) {}

AppHarness::~AppHarness() = default;

void AppHarness::Launch() {
    app_ = std::make_unique<App>(RuntimeServices{
        .play = platform.Services(),
        .joystick = joystick_,
        .keyState = keyState_,
        .makeTimer = platform_desktop::ThreadTimerFactory(),
        .dataFolder = std::filesystem::path(folder_.path().toStdU16String()),
    });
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
