#include "CustomPage.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "runtime/Runtime.h"
#include "ui/Controls.h"
#include "ui/InfoBar.h"
#include "ui/PageNames.h"
#include "ui/RootFrame.h"
#include "ui/Theme.h"
#include "ui/ToggleSwitch.h"

namespace Pindeck {
CustomPage::CustomPage(Runtime& runtime) : runtime_(runtime), uiContext(this) {
    setObjectName("CustomPage");
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 16, 24, 16);
    layout->setSpacing(10);

    auto* title = MakePageTitle(tr("Record an action"), this);
    layout->addWidget(title);
    auto* hint = new QLabel(
        tr("Record keys: switch it on, press Caps Lock, perform the keys and clicks, then press "
           "Caps Lock again. Capture locations: switch it on, point at each place and press "
           "Shift there; switch it off when done. Each Shift press captures one cursor "
           "location, and the button will move the cursor to them in turn."),
        this);
    hint->setWordWrap(true);
    hint->setProperty("secondary", true);
    layout->addWidget(hint);
    unavailable_ = new InfoBar(this);
    unavailable_->setObjectName("RecorderUnavailableNotice");
    unavailable_->SetSeverity(Severity::Warning);
    unavailable_->SetMessage(
        tr("Recording is not available on this desktop: the keyboard cannot be read."));
    unavailable_->setAccessibleName(unavailable_->Message());
    unavailable_->SetOpen(!runtime.Emissary().HasRecorder());
    layout->addWidget(unavailable_);
    // On a Wayland desktop the recorder reads through Xwayland and sees X programs only.
    auto* xOnly = new InfoBar(this);
    xOnly->setObjectName("RecorderXProgramsOnlyNotice");
    xOnly->SetSeverity(Severity::Informational);
    xOnly->SetMessage(
        tr("On this Wayland desktop keys, clicks and cursor locations can be recorded in X "
           "programs only: in a Wayland program's window Pindeck cannot read them."));
    xOnly->setAccessibleName(xOnly->Message());
    xOnly->SetOpen(runtime.Emissary().HasRecorder() && runtime.KeyStateOfXProgramsOnly());
    layout->addWidget(xOnly);

    auto* form = new QGridLayout;
    form->setHorizontalSpacing(12);
    form->setVerticalSpacing(10);
    auto* nameLabel = new QLabel(tr("Action &name"), this);
    ActionNameBox = new QLineEdit(this);
    ActionNameBox->setObjectName("ActionNameBox");
    ActionNameBox->setAccessibleName(tr("Action name"));
    ActionNameBox->setPlaceholderText(tr("A name without parentheses"));
    nameLabel->setBuddy(ActionNameBox);
    auto* recordLabel = new QLabel(tr("Record keys"), this);
    RecordSwitch = MakeSwitch("RecordSwitch", tr("Record keys"), this);
    recordLabel->setBuddy(RecordSwitch);
    auto* locationLabel = new QLabel(tr("Capture locations"), this);
    LocationSwitch = MakeSwitch("LocationSwitch", tr("Capture locations"), this);
    locationLabel->setBuddy(LocationSwitch);
    form->addWidget(nameLabel, 0, 0);
    form->addWidget(ActionNameBox, 0, 1);
    form->addWidget(recordLabel, 1, 0);
    form->addWidget(RecordSwitch, 1, 1, Qt::AlignLeft);
    form->addWidget(locationLabel, 2, 0);
    form->addWidget(LocationSwitch, 2, 1, Qt::AlignLeft);
    form->setColumnStretch(1, 1);
    layout->addLayout(form);

    auto* recordedLabel = new QLabel(tr("Recorded"), this);
    recordedLabel->setProperty("heading", true);
    RecordedList = MakeList("RecordedList", tr("Recorded"), this, QAbstractItemView::NoSelection);
    recordedLabel->setBuddy(RecordedList);
    layout->addWidget(recordedLabel);
    layout->addWidget(RecordedList, 1);

    BackButton = MakeButton(tr("Back"), "BackButton", this);
    AddCustomButton = MakeButton(tr("Add action"), "AddCustomButton", this);
    layout->addLayout(MakeActionRow(BackButton, AddCustomButton));

    connect(ActionNameBox, &QLineEdit::textChanged, this, &CustomPage::OnNameChanged);
    connect(RecordSwitch, &QAbstractButton::toggled, this, &CustomPage::OnRecordToggled);
    connect(LocationSwitch, &QAbstractButton::toggled, this, &CustomPage::OnLocationToggled);
    connect(AddCustomButton, &QPushButton::clicked, this, &CustomPage::AddCustomAction);
    connect(BackButton, &QPushButton::clicked, this, &CustomPage::BackToBuilder);

    // Without a recorder a switch that turns on would capture nothing: the notice says why.
    if (!runtime.Emissary().HasRecorder()) {
        RecordSwitch->setEnabled(false);
        LocationSwitch->setEnabled(false);
    }
}

CustomPage::~CustomPage() {
    KeepKeysFromControls(false);
    // Never leave the engine object with a receiver that is gone.
    if (RecordSwitch->isChecked()) {
        runtime_.Emissary().DisarmRecorder();
    }
    if (LocationSwitch->isChecked()) {
        runtime_.Emissary().EndToggleCapture();
    }
}

void CustomPage::OnNavigatedTo() {
    context_ = runtime_.Profiles().GetBuilderContext();
}

void CustomPage::OnNavigatedFrom() {
    RecordSwitch->setChecked(false);
    LocationSwitch->setChecked(false);
}

void CustomPage::OnNameChanged() {
    const QString name = ActionNameBox->text();
    AddCustomButton->setEnabled(!name.isEmpty() && !name.contains('(') && !name.contains(')'));
}

// ---- The two capture modes ----

void CustomPage::OnRecordToggled(bool on) {
    KeepKeysFromControls(on);
    if (on) {
        LocationSwitch->setEnabled(false);
        runtime_.Emissary().ArmRecorder(this);
        return;
    }
    runtime_.Emissary().DisarmRecorder();
    LocationSwitch->setEnabled(true);
    ShowRecordedDescriptions();
}

void CustomPage::KeepKeysFromControls(bool keep) {
    if (keep == keysKeptFromControls_) {
        return;
    }
    keysKeptFromControls_ = keep;
    // On the application: a key goes to the focused widget first, wherever it is in the page.
    if (keep) {
        qApp->installEventFilter(this);
    } else {
        qApp->removeEventFilter(this);
    }
}

bool CustomPage::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        case QEvent::Shortcut:
        case QEvent::InputMethod: {
            auto* widget = qobject_cast<QWidget*>(watched);
            return widget && widget->window() == window();
        }
        default:
            return Page::eventFilter(watched, event);
    }
}

void CustomPage::Notify() {
    // On the recorder's timer thread: stop the timer without waiting for this tick, and switch
    // the recording off on the UI thread.
    runtime_.Emissary().StopRecordTimer();
    uiContext.Post([this] { RecordSwitch->setChecked(false); });
}

void CustomPage::OnLocationToggled(bool on) {
    KeepKeysFromControls(on);
    if (on) {
        RecordSwitch->setEnabled(false);
        runtime_.Emissary().BeginToggleCapture();
        return;
    }
    RecordSwitch->setEnabled(true);
    runtime_.Emissary().EndToggleCapture();
    ShowCapturedLocations();
}

void CustomPage::ShowRecordedDescriptions() {
    RecordedList->clear();
    for (const Tambo::CommandPtr& command : runtime_.Emissary().recorded()) {
        RecordedList->addItem(QString::fromStdU16String(command->GetDescription()));
    }
}

void CustomPage::ShowCapturedLocations() {
    RecordedList->clear();
    for (const Tambo::ScreenPoint& point : runtime_.Emissary().togglePoints()) {
        RecordedList->addItem(
            QStringLiteral("Mouse Location X:%1, Y:%2").arg(point.x).arg(point.y));
    }
}

// ---- Adding and leaving ----

void CustomPage::AddCustomAction() {
    if (context_.workingProfile && context_.hold) {
        context_.workingProfile->SetHoldSequence(
            context_.slot, std::make_shared<Tambo::Sequence>(ActionNameBox->text().toStdU16String(),
                                                             runtime_.Emissary().recorded()));
    } else if (context_.workingProfile) {
        context_.workingProfile->SetSlotSequence(
            context_.slot, ActionNameBox->text().toStdU16String(), runtime_.Emissary().recorded());
    }
    runtime_.Emissary().ClearRecorded();
    ActionNameBox->clear();
    RecordedList->clear();
    Frame()->Navigate(PageNames::kProfileBuilderPage, Transition::DrillIn);
}

void CustomPage::BackToBuilder() {
    runtime_.Emissary().ClearRecorded();
    Frame()->Navigate(PageNames::kProfileBuilderPage, Transition::DrillIn);
}

}  // namespace Pindeck
