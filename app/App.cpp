#include "App.h"

#include <QApplication>
#include <QSystemTrayIcon>
#include <iostream>

#include "Autostart.h"
#include "ExplainPage.h"
#include "KeybindsPage.h"
#include "MainPage.h"
#include "MainWindow.h"
#include "PreferencesPage.h"
#include "RulesPage.h"
#include "TrayIcon.h"
#include "authoring/CustomPage.h"
#include "authoring/PresetsPage.h"
#include "authoring/ProfileBuilderPage.h"
#include "ui/PageNames.h"
#include "ui/RootFrame.h"

namespace Pindeck {

App::App(RuntimeServices services, std::unique_ptr<Autostart> autostart,
         std::optional<TrayAvailability> tray)
    : runtime_(std::make_unique<Runtime>(std::move(services))),
      savedRules_(runtime_->DataFolder(), runtime_->DataFileConsole()),
      autostart_(autostart ? std::move(autostart) : MakeSystemAutostart()),
      trayForPages_(tray) {
    runtime_->LoadPreferences();
    connect(this, &App::RulesSaved, this, [this] { savedRules_.Reload(); });
    RegisterPages();
}

App::~App() {
    follower_.reset();                // no rule switches while the program ends
    runtime_->GuardPresses(nullptr);  // no press asks the watcher any more
    watcher_.reset();
    delete tray_;
    tray_ = nullptr;
    delete window_;  // the pages go first: they hold on to the runtime
    runtime_->Shutdown();
}

void App::RegisterPages() {
    Runtime& runtime = *runtime_;
    pages_.Register(
        PageNames::kMainPage, [&runtime] { return new MainPage(runtime); }, PageLifetime::Kept);
    pages_.Register(PageNames::kExplainPage, [] { return new ExplainPage(); });
    pages_.Register(PageNames::kKeybindsPage, [&runtime] { return new KeybindsPage(runtime); });
    pages_.Register(PageNames::kProfileBuilderPage,
                    [&runtime] { return new ProfileBuilderPage(runtime); });
    pages_.Register(PageNames::kPresetsPage, [&runtime] { return new PresetsPage(runtime); });
    pages_.Register(PageNames::kCustomPage, [&runtime] { return new CustomPage(runtime); });
    pages_.Register(PageNames::kPreferencesPage, [this] {
        return new PreferencesPage(runtime_->State(), runtime_->UserPreferences(), *autostart_,
                                   trayForPages_.value_or(SystemTrayAvailability()));
    });
    pages_.Register(PageNames::kRulesPage, [this, &runtime] {
        return new RulesPage(RulesPageSetup::For(runtime, [this] { emit RulesSaved(); }));
    });
}

void App::OnLaunched(LaunchOptions options) {
    // The program's state comes first: the tray and the pages show it as it is, and the box
    // plays whether or not a page is ever shown.
    runtime_->LoadSavedState();
    runtime_->StartDispatcher();
    window_ = new MainWindow();
    window_->SetHideOnClose([this] { return HideOnClose(); });
    frame_ = new RootFrame(pages_, window_);
    frame_->setObjectName("RootFrame");
    connect(frame_, &RootFrame::NavigationFailed, this, &App::OnNavigationFailed);
    window_->setCentralWidget(frame_);
    if (!frame_->CurrentPage()) {
        frame_->Navigate(PageNames::kMainPage);
    }
    if (options.tray) {
        MakeTray();
    }
    if (!options.hidden) {
        window_->show();
    } else if (!TrayInUse()) {
        window_->showMinimized();  // no tray to wait in: the task bar instead
    }
    if (failureStatus_ == 0 && runtime_->UserPreferences().Get(Preference::ControllerOnAtStart)) {
        // As the switch does, except that a box plugged in later is picked up when it arrives.
        runtime_->State().SwitchControllerOnAwaitingTheBox(ChangeSource::kProgram);
    }
}

void App::FollowRules(std::unique_ptr<Tambo::platform::ForegroundWatcher> watcher,
                      std::uint32_t ownPid) {
    follower_.reset();
    runtime_->GuardPresses(nullptr);
    watcher_ = std::move(watcher);
    const auto rules = [this] { return savedRules_.Get(); };
    std::shared_ptr<FocusGuard> guard = runtime_->GuardPresses(watcher_.get(), rules);
    follower_ = std::make_unique<RulesFollower>(*watcher_, *runtime_, rules, ownPid, nullptr,
                                                std::move(guard));
    follower_->Start();
}

void App::MakeTray() {
    tray_ =
        new TrayIcon(runtime_->State(), runtime_->Profiles(), runtime_->UserPreferences(), this);
    connect(tray_, &TrayIcon::OpenRequested, this, &App::ShowWindow);
    connect(tray_, &TrayIcon::ToggleWindowRequested, this, &App::ToggleWindow);
    connect(tray_, &TrayIcon::PreferencesRequested, this, &App::ShowPreferences);
    connect(tray_, &TrayIcon::QuitRequested, this, [] { QApplication::quit(); });
    tray_->SetWindowShown(
        [this] { return window_ && window_->isVisible() && !window_->isMinimized(); });
    // Shown even when the desktop has no tray yet: Qt docks the icon when a tray appears (a
    // panel that starts after Pindeck at log-in).
    tray_->Show();
}

bool App::TrayInUse() const {
    return tray_ && QSystemTrayIcon::isSystemTrayAvailable();
}

void App::ShowWindow() {
    if (!window_) {
        return;
    }
    if (window_->isMinimized()) {
        window_->showNormal();
    }
    window_->show();
    window_->raise();
    window_->activateWindow();
}

void App::ToggleWindow() {
    if (window_ && window_->isVisible() && window_->isActiveWindow()) {
        window_->hide();
        return;
    }
    ShowWindow();
}

void App::ShowPreferences() {
    ShowWindow();
    if (frame_ && frame_->CurrentTypeName() != PageNames::kPreferencesPage) {
        frame_->Navigate(PageNames::kPreferencesPage);
    }
}

bool App::HideOnClose() {
    if (!TrayInUse() || !runtime_->UserPreferences().Get(Preference::KeepRunningInTray)) {
        return false;
    }
    if (!toldKeepsRunning_) {
        toldKeepsRunning_ = true;
        tray_->Notify(tr("Pindeck keeps running in the tray. Choose Quit in its menu to end it."));
    }
    return true;
}

void App::OnNavigationFailed(const QString& typeName) {
    std::cerr << "Failed to load Page " << typeName.toStdString() << std::endl;
    failureStatus_ = kPageFailed;
    QApplication::exit(kPageFailed);  // when the event loop runs; main checks FailureStatus too
}

}  // namespace Pindeck
