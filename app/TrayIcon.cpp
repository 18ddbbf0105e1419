#include "TrayIcon.h"

#include <QActionGroup>
#include <QMenu>
#include <QSystemTrayIcon>
#include <variant>

#include "ProgramEventTexts.h"
#include "TrayPictures.h"
#include "profiles/ProfileManager.h"
#include "runtime/Overloaded.h"
#include "runtime/Preferences.h"

namespace Pindeck {
namespace {

constexpr int kNotificationMs = 4000;

// A menu item's text shows '&' as a shortcut marker; a profile's name is shown as it is.
QString MenuText(const std::u16string& name) {
    return QString::fromStdU16String(name).replace('&', "&&");
}

QString ProfileName(const QAction* item) {
    return item->data().toString();
}

}  // namespace

TrayIcon::TrayIcon(ProgramState& state, const Tambo::ProfileManager& profiles,
                   const Preferences& preferences, QObject* parent)
    : QObject(parent),
      state_(state),
      profiles_(profiles),
      preferences_(preferences),
      uiContext_(this),
      icon_(new QSystemTrayIcon(this)),
      menu_(new QMenu()),
      profileItems_(new QActionGroup(this)) {
    menu_->setObjectName("TrayMenu");
    BuildMenu();
    icon_->setContextMenu(menu_);
    connect(icon_, &QSystemTrayIcon::activated, this,
            [this](QSystemTrayIcon::ActivationReason why) {
                if (why == QSystemTrayIcon::Trigger) {
                    emit ToggleWindowRequested();
                }
            });
    FillProfiles();  // also shows the active profile and the controller
    stateEvents_.emplace(state_.Observe([context = uiContext_, this](const ProgramEvent& event) {
        context.Run([this, event] { OnProgramEvent(event); });
    }));
}

TrayIcon::~TrayIcon() {
    stateEvents_.reset();
    delete menu_;  // a context menu has no parent
}

void TrayIcon::BuildMenu() {
    profileItems_->setExclusive(true);
    connect(profileItems_, &QActionGroup::triggered, this, &TrayIcon::OnProfileChosen);
    profilesEnd_ = menu_->addSeparator();
    controllerItem_ = menu_->addAction(tr("Controller"));
    controllerItem_->setObjectName("TrayControllerItem");
    controllerItem_->setCheckable(true);
    connect(controllerItem_, &QAction::triggered, this, &TrayIcon::OnControllerChosen);
    menu_->addSeparator();
    QAction* open = menu_->addAction(tr("Open Pindeck"));
    open->setObjectName("TrayOpenItem");
    connect(open, &QAction::triggered, this, &TrayIcon::OpenRequested);
    QAction* preferences = menu_->addAction(tr("Preferences"));
    preferences->setObjectName("TrayPreferencesItem");
    connect(preferences, &QAction::triggered, this, &TrayIcon::PreferencesRequested);
    menu_->addSeparator();
    QAction* quit = menu_->addAction(tr("Quit"));
    quit->setObjectName("TrayQuitItem");
    connect(quit, &QAction::triggered, this, &TrayIcon::QuitRequested);
}

void TrayIcon::Show() {
    icon_->show();
}

void TrayIcon::Notify(const QString& text) {
    icon_->showMessage(tr("Pindeck"), text, QSystemTrayIcon::Information, kNotificationMs);
    emit NotificationShown(text);
}

void TrayIcon::OnProgramEvent(const ProgramEvent& event) {
    std::visit(
        Overloaded{
            [this](const ActiveProfileChanged& changed) {
                ShowActiveProfile();
                const bool announced =
                    changed.source == ChangeSource::kBox || changed.source == ChangeSource::kRule;
                if (announced && !changed.name.empty() &&
                    preferences_.Get(Preference::NotifyProfileChanges)) {
                    Notify(tr("Profile: %1").arg(QString::fromStdU16String(changed.name)));
                }
            },
            [this](const ControllerChanged&) { ShowController(); },
            [this](const BoxChosen&) { ShowController(); },
            [this](const ProfilesChanged&) { FillProfiles(); },
            [](const ProfilesSaved&) {},
            [](const storage::FileProblem&) {},
            [](const RuleProfileMissing&) {},
            [this](const InputBlockedByProgram& blocked) { Notify(InputBlockedText(blocked)); },
            [this](const WindowInFrontUnreachable&) { ShowController(); },
            [this](const NothingPlayed& nothing) {
                if (!windowShown_ || !windowShown_()) {
                    Notify(NothingPlayedText(nothing));
                }
            },
        },
        event);
}

void TrayIcon::FillProfiles() {
    for (QAction* item : profileItems_->actions()) {
        menu_->removeAction(item);
        profileItems_->removeAction(item);
        item->deleteLater();  // the list may change while one of its items is being chosen
    }
    for (const Tambo::ProfilePtr& profile : profiles_.Profiles()) {
        auto* item = new QAction(MenuText(profile->Name()), profileItems_);
        item->setObjectName("TrayProfileItem");
        item->setData(QString::fromStdU16String(profile->Name()));
        item->setCheckable(true);
        menu_->insertAction(profilesEnd_, item);
    }
    profilesEnd_->setVisible(!profileItems_->actions().isEmpty());
    ShowActiveProfile();
}

void TrayIcon::ShowActiveProfile() {
    const QString active = QString::fromStdU16String(state_.ActiveProfileName());
    bool found = false;
    for (QAction* item : profileItems_->actions()) {
        // Two profiles may share a name; the first of them is the one selecting it activates.
        const bool isActive = !found && !active.isEmpty() && ProfileName(item) == active;
        item->setChecked(isActive);
        found = found || isActive;
    }
    ShowController();
}

void TrayIcon::ShowController() {
    const ControllerState controller = state_.Controller();
    controllerItem_->setChecked(controller != ControllerState::kOff);
    icon_->setIcon(TrayPicture(controller));
    const QString active = QString::fromStdU16String(state_.ActiveProfileName());
    const QString profileLine =
        active.isEmpty() ? tr("No profile is active") : tr("Profile: %1").arg(active);
    const QString missingBox =
        controller == ControllerState::kBoxMissing ? MissingBoxName(state_.ListBoxes()) : QString();
    QString tip = tr("Pindeck\n%1\nController: %2")
                      .arg(profileLine, ControllerStateText(controller, missingBox));
    if (state_.InputMissesWindowInFront()) {
        tip += '\n' + WindowInFrontUnreachableText();
    }
    icon_->setToolTip(tip);
}

void TrayIcon::OnProfileChosen(QAction* item) {
    if (!state_.SelectProfile(ProfileName(item).toStdU16String(), ChangeSource::kUser)) {
        ShowActiveProfile();  // the profile is gone; the list catches up with its own event
    }
}

void TrayIcon::OnControllerChosen(bool on) {
    if (on) {
        state_.SwitchControllerOn(ChangeSource::kUser);
    } else {
        state_.SwitchControllerOff(ChangeSource::kUser);
    }
    ShowController();  // a switch that changed nothing tells nothing
}

}  // namespace Pindeck
