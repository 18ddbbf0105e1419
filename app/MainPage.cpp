#include "MainPage.h"

#include <QAccessible>
#include <QButtonGroup>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <array>

#include "BoxArea.h"
#include "MessageBoard.h"
#include "PindeckLogo.h"
#include "authoring/AssetPicture.h"
#include "authoring/BoxButton.h"
#include "authoring/BoxLayouts.h"
#include "authoring/PageNames.h"
#include "engine/BoxModels.h"
#include "engine/SettingsDocument.h"
#include "runtime/Runtime.h"
#include "ui/ContentDialog.h"
#include "ui/DesignCanvas.h"
#include "ui/EditIcon.h"
#include "ui/InfoBar.h"
#include "ui/RetireWidget.h"
#include "ui/RootFrame.h"
#include "ui/TabChain.h"
#include "ui/TeachingTip.h"
#include "ui/Theme.h"
#include "ui/ToggleSwitch.h"

namespace Pindeck {
namespace {

constexpr int kSavedNoticeMs = 3000;
constexpr int kDeletedNoticeMs = 3000;
constexpr int kFirstTimeTipMs = 8000;
constexpr int kProfileSwitchWatchMs = 500;
constexpr double kButtonSize = 85.0;

QString FromU16(const std::u16string& text) {
    return QString::fromStdU16String(text);
}

// The labels of the box models as the first-time dialog and the pages name them.
const std::array<const char*, 6> kModelNames = {"Wired",    "Wireless", "Bluetooth",
                                                "Wired V3", "Tav-14",   "Dex-14"};

QPushButton* MakeCommandButton(const QString& name, const QString& caption,
                               const QString& accessibleName, const QString& tip, QWidget* parent) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setToolTip(tip);
    button->setAccessibleName(accessibleName);
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    return button;
}

}  // namespace

MainPage::MainPage(Runtime& runtime, MessageBoard& messages)
    : runtime_(runtime), messages_(messages), uiContext(this) {
    setObjectName("MainPage");
    BuildLayout();
    // Problems with the data files are shown as they are reported, loading included.
    connect(&messages_, &MessageBoard::LineArrived, this, [this](const QString& line) {
        if (MessageBoard::NamesAKeptFile(line)) {
            ShowProblem(line);
        }
    });
    // Connected before the saved state is loaded, so that restoring the last profile shows it as
    // a choice does. Filling the list selects nothing by itself: ProfileChoice has placeholder
    // text, and Qt selects the first entry added to an empty combo box only without one.
    connect(ProfileChoice, &QComboBox::currentIndexChanged, this,
            &MainPage::OnProfileSelectionChanged);
    LoadSavedState();
    ShowBindings(kOverview);
    BuildButtonLayout();
    WatchProfileSwitches();
    // The dispatcher's reports come on its thread; the page moves them to its own.
    runtime_.StartDispatcher(Tambo::Dispatcher::Reports{
        [context = uiContext, this] { context.Post([this] { ShowControllerLost(); }); },
        [context = uiContext, this] { context.Post([this] { ShowControllerBack(); }); }, nullptr});
    ConnectHandlers();
}

MainPage::~MainPage() = default;

// ---- Layout ----

void MainPage::BuildLayout() {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    BuildMenuBar();
    layout->setMenuBar(findChild<QMenuBar*>("MainMenuBar"));
    BuildNotices();
    auto* notices = new QVBoxLayout;
    notices->setContentsMargins(12, 8, 12, 0);
    notices->setSpacing(6);
    for (InfoBar* notice : {SavedNotice, DeletedNotice, ProblemNotice}) {
        notices->addWidget(notice);
    }
    layout->addLayout(notices);
    auto* body = new QHBoxLayout;
    body->setContentsMargins(12, 8, 12, 12);
    body->setSpacing(16);
    body->addWidget(BuildBoxSide(), 1);
    body->addWidget(BuildPanel(), 0);
    layout->addLayout(body, 1);
    BuildFirstTimeSetup();
    BuildDeleteAllTip();
}

void MainPage::BuildMenuBar() {
    auto* menuBar = new QMenuBar(this);
    menuBar->setObjectName("MainMenuBar");
    menuBar->setNativeMenuBar(false);
    QMenu* menu = menuBar->addMenu(tr("Menu"));
    menu->setObjectName("Menu");
    menu->setTitle(tr("Menu"));
    menu->menuAction()->setObjectName("MenuAction");
    ExplainMenuItem = menu->addAction(tr("How it works"));
    ExplainMenuItem->setObjectName("ExplainMenuItem");
    KeybindsMenuItem = menu->addAction(tr("Button bindings"));
    KeybindsMenuItem->setObjectName("KeybindsMenuItem");
    menu->addSeparator();
    DeleteAllMenuItem = menu->addAction(tr("Delete all data"));
    DeleteAllMenuItem->setObjectName("DeleteAllMenuItem");
    // Where the delete-all tip points: the menu's title (a menu bar entry is not a widget).
    auto* anchor = new QWidget(menuBar);
    anchor->setObjectName("MenuAnchor");
    anchor->setAttribute(Qt::WA_TransparentForMouseEvents);
    anchor->setFocusPolicy(Qt::NoFocus);
}

void MainPage::BuildNotices() {
    SavedNotice = new InfoBar(this);
    SavedNotice->setObjectName("SavedNotice");
    SavedNotice->SetSeverity(Severity::Success);
    SavedNotice->SetMessage(tr("Your profiles were saved."));
    SavedNotice->setAccessibleName(SavedNotice->Message());

    DeletedNotice = new InfoBar(this);
    DeletedNotice->setObjectName("DeletedNotice");
    DeletedNotice->SetSeverity(Severity::Informational);
    DeletedNotice->SetMessage(tr("The profile was deleted."));
    DeletedNotice->setAccessibleName(DeletedNotice->Message());

    ProblemNotice = new InfoBar(this);
    ProblemNotice->setObjectName("ProblemNotice");
    ProblemNotice->SetSeverity(Severity::Warning);
}

QWidget* MainPage::BuildBoxSide() {
    BoxAreaFrame = new BoxArea(this);
    BoxAreaFrame->setObjectName("BoxArea");
    BoxAreaFrame->setAccessibleName(tr("Box"));
    auto* layout = new QVBoxLayout(BoxAreaFrame);
    layout->setContentsMargins(0, 0, 0, 0);
    BoxCanvas = new DesignCanvas(BoxLayouts::kDesignSize, BoxAreaFrame);
    BoxCanvas->setObjectName("BoxCanvas");
    BoxCanvas->setAttribute(Qt::WA_TransparentForMouseEvents, false);
    layout->addWidget(BoxCanvas);
    connect(BoxCanvas, &DesignCanvas::Rescaled, this, &MainPage::RescaleDrawnButtons);
    connect(BoxAreaFrame, &BoxArea::Pressed, this, [this] { OnBoxButtonClicked(kOverview); });
    return BoxAreaFrame;
}

QWidget* MainPage::BuildPanel() {
    auto* panel = new QWidget(this);
    panel->setObjectName("SidePanel");
    panel->setFixedWidth(330);
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(12);

    auto* brand = new QHBoxLayout;
    DecorImage = new QLabel(panel);
    DecorImage->setObjectName("DecorImage");
    DecorImage->setPixmap(PindeckLogo(40, devicePixelRatioF()));
    auto* title = new QLabel(tr("Pindeck"), panel);
    title->setObjectName("PageTitle");
    brand->addWidget(DecorImage);
    brand->addWidget(title, 1);
    layout->addLayout(brand);

    layout->addWidget(BuildProfileRow());
    layout->addWidget(BuildCommandRow());
    layout->addWidget(BuildControllerRow());

    BoxModelLabel = new QLabel(panel);
    BoxModelLabel->setObjectName("BoxModelLabel");
    BoxModelLabel->setProperty("secondary", true);
    layout->addWidget(BoxModelLabel);

    BindingHeader = new QLabel(panel);
    BindingHeader->setObjectName("BindingHeader");
    BindingHeader->setProperty("heading", true);
    BindingHeader->setWordWrap(true);
    layout->addWidget(BindingHeader);

    BindingList = new QListWidget(panel);
    BindingList->setObjectName("BindingList");
    BindingList->setAccessibleName(tr("Bindings"));
    BindingList->setSelectionMode(QAbstractItemView::NoSelection);
    BindingList->setWordWrap(true);
    layout->addWidget(BindingList, 1);
    return panel;
}

QWidget* MainPage::BuildProfileRow() {
    auto* row = new QWidget(this);
    auto* layout = new QVBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    auto* label = new QLabel(tr("&Profile"), row);
    ProfileChoice = new QComboBox(row);
    ProfileChoice->setObjectName("ProfileChoice");
    ProfileChoice->setAccessibleName(tr("Profile"));
    ProfileChoice->setPlaceholderText(tr("Choose a profile"));
    ProfileChoice->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    label->setBuddy(ProfileChoice);
    layout->addWidget(label);
    layout->addWidget(ProfileChoice);
    return row;
}

QWidget* MainPage::BuildCommandRow() {
    auto* row = new QWidget(this);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    NewProfileButton = MakeCommandButton("NewProfileButton", tr("New"), tr("New profile"),
                                         tr("Build a new profile"), row);
    EditProfileButton = MakeCommandButton("EditProfileButton", tr("Edit"), tr("Edit profile"),
                                          tr("Edit the chosen profile"), row);
    EditProfileButton->setIcon(MakeEditIcon(palette().color(QPalette::ButtonText)));
    DeleteProfileButton =
        MakeCommandButton("DeleteProfileButton", tr("Delete"), tr("Delete profile"),
                          tr("Delete the chosen profile"), row);
    for (QPushButton* button : {NewProfileButton, EditProfileButton, DeleteProfileButton}) {
        layout->addWidget(button);
    }
    return row;
}

QWidget* MainPage::BuildControllerRow() {
    auto* row = new QWidget(this);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* label = new QLabel(tr("Controller"), row);
    ControllerSwitch = new ToggleSwitch(row);
    ControllerSwitch->setObjectName("ControllerSwitch");
    ControllerSwitch->setAccessibleName(tr("Controller"));
    ControllerSwitch->SetOnOffText(tr("On"), tr("Off"));
    label->setBuddy(ControllerSwitch);
    layout->addWidget(label, 1);
    layout->addWidget(ControllerSwitch);
    return row;
}

void MainPage::BuildFirstTimeSetup() {
    FirstTimeDialog = new ContentDialog(this);
    FirstTimeDialog->setObjectName("FirstTimeDialog");
    FirstTimeDialog->SetTitle(tr("Choose your box"));
    auto* content = new QWidget;
    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* intro = new QLabel(
        tr("Which button box do you have? Pindeck sets up ready-made profiles for it."), content);
    intro->setWordWrap(true);
    layout->addWidget(intro);
    auto* group = new QButtonGroup(content);
    for (std::size_t model = 0; model < kModelNames.size(); ++model) {
        auto* choice = new QRadioButton(tr(kModelNames[model]), content);
        choice->setObjectName(QStringLiteral("BoxModelChoice%1").arg(model));
        choice->setAccessibleName(tr(kModelNames[model]));
        group->addButton(choice, static_cast<int>(model));
        layout->addWidget(choice);
        BoxModelChoices.push_back(choice);
    }
    BoxModelChoices.front()->setChecked(true);
    FirstTimeDialog->SetContent(content);
    FirstTimeDialog->SetPrimaryButtonText(tr("Continue"));

    FirstTimeTip = new TeachingTip(this);
    FirstTimeTip->setObjectName("FirstTimeTip");
    FirstTimeTip->SetTitle(tr("Choose a profile"));
    FirstTimeTip->SetSubtitle(
        tr("Your ready-made profiles are here. Pick one, then switch the controller on."));
    FirstTimeTip->setAccessibleName(FirstTimeTip->Title() + ". " + FirstTimeTip->Subtitle());
}

void MainPage::BuildDeleteAllTip() {
    DeleteAllTip = new TeachingTip(this);
    DeleteAllTip->setObjectName("DeleteAllTip");
    DeleteAllTip->SetTitle(tr("Delete all data?"));
    DeleteAllTip->SetSubtitle(
        tr("Every profile, button binding and setting is removed and "
           "Pindeck closes. This cannot be undone."));
    DeleteAllTip->SetActionButton(tr("Delete everything"));
    DeleteAllTip->setAccessibleName(DeleteAllTip->Title());
}

void MainPage::ConnectHandlers() {
    connect(ControllerSwitch, &QAbstractButton::toggled, this, &MainPage::OnControllerToggled);
    connect(ExplainMenuItem, &QAction::triggered, this, &MainPage::ShowExplainPage);
    connect(KeybindsMenuItem, &QAction::triggered, this, &MainPage::ShowKeybindsPage);
    connect(DeleteAllMenuItem, &QAction::triggered, this, [this] {
        // Pointed at the menu's title in the menu bar, where the command came from.
        auto* menuBar = findChild<QMenuBar*>("MainMenuBar");
        auto* anchor = menuBar->findChild<QWidget*>("MenuAnchor");
        anchor->setGeometry(menuBar->actionGeometry(menuBar->actions().front()));
        DeleteAllTip->SetTarget(anchor);
        DeleteAllTip->SetOpen(true);
    });
    connect(DeleteAllTip, &TeachingTip::ActionButtonClicked, this, &MainPage::DeleteAllData);
    connect(NewProfileButton, &QAbstractButton::clicked, this, &MainPage::CreateCustomProfile);
    connect(EditProfileButton, &QAbstractButton::clicked, this, &MainPage::EditActiveProfile);
    connect(DeleteProfileButton, &QAbstractButton::clicked, this, &MainPage::DeleteActiveProfile);
    connect(FirstTimeDialog, &ContentDialog::PrimaryButtonClicked, this,
            &MainPage::OnFirstTimeSetupConfirmed);
}

// ---- Loading ----

void MainPage::LoadSavedState() {
    const Runtime::LoadedState state = runtime_.LoadSavedState();
    if (state.profilesLoaded || runtime_.Profiles().ProfileCount() > 0) {
        // A profile file that failed part-way still lists what it loaded.
        FillProfileList();
    }
    if (!state.sessionLoaded) {
        return;
    }
    ProfileChoice->setCurrentIndex(ActiveProfilePosition());
}

void MainPage::FillProfileList() {
    // Appended in one go: a thousand profiles added one by one each make the list recompute.
    QStringList names;
    for (const Tambo::ProfilePtr& profile : runtime_.Profiles().Profiles()) {
        names << FromU16(profile->Name());
    }
    ProfileChoice->addItems(names);
}

int MainPage::ActiveProfilePosition() const {
    const Tambo::ProfilePtr active = runtime_.Profiles().ActiveProfile();
    const std::vector<Tambo::ProfilePtr> profiles = runtime_.Profiles().Profiles();
    for (std::size_t i = 0; i < profiles.size(); ++i) {
        if (profiles[i] == active) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// ---- Arrivals ----

void MainPage::OnNavigatedTo() {
    runtime_.SetDispatchPaused(false);
    if (!runtime_.ProfilesChanged()) {
        return;
    }
    ProfileChoice->clear();
    FillProfileList();
    // The selection this raises is ignored: ProfilesChanged is still set.
    ProfileChoice->setCurrentIndex(ActiveProfilePosition());
    ShowBindings(kOverview);
    BuildButtonLayout();
    runtime_.ProfilesChanged() = false;
    if (const Tambo::ProfilePtr active = runtime_.Profiles().ActiveProfile()) {
        ShowBoxModelLabel(active->BoxConfiguration(), true);
    } else {
        BoxModelLabel->clear();
    }
    SaveProfiles();
}

void MainPage::OnPageLoaded() {
    pageLoaded = true;
    if (const Tambo::ProfilePtr active = runtime_.Profiles().ActiveProfile()) {
        ShowBackground(active->BackgroundPath());
        ShowBindings(kOverview);
    } else {
        ShowBackground(DefaultBackgroundAddress());
        BuildButtonLayout();
    }
    if (runtime_.NeedsFirstTimeSetup()) {
        FirstTimeDialog->ShowAsync();
    }
}

void MainPage::ShowBackground(const std::u16string& address) {
    BoxCanvas->SetBackground(AssetPicture(address, DefaultBackgroundAddress()));
}

void MainPage::ShowBoxModelLabel(std::int32_t model, bool allModels) {
    // The selection handler names the models 0 to 4 ("14-Button" for 4) and Dex-14 as such; the
    // arrival after a save uses the model names throughout.
    if (!allModels && model == 4) {
        BoxModelLabel->setText(tr("14-Button"));
    } else if (Tambo::BoxModels::IsModelNumber(model)) {
        BoxModelLabel->setText(FromU16(Tambo::BoxModels::Label(model)));
    }
    BoxModelLabel->setAccessibleName(BoxModelLabel->text());
}

// ---- The profile choice ----

void MainPage::OnProfileSelectionChanged() {
    if (suppressProfileEvent) {
        suppressProfileEvent = false;
        return;
    }
    if (runtime_.ProfilesChanged() || ProfileChoice->currentIndex() < 0) {
        return;
    }
    const std::u16string name = ProfileChoice->currentText().toStdU16String();
    runtime_.Profiles().SelectProfile(name);
    const Tambo::ProfilePtr active = runtime_.Profiles().ActiveProfile();
    if (!active) {
        BoxModelLabel->clear();
    } else {
        if (pageLoaded) {
            ShowBackground(active->BackgroundPath());
        }
        ShowBoxModelLabel(active->BoxConfiguration(), false);
    }
    runtime_.Session().SetSelectedProfileName(name);
    SaveSession();
    if (active) {
        ShowBindings(kOverview);
    }
    BuildButtonLayout();
}

void MainPage::SelectActiveProfileEntry() {
    const int position = ActiveProfilePosition();
    if (position >= 0) {
        ProfileChoice->setCurrentIndex(position);
    }
}

void MainPage::WatchProfileSwitches() {
    profileSwitchWatcher_ = new QTimer(this);
    profileSwitchWatcher_->setInterval(kProfileSwitchWatchMs);
    connect(profileSwitchWatcher_, &QTimer::timeout, this, [this] {
        while (const std::optional<std::uint32_t> notice =
                   runtime_.Context()->notifications.TryPop()) {
            if (*notice == Tambo::NotificationQueue::kProfileChanged) {
                SelectActiveProfileEntry();
            }
        }
    });
    profileSwitchWatcher_->start();
}

// ---- The box and the binding panel ----

void MainPage::BuildButtonLayout() {
    for (QPushButton* button : drawnButtons) {
        BoxCanvas->Unplace(button);
        RetireWidget(button);
    }
    drawnButtons.clear();
    const Tambo::ProfilePtr active = runtime_.Profiles().ActiveProfile();
    buttonPicture_ = AssetPicture(active ? active->ButtonPath() : DefaultButtonAddress(),
                                  DefaultButtonAddress());
    const std::vector<QPointF>& positions =
        BoxLayouts::MainPagePositions(active ? active->BoxConfiguration() : 0);
    for (std::size_t n = 0; n < positions.size(); ++n) {
        auto* button = new BoxButton(static_cast<int>(n), QIcon(buttonPicture_), BoxCanvas);
        connect(button, &QPushButton::clicked, this,
                [this, n] { OnBoxButtonClicked(static_cast<int>(n)); });
        BoxCanvas->Place(button, QRectF(positions[n], QSizeF(kButtonSize, kButtonSize)));
        drawnButtons.push_back(button);
    }
    RescaleDrawnButtons(BoxCanvas->Scale());
    UpdateTabOrder();
}

void MainPage::UpdateTabOrder() {
    // Left to right as the page reads: the drawn box, then the panel beside it.
    std::vector<QWidget*> chain(drawnButtons.begin(), drawnButtons.end());
    for (QWidget* widget :
         std::initializer_list<QWidget*>{ProfileChoice, NewProfileButton, EditProfileButton,
                                         DeleteProfileButton, ControllerSwitch, BindingList}) {
        chain.push_back(widget);
    }
    SetTabChain(chain);
}

void MainPage::RescaleDrawnButtons(double scale) {
    const int side = static_cast<int>(kButtonSize * scale);
    for (QPushButton* button : drawnButtons) {
        button->setIconSize(QSize(side, side));
    }
}

void MainPage::OnBoxButtonClicked(int button) {
    ShowBindings(button);
}

void MainPage::ShowBindings(int button) {
    const Tambo::ProfilePtr active = runtime_.Profiles().ActiveProfile();
    if (!active) {
        return;  // the panel keeps what it showed
    }
    BindingList->clear();
    const std::vector<Tambo::SequencePtr> sequences = active->Sequences();
    QStringList lines;
    if (button == kOverview) {
        BindingHeader->setText(tr("Binding Overview"));
        for (std::size_t i = 0; i < sequences.size(); ++i) {
            const QString number = QString::number(i + 1);
            lines << (sequences[i] ? "Button " + number + " <-> " + FromU16(sequences[i]->name)
                                   : "Button " + number + " <-> NO ACTION ");
        }
    } else if (button >= 0 && static_cast<std::size_t>(button) < sequences.size() &&
               sequences[button]) {
        BindingHeader->setText(FromU16(sequences[button]->name));
        for (const Tambo::CommandPtr& command : sequences[button]->commands) {
            lines << FromU16(command->GetDescription());
        }
    } else {
        BindingHeader->setText(tr("No Action Assigned"));
    }
    BindingHeader->setAccessibleName(BindingHeader->text());
    for (const QString& line : lines) {
        auto* item = new QListWidgetItem(line, BindingList);
        item->setForeground(Qt::white);
    }
}

// ---- The controller switch ----

void MainPage::OnControllerToggled() {
    if (suppressToggleOff || suppressToggleOn) {
        return;
    }
    if (ControllerSwitch->isChecked()) {
        const Runtime::SwitchOutcome outcome = runtime_.SwitchControllerOn();
        if (outcome != Runtime::SwitchOutcome::kAlreadyOn) {
            // Switching from code re-enters this handler; the already-on answer or the off
            // branch makes that harmless.
            ControllerSwitch->setChecked(outcome == Runtime::SwitchOutcome::kOn);
        }
        return;
    }
    runtime_.SwitchControllerOff();
}

void MainPage::SetSwitch(bool on, bool& suppressFlag) {
    suppressFlag = true;
    ControllerSwitch->setChecked(on);
    suppressFlag = false;
}

void MainPage::ShowControllerLost() {
    // Shown without stopping polling, so that the box is picked up again when it comes back.
    SetSwitch(false, suppressToggleOff);
}

void MainPage::ShowControllerBack() {
    SetSwitch(true, suppressToggleOn);
}

// ---- First-time setup ----

std::int32_t MainPage::CheckedBoxModel() const {
    for (std::int32_t model = 1; model < static_cast<std::int32_t>(BoxModelChoices.size());
         ++model) {
        if (BoxModelChoices[model]->isChecked()) {
            return model;
        }
    }
    return 0;
}

void MainPage::OnFirstTimeSetupConfirmed() {
    runtime_.CompleteFirstTimeSetup(CheckedBoxModel());
    ProfileChoice->clear();
    FillProfileList();
    ShowBindings(kOverview);
    BuildButtonLayout();
    SaveProfiles();
    FirstTimeTip->SetTarget(ProfileChoice);
    FirstTimeTip->SetOpen(true);
    QTimer::singleShot(kFirstTimeTipMs, FirstTimeTip,
                       [tip = FirstTimeTip] { tip->SetOpen(false); });
}

// ---- Profile commands ----

void MainPage::CreateCustomProfile() {
    if (runtime_.Profiles().ActiveProfile()) {
        const std::int32_t box =
            runtime_.Settings().ReadInt32(Tambo::SettingsKeys::kDefaultBoxConfiguration);
        runtime_.Profiles().BeginNewProfile(box);
    }
    Frame()->Navigate(PageNames::kProfileBuilderPage, Transition::DrillIn);
}

void MainPage::EditActiveProfile() {
    if (!runtime_.Profiles().ActiveProfile()) {
        return;
    }
    runtime_.Profiles().BeginEditActive();
    Frame()->Navigate(PageNames::kProfileBuilderPage, Transition::DrillIn);
}

void MainPage::DeleteActiveProfile() {
    // Clearing the list raises a selection change only when an entry was selected; only then is
    // there an event to swallow (a flag left set would swallow the user's next choice).
    suppressProfileEvent = ProfileChoice->currentIndex() >= 0;
    ProfileChoice->clear();
    if (const Tambo::ProfilePtr active = runtime_.Profiles().ActiveProfile()) {
        runtime_.Profiles().RemoveProfile(active->Name());
    }
    FillProfileList();
    BindingList->clear();
    OpenNoticeFor(DeletedNotice, kDeletedNoticeMs);
    SaveProfiles();
}

// ---- Other pages ----

void MainPage::ShowExplainPage() {
    Frame()->Navigate(PageNames::kExplainPage, Transition::DrillIn);
}

void MainPage::ShowKeybindsPage() {
    runtime_.SetDispatchPaused(true);
    Frame()->Navigate(PageNames::kKeybindsPage, Transition::DrillIn);
}

// ---- Saving, notices, deleting everything ----

void MainPage::SaveProfiles() {
    runtime_.SaveProfiles([context = uiContext, this](const Runtime::SaveOutcome& outcome) {
        context.Post([this, outcome] {
            if (outcome.saved) {
                OpenNoticeFor(SavedNotice, kSavedNoticeMs);
            } else {
                ShowProblem(tr("Your profiles could not be saved: %1")
                                .arg(QString::fromStdString(outcome.error)));
            }
        });
    });
}

void MainPage::SaveSession() {
    runtime_.SaveSession();
}

void MainPage::OpenNoticeFor(InfoBar* notice, int closeAfterMs) {
    if (!notice) {
        return;
    }
    notice->SetOpen(true);
    QTimer::singleShot(closeAfterMs, notice, [notice] { notice->SetOpen(false); });
}

void MainPage::ShowProblem(const QString& text) {
    ProblemNotice->SetMessage(text);
    ProblemNotice->setAccessibleName(text);
    ProblemNotice->SetOpen(true);
}

void MainPage::DeleteAllData() {
    DeleteAllTip->SetOpen(false);
    const std::vector<std::string> failures = runtime_.DeleteAllData();
    if (failures.empty()) {
        window()->close();
        return;
    }
    // Say which files stayed before the program ends.
    auto* report = new ContentDialog(this);
    report->setObjectName("DeleteFailedDialog");
    report->SetTitle(tr("Some data could not be deleted"));
    QStringList lines;
    for (const std::string& failure : failures) {
        lines << QString::fromStdString(failure);
    }
    auto* text = new QLabel(lines.join('\n'));
    text->setWordWrap(true);
    report->SetContent(text);
    report->SetPrimaryButtonText(tr("Close Pindeck"));
    connect(report, &QDialog::finished, this, [this] { window()->close(); });
    report->ShowAsync();
}

}  // namespace Pindeck
