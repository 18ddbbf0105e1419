#pragma once

#include <QObject>
#include <QPointer>
#include <memory>
#include <optional>

#include "Autostart.h"
#include "MainWindow.h"
#include "PreferencesPage.h"
#include "engine/platform/ForegroundWatcher.h"
#include "runtime/Preferences.h"
#include "runtime/RulesFollower.h"
#include "runtime/Runtime.h"
#include "runtime/SavedRules.h"
#include "ui/PageRegistry.h"
#include "ui/RootFrame.h"

namespace Pindeck {

class TrayIcon;

// The program: the runtime over the platform it is given, its preferences, the pages by type
// name, the main window whose frame shows them (starting with the main page) and the tray icon.
// Destroying it ends the runtime in order (plays end, nothing stays held down) after the window
// and the icon are gone.
class App final : public QObject {
    Q_OBJECT

public:
    // `services` are the platform's and the data folder; the data files' messages go to the
    // services' console (the terminal), and the problems among them to the window too.
    // `autostart` is the desktop's entry for starting with the computer (the system's when null).
    // `tray`, when given, is whether the desktop shows tray icons, as the pages are to take it
    // (else they ask the desktop each time).
    explicit App(RuntimeServices services, std::unique_ptr<Autostart> autostart = nullptr,
                 std::optional<TrayAvailability> tray = std::nullopt);
    ~App() override;

    struct LaunchOptions {
        // Start in the tray with no window shown (minimised when the desktop has no tray).
        bool hidden = false;
        // Put an icon in the tray (when the desktop has one).
        bool tray = true;
    };
    // Loads the saved state and starts playing (the dispatcher and the watch for the box's
    // profile switches), then creates the window, the frame and the tray icon, shows the main
    // page and the window (unless hidden), and switches the controller on when the preferences
    // say so.
    void OnLaunched(LaunchOptions options);
    void OnLaunched() { OnLaunched(LaunchOptions{}); }
    // The exit status when a page could not be created (the program must end); 0 otherwise.
    int FailureStatus() const { return failureStatus_; }

    // Automatic profiles: from now on the program in front chooses the profile by the rules of
    // app_rules.json (read now, and again whenever the automatic-profiles page saves them).
    // `watcher` is the desktop's watcher of the window in front; `ownPid` marks Pindeck's own
    // windows, which choose nothing.
    void FollowRules(std::unique_ptr<Tambo::platform::ForegroundWatcher> watcher,
                     std::uint32_t ownPid);

    // Shows the window, restored and raised, and gives it the focus (another start asked, or
    // the tray's Open Pindeck).
    void ShowWindow();

    MainWindow* Window() const { return window_; }
    RootFrame* Frame() const { return frame_; }
    TrayIcon* Tray() const { return tray_; }
    Runtime& GetRuntime() { return *runtime_; }
    const PageRegistry& Pages() const { return pages_; }

    // The exit status for a page that could not be created.
    static constexpr int kPageFailed = 70;

signals:
    // The automatic-profiles page wrote app_rules.json: whoever applies the rules rereads it.
    void RulesSaved();

private:
    // A page that cannot be created ends the program: there is no way on without it.
    void OnNavigationFailed(const QString& typeName);
    void RegisterPages();
    void MakeTray();
    // A click on the tray icon: the window comes to the front, or goes when it is in front.
    void ToggleWindow();
    void ShowPreferences();
    // Closing the window: hides it when Pindeck keeps running in the tray, else ends the program.
    bool HideOnClose();
    bool TrayInUse() const;

    std::unique_ptr<Runtime> runtime_;
    SavedRules savedRules_;
    std::unique_ptr<Tambo::platform::ForegroundWatcher> watcher_;
    std::unique_ptr<RulesFollower> follower_;  // stopped before the watcher and the runtime go
    std::unique_ptr<Autostart> autostart_;
    std::optional<TrayAvailability> trayForPages_;
    PageRegistry pages_;
    QPointer<MainWindow> window_;
    QPointer<RootFrame> frame_;
    TrayIcon* tray_ = nullptr;  // a child of the app
    bool toldKeepsRunning_ = false;
    int failureStatus_ = 0;
};

}  // namespace Pindeck
