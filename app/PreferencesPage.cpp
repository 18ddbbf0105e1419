#include "PreferencesPage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QSystemTrayIcon>
#include <QToolButton>
#include <QVBoxLayout>
#include <string>

#include "Autostart.h"
#include "runtime/Preferences.h"
#include "runtime/ProgramState.h"
#include "ui/Controls.h"
#include "ui/InfoBar.h"
#include "ui/PageHeader.h"
#include "ui/PageNames.h"
#include "ui/RootFrame.h"
#include "ui/TabChain.h"

namespace Pindeck {

TrayAvailability SystemTrayAvailability() {
    return QSystemTrayIcon::isSystemTrayAvailable() ? TrayAvailability::Available
                                                    : TrayAvailability::Unavailable;
}

PreferencesPage::PreferencesPage(ProgramState& state, Preferences& preferences,
                                 Autostart& autostart, TrayAvailability tray)
    : state_(state), preferences_(preferences), autostart_(autostart) {
    setObjectName("PreferencesPage");
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 16, 24, 16);
    layout->setSpacing(10);

    BackButton = MakeButton(tr("Back"), "PreferencesBackButton", this);
    connect(BackButton, &QPushButton::clicked, this,
            [this] { Frame()->Navigate(PageNames::kMainPage); });
    layout->addLayout(MakePageHeader(this, BackButton, tr("Preferences")));

    ProblemNotice = new InfoBar(this);
    ProblemNotice->setObjectName("PreferencesProblemNotice");
    ProblemNotice->SetSeverity(Severity::Warning);
    layout->addWidget(ProblemNotice);
    layout->addSpacing(6);

    ControllerAtStartBox =
        MakeBox("ControllerAtStartBox", tr("Switch the controller on when Pindeck starts"));
    layout->addWidget(ControllerAtStartBox);
    StartWithComputerBox = MakeBox("StartWithComputerBox", tr("Start with the computer"));
    layout->addWidget(StartWithComputerBox);
    layout->addWidget(MakeHint(tray == TrayAvailability::Available
                                   ? tr("Pindeck starts in the tray when you log in.")
                                   : tr("Pindeck starts minimised when you log in.")));
    KeepInTrayBox =
        MakeBox("KeepInTrayBox", tr("Keep running in the tray when the window is closed"));
    layout->addWidget(KeepInTrayBox);
    if (tray == TrayAvailability::Unavailable) {
        KeepInTrayBox->setEnabled(false);
        QLabel* why = MakeHint(tr("This desktop has no tray, so closing the window ends Pindeck."));
        why->setObjectName("TrayUnavailableHint");
        layout->addWidget(why);
    }
    NotifyProfileBox = MakeBox("NotifyProfileBox", tr("Tell me when the profile changes"));
    layout->addWidget(NotifyProfileBox);
    layout->addSpacing(10);
    // The two fields share one column, their labels in the other.
    auto* fields = new QFormLayout;
    fields->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
    fields->setLabelAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    fields->setHorizontalSpacing(12);
    QWidget* buttonBox = MakeButtonBoxField();
    fields->addRow(FieldLabel(tr("&Button box"), ButtonBoxChoice), buttonBox);
    QWidget* holdTime = MakeHoldTimeField();
    fields->addRow(FieldLabel(tr("&Hold time"), HoldTimeBox), holdTime);
    layout->addLayout(fields);
    layout->addStretch(1);

    BindPreference(ControllerAtStartBox, Preference::ControllerOnAtStart);
    BindPreference(KeepInTrayBox, Preference::KeepRunningInTray);
    BindPreference(NotifyProfileBox, Preference::NotifyProfileChanges);
    StartWithComputerBox->setChecked(autostart_.IsEnabled());
    connect(StartWithComputerBox, &QCheckBox::toggled, this,
            &PreferencesPage::OnStartWithComputerToggled);

    SetTabChain({BackButton, ProblemNotice->findChild<QToolButton*>("InfoBarCloseButton"),
                 ControllerAtStartBox, StartWithComputerBox, KeepInTrayBox, NotifyProfileBox,
                 ButtonBoxChoice, HoldTimeBox});
}

QCheckBox* PreferencesPage::MakeBox(const char* name, const QString& text) {
    auto* box = new QCheckBox(text, this);
    box->setObjectName(name);
    box->setAccessibleName(text);
    return box;
}

QLabel* PreferencesPage::MakeHint(const QString& text) {
    auto* hint = new QLabel(text, this);
    hint->setProperty("secondary", true);
    hint->setWordWrap(true);
    hint->setContentsMargins(26, 0, 0, 4);  // under the box's text, past its indicator
    return hint;
}

// A change holds at once; a save that fails says so, and the choice still holds until Pindeck
// ends.
void PreferencesPage::BindPreference(QCheckBox* box, Preference preference) {
    box->setChecked(preferences_.Get(preference));
    connect(box, &QCheckBox::toggled, this, [this, preference](bool checked) {
        preferences_.Set(preference, checked);
        std::string whyNot;
        if (preferences_.Save(whyNot)) {
            ProblemNotice->SetOpen(false);
            return;
        }
        ShowProblem(tr("Your choice holds until Pindeck ends, but it could not be saved: %1")
                        .arg(QString::fromStdString(whyNot)));
    });
}

// The box always ends up showing the entry as it is, whatever happened.
void PreferencesPage::OnStartWithComputerToggled(bool checked) {
    QString whyNot;
    const bool done = checked ? autostart_.Enable(whyNot) : autostart_.Disable(whyNot);
    {
        const QSignalBlocker quiet(StartWithComputerBox);
        StartWithComputerBox->setChecked(autostart_.IsEnabled());
    }
    if (done) {
        ProblemNotice->SetOpen(false);
        return;
    }
    ShowProblem(
        checked ? tr("Pindeck could not be set to start with the computer. %1").arg(whyNot)
                : tr("Pindeck could not be kept from starting with the computer. %1").arg(whyNot));
}

QLabel* PreferencesPage::FieldLabel(const QString& text, QWidget* field) {
    auto* label = new QLabel(text, this);
    label->setBuddy(field);
    return label;
}

QWidget* PreferencesPage::MakeButtonBoxField() {
    ButtonBoxChoice = new QComboBox(this);
    ButtonBoxChoice->setObjectName("ButtonBoxChoice");
    ButtonBoxChoice->setAccessibleName(tr("Button box"));
    ButtonBoxChoice->setMinimumWidth(280);
    FillButtonBoxChoice();
    connect(ButtonBoxChoice, &QComboBox::activated, this, &PreferencesPage::OnButtonBoxChosen);
    return ButtonBoxChoice;
}

// The spin box with, beside it, what the time is for.
QWidget* PreferencesPage::MakeHoldTimeField() {
    auto* row = new QWidget(this);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    HoldTimeBox = new QSpinBox(row);
    HoldTimeBox->setObjectName("HoldTimeBox");
    HoldTimeBox->setAccessibleName(tr("Hold time"));
    HoldTimeBox->setRange(Preferences::kMinHoldTimeMs, Preferences::kMaxHoldTimeMs);
    HoldTimeBox->setSingleStep(50);
    HoldTimeBox->setSuffix(tr(" ms"));
    HoldTimeBox->setValue(state_.HoldTimeMs());
    auto* hint = new QLabel(tr("how long a button is held before its hold action plays"), row);
    hint->setProperty("secondary", true);
    layout->addWidget(HoldTimeBox);
    layout->addWidget(hint);
    connect(HoldTimeBox, &QSpinBox::valueChanged, this, [this](int milliseconds) {
        std::string whyNot;
        if (state_.SetHoldTime(milliseconds, whyNot)) {
            ProblemNotice->SetOpen(false);
        } else {
            ShowProblem(tr("Your choice holds until Pindeck ends, but it could not be saved: %1")
                            .arg(QString::fromStdString(whyNot)));
        }
    });
    return row;
}

void PreferencesPage::FillButtonBoxChoice() {
    const ProgramState::Boxes boxes = state_.ListBoxes();
    ButtonBoxChoice->clear();
    boxEntries_.clear();
    ButtonBoxChoice->addItem(tr("Automatic"));
    int selected = 0;
    for (std::size_t i = 0; i < boxes.plugged.size(); ++i) {
        const Tambo::platform::JoystickIdentity& identity = boxes.plugged[i].identity;
        QString name = QString::fromStdString(identity.name);
        if (identity.occurrence > 0) {
            name += QString(" (%1)").arg(identity.occurrence + 1);
        }
        ButtonBoxChoice->addItem(name);
        boxEntries_.push_back(BoxChoice::Of(identity));
        if (boxes.chosen && boxes.reading == i) {
            selected = ButtonBoxChoice->count() - 1;
        }
    }
    if (boxes.chosen && !boxes.reading) {
        ButtonBoxChoice->addItem(
            tr("%1 (not plugged in)").arg(QString::fromStdString(boxes.chosen->name)));
        boxEntries_.push_back(*boxes.chosen);
        selected = ButtonBoxChoice->count() - 1;
    }
    ButtonBoxChoice->setCurrentIndex(selected);
}

void PreferencesPage::OnButtonBoxChosen(int entry) {
    std::optional<BoxChoice> box;
    if (entry > 0 && entry <= static_cast<int>(boxEntries_.size())) {
        box = boxEntries_[static_cast<std::size_t>(entry - 1)];
    }
    if (box == state_.ChosenBox()) {
        return;
    }
    std::string whyNot;
    if (state_.ChooseBox(box, ChangeSource::kUser, whyNot)) {
        ProblemNotice->SetOpen(false);
    } else {
        ShowProblem(tr("Your choice holds until Pindeck ends, but it could not be saved: %1")
                        .arg(QString::fromStdString(whyNot)));
    }
}

void PreferencesPage::ShowProblem(const QString& message) {
    ProblemNotice->SetMessage(message);
    ProblemNotice->setAccessibleName(message);
    ProblemNotice->SetOpen(true);
}

}  // namespace Pindeck
