#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <optional>

#include "runtime/ProgramState.h"
#include "ui/UiContext.h"

class QAction;
class QActionGroup;
class QMenu;
class QSystemTrayIcon;

namespace Tambo {
class ProfileManager;
}

namespace Pindeck {

class Preferences;

// Pindeck in the desktop's tray: a picture of the controller's state, a tooltip naming the active
// profile and the controller, and a menu with the profiles (the active one checked), Controller,
// Open Pindeck, Preferences and Quit. It follows the program state, whoever changed it, and
// changes it through the same operations as the main page. The window's side (open, hide,
// preferences, quit) it leaves to its owner through signals.
//
// When "Tell me when the profile changes" is on, a profile switched by the box or by a rule is
// announced in a short notification; notifications never take the focus.
class TrayIcon final : public QObject {
    Q_OBJECT

public:
    // All three must outlive the icon. Call on the user-interface thread.
    TrayIcon(ProgramState& state, const Tambo::ProfileManager& profiles,
             const Preferences& preferences, QObject* parent = nullptr);
    ~TrayIcon() override;

    // Puts the icon in the tray (where the desktop has one).
    void Show();
    // A short notification beside the icon; also told through NotificationShown.
    void Notify(const QString& text);
    // Whether the window is on screen: what it shows itself the icon does not announce too.
    void SetWindowShown(std::function<bool()> shown) { windowShown_ = std::move(shown); }

    QMenu* Menu() const { return menu_; }
    QSystemTrayIcon* Icon() const { return icon_; }

signals:
    void OpenRequested();          // Open Pindeck
    void ToggleWindowRequested();  // a click on the icon
    void PreferencesRequested();
    void QuitRequested();
    void NotificationShown(const QString& text);

private:
    void BuildMenu();
    void OnProgramEvent(const ProgramEvent& event);
    void OnProfileChosen(QAction* item);
    void OnControllerChosen(bool on);
    void FillProfiles();
    void ShowActiveProfile();
    void ShowController();

    ProgramState& state_;
    const Tambo::ProfileManager& profiles_;
    const Preferences& preferences_;
    UiContext uiContext_;

    QSystemTrayIcon* icon_;
    QMenu* menu_;
    QActionGroup* profileItems_;
    QAction* profilesEnd_ = nullptr;  // the separator after the profiles
    QAction* controllerItem_ = nullptr;
    std::optional<ProgramState::Subscription> stateEvents_;
    std::function<bool()> windowShown_;
};

}  // namespace Pindeck
