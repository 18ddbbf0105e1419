#pragma once

#include <QApplication>
#include <QString>
#include <QTemporaryDir>
#include <QTest>
#include <memory>
#include <optional>

#include "app/App.h"
#include "engine/platform/Joystick.h"
#include "engine/platform/KeyStateSource.h"
#include "platform/fake/RecordingPlatform.h"
#include "ui/Page.h"
#include "ui/RootFrame.h"

namespace Pindeck::Testing {

// The whole window as the program builds it, over a recording platform (nothing is injected),
// a data folder of the test's own and the controller and key state the test gives. Files a test
// writes into the folder before Launch() are what the program finds at start.
class AppHarness {
public:
    explicit AppHarness(std::shared_ptr<Tambo::platform::Joystick> joystick = nullptr,
                        std::shared_ptr<Tambo::platform::KeyStateSource> keyState = nullptr);
    ~AppHarness();

    // Creates the app and its window (shown) and waits until the main page has loaded.
    void Launch();

    void WriteFile(const QString& name, const QByteArray& content) const;
    QByteArray ReadFile(const QString& name) const;
    bool FileExists(const QString& name) const;
    QString DataFolder() const { return folder_.path(); }

    App& GetApp() { return *app_; }
    Runtime& GetRuntime() { return app_->GetRuntime(); }
    RootFrame* Frame() const { return app_->Frame(); }
    Page* CurrentPage() const { return app_->Frame()->CurrentPage(); }
    QString CurrentPageName() const { return app_->Frame()->CurrentTypeName(); }

    // A named element of the current page (its dialogs, tips and menus included). Pages left
    // behind are deleted only once the event loop is back, so the window is not searched.
    template <typename T>
    T* Find(const QString& objectName) const {
        return CurrentPage()->findChild<T*>(objectName);
    }

    platform_fake::RecordingPlatform platform;
    // Whether the pages take the desktop to show tray icons (set before Launch); the desktop's
    // own answer when empty.
    std::optional<TrayAvailability> tray;

private:
    QTemporaryDir folder_;
    std::shared_ptr<Tambo::platform::Joystick> joystick_;
    std::shared_ptr<Tambo::platform::KeyStateSource> keyState_;
    std::unique_ptr<App> app_;
};

}  // namespace Pindeck::Testing
