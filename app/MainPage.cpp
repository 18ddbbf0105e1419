#include "MainPage.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>
#include <set>
#include <variant>

#include "BindingOverview.h"
#include "BoxArea.h"
#include "BoxChoiceDialog.h"
#include "DeleteFailedDialog.h"
#include "MainMenu.h"
#include "MainPanel.h"
#include "MainTips.h"
#include "ProfileFileCommands.h"
#include "ProgramEventTexts.h"
#include "boxview/AssetPicture.h"
#include "boxview/BoxButton.h"
#include "boxview/BoxLayouts.h"
#include "boxview/DrawnBox.h"
#include "profiles/SettingsDocument.h"
#include "runtime/Overloaded.h"
#include "runtime/Runtime.h"
#include "ui/NoticeArea.h"
#include "ui/PageNames.h"
#include "ui/RootFrame.h"
#include "ui/TabChain.h"
#include "ui/TeachingTip.h"
#include "ui/ToggleSwitch.h"

namespace Pindeck {
namespace {

constexpr int kSavedNoticeMs = 3000;
constexpr int kDeletedNoticeMs = 3000;
constexpr int kFirstTimeTipMs = 8000;
constexpr int kTransferNoticeMs = 5000;

}  // namespace

MainPage::MainPage(Runtime& runtime) : runtime_(runtime), state_(runtime.State()), uiContext(this) {
    setObjectName("MainPage");
    BuildLayout();
    // Told on whichever thread made the change; shown on the UI thread, at once when the change
    // was made there (the user's own choice shows before the handler returns).
    stateEvents_.emplace(state_.Observe([context = uiContext, this](const ProgramEvent& event) {
        context.Run([this, event] { OnProgramEvent(event); });
    }));
    // Filling the list selects nothing by itself: ProfileChoice has placeholder text, and Qt
    // selects the first entry added to an empty combo box only without one.
    connect(ProfileChoice, &QComboBox::currentIndexChanged, this,
            &MainPage::OnProfileSelectionChanged);
    ShowProgramState();
    ConnectHandlers();
}

MainPage::~MainPage() = default;

// ---- Layout ----

void MainPage::BuildLayout() {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* menu = new MainMenu(this);
    ExplainMenuItem = menu->ExplainMenuItem;
    KeybindsMenuItem = menu->KeybindsMenuItem;
    DeleteAllMenuItem = menu->DeleteAllMenuItem;
    PreferencesMenuItem = menu->PreferencesMenuItem;
    layout->setMenuBar(menu);
    auto* body = new QHBoxLayout;
    body->setContentsMargins(12, 8, 12, 12);
    body->setSpacing(16);
    // Notices slide in above the box, so the panel beside it keeps its height for the bindings;
    // each is made when first needed (most runs show none).
    auto* boxColumn = new QVBoxLayout;
    boxColumn->setContentsMargins(0, 0, 0, 0);
    boxColumn->setSpacing(6);
    notices_ = new NoticeArea(this);
    notices_->setObjectName("Notices");
    boxColumn->addWidget(notices_);
    BoxAreaFrame = new BoxArea(this);
    BoxCanvas = BoxAreaFrame->Canvas();
    connect(BoxCanvas, &DrawnBox::ButtonClicked, this, &MainPage::OnBoxButtonClicked);
    connect(BoxAreaFrame, &BoxArea::Pressed, this, [this] { OnBoxButtonClicked(kOverview); });
    boxColumn->addWidget(BoxAreaFrame, 1);
    body->addLayout(boxColumn, 1);
    panel_ = new MainPanel(this);
    DecorImage = panel_->DecorImage;
    ProfileChoice = panel_->ProfileChoice;
    NewProfileButton = panel_->NewProfileButton;
    EditProfileButton = panel_->EditProfileButton;
    DeleteProfileButton = panel_->DeleteProfileButton;
    ControllerSwitch = panel_->ControllerSwitch;
    BoxModelLabel = panel_->BoxModelLabel;
    BindingHeader = panel_->BindingHeader;
    BindingList = panel_->BindingList;
    body->addWidget(panel_, 0);
    layout->addLayout(body, 1);
}

void MainPage::ConnectHandlers() {
    connect(ControllerSwitch, &QAbstractButton::toggled, this, &MainPage::OnControllerToggled);
    connect(ExplainMenuItem, &QAction::triggered, this, &MainPage::ShowExplainPage);
    connect(KeybindsMenuItem, &QAction::triggered, this, &MainPage::ShowKeybindsPage);
    connect(PreferencesMenuItem, &QAction::triggered, this,
            [this] { Frame()->Navigate(PageNames::kPreferencesPage, Transition::DrillIn); });
    connect(DeleteAllMenuItem, &QAction::triggered, this, [this] {
        if (!DeleteAllTip) {
            DeleteAllTip = MainTips::MakeDeleteAllTip(this);
            connect(DeleteAllTip, &TeachingTip::ActionButtonClicked, this,
                    &MainPage::DeleteAllData);
        }
        // Pointed at the menu's title in the menu bar, where the command came from.
        MainTips::OpenAt(DeleteAllTip, findChild<MainMenu*>("MainMenuBar")->TitleAnchor());
    });
    connect(NewProfileButton, &QAbstractButton::clicked, this, &MainPage::CreateCustomProfile);
    connect(EditProfileButton, &QAbstractButton::clicked, this, &MainPage::EditActiveProfile);
    connect(DeleteProfileButton, &QAbstractButton::clicked, this, &MainPage::DeleteActiveProfile);
    auto* menu = findChild<MainMenu*>("MainMenuBar");
    connect(menu->RulesMenuItem, &QAction::triggered, this,
            [this] { Frame()->Navigate(PageNames::kRulesPage, Transition::DrillIn); });
    ConnectProfileFiles(menu);
}

void MainPage::ConnectProfileFiles(MainMenu* menu) {
    profileFiles_ =
        new ProfileFileCommands(runtime_.Profiles(), ProfileFileChooser::FileDialogs(), this);
    connect(menu->ExportMenuItem, &QAction::triggered, profileFiles_, &ProfileFileCommands::Export);
    connect(menu->ImportMenuItem, &QAction::triggered, profileFiles_, &ProfileFileCommands::Import);
    connect(profileFiles_, &ProfileFileCommands::ProfilesImported, this,
            [this](const std::vector<std::u16string>& names) {
                state_.ProfilesAdded(names);  // the list, the tray and every observer follow
            });
    connect(profileFiles_, &ProfileFileCommands::Reported, this, &MainPage::ShowReport);
}

// ---- What the program state tells ----

void MainPage::OnProgramEvent(const ProgramEvent& event) {
    std::visit(
        Overloaded{
            [this](const ActiveProfileChanged&) { ShowActiveProfile(); },
            [this](const ControllerChanged& changed) { ShowController(changed.state); },
            [this](const BoxChosen&) { ShowBoxName(); },
            [this](const ProfilesChanged& changed) { ShowProfiles(changed.change); },
            [this](const ProfilesSaved& saved) { ShowSaved(saved); },
            [this](const storage::FileProblem& problem) { ShowProblem(FileProblemText(problem)); },
            [this](const RuleProfileMissing& missing) {
                ShowProblem(RuleProfileMissingText(missing));
            },
            [this](const InputBlockedByProgram& blocked) {
                ShowProblem(InputBlockedText(blocked));
            },
            [this](const WindowInFrontUnreachable& reach) {
                if (reach.unreachable) {
                    ShowProblem(WindowInFrontUnreachableText());
                }
            },
            [this](const NothingPlayed& nothing) { ShowProblem(NothingPlayedText(nothing)); },
        },
        event);
}

void MainPage::ShowActiveProfile() {
    const Tambo::ProfilePtr active = runtime_.Profiles().ActiveProfile();
    if (!active) {
        // No profile chosen: the panel empties; the drawn box, its picture and the model's name
        // stay as they were.
        shownProfile_.clear();
        ProfileChoice->setCurrentIndex(-1);
        BindingList->clear();
        return;
    }
    SelectActiveProfileEntry();
    if (pageLoaded) {
        ShowBackground(active->BackgroundPath());
    }
    panel_->ShowBoxModel(active->BoxConfiguration(), false);
    ShowBindings(kOverview);
    BuildButtonLayout();
}

void MainPage::ShowController(ControllerState state) {
    shownController_ = state;
    ControllerSwitch->setChecked(state == ControllerState::kOn);
    ShowBoxName();
}

void MainPage::ShowBoxName() {
    const QString name = BoxNameText(state_.ListBoxes());
    panel_->BoxNameLabel->setText(name);
    panel_->BoxNameLabel->setAccessibleName(name);
}

void MainPage::ShowProfiles(ProfilesChanged::Change change) {
    using Change = ProfilesChanged::Change;
    if (change == Change::kAllRemoved) {
        ProfileChoice->clear();
        return;
    }
    RefillProfileList();
    if (change != Change::kAdded && change != Change::kEdited) {
        return;
    }
    // The profile builder saved: the active profile may be the one it changed.
    ShowBindings(kOverview);
    BuildButtonLayout();
    if (const Tambo::ProfilePtr active = runtime_.Profiles().ActiveProfile()) {
        panel_->ShowBoxModel(active->BoxConfiguration(), true);
    } else {
        BoxModelLabel->clear();
    }
}

void MainPage::ShowSaved(const ProfilesSaved& saved) {
    if (saved.saved) {
        notices_->Flash(SavedNotice, "SavedNotice", Severity::Success,
                        tr("Your profiles were saved."), kSavedNoticeMs);
    } else {
        ShowProblem(
            tr("Your profiles could not be saved: %1").arg(QString::fromStdString(saved.error)));
    }
}

// ---- What the page shows when it is made ----

void MainPage::ShowProgramState() {
    // The program state was loaded before the page was made: the page shows it as it is now,
    // and from then on as the state tells its changes.
    RefillProfileList();
    ShowActiveProfile();
    ShowBindings(kOverview);
    BuildButtonLayout();
    ShowController(state_.Controller());
    for (const storage::FileProblem& problem : state_.FileProblems()) {
        ShowProblem(FileProblemText(problem));
    }
}

void MainPage::FillProfileList() {
    MainPanel::FillProfileChoice(ProfileChoice, runtime_.Profiles());
}

void MainPage::RefillProfileList() {
    ProfileChoice->clear();
    FillProfileList();
    SelectActiveProfileEntry();
}

// ---- Arrivals ----

void MainPage::OnNavigatedTo() {
    runtime_.SetDispatchPaused(false);
    ShowBoxName();  // a controller plugged in or out meanwhile
    // Every page that edits profiles or bindings comes back here.
    state_.SetEditingProfiles(false);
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
        if (!FirstTimeDialog) {
            FirstTimeDialog = new BoxChoiceDialog(this);
            BoxModelChoices = FirstTimeDialog->Choices();
            connect(FirstTimeDialog, &ContentDialog::PrimaryButtonClicked, this,
                    &MainPage::OnFirstTimeSetupConfirmed);
        }
        FirstTimeDialog->ShowAsync();
    }
}

void MainPage::ShowBackground(const std::u16string& address) {
    BoxCanvas->SetBackground(AssetPicture(address, DefaultBackgroundAddress()));
}

// ---- The profile choice ----

void MainPage::OnProfileSelectionChanged() {
    const std::u16string name = ProfileChoice->currentText().toStdU16String();
    // No entry, or the entry of the profile the page shows already: nothing was asked for.
    if (ProfileChoice->currentIndex() < 0 || name == shownProfile_) {
        return;
    }
    state_.SelectProfile(name, ChangeSource::kUser);
}

void MainPage::SelectActiveProfileEntry() {
    const int position = runtime_.Profiles().ActivePosition();
    if (position >= 0) {
        shownProfile_ = runtime_.Profiles().Profiles()[static_cast<std::size_t>(position)]->Name();
        ProfileChoice->setCurrentIndex(position);
    }
}

// ---- The box and the binding panel ----

void MainPage::BuildButtonLayout() {
    const Tambo::ProfilePtr active = runtime_.Profiles().ActiveProfile();
    const QIcon picture(AssetPicture(active ? active->ButtonPath() : DefaultButtonAddress(),
                                     DefaultButtonAddress()));
    BoxCanvas->ShowButtons(BoxLayouts::MainPagePositions(active ? active->BoxConfiguration() : 0),
                           picture);
    std::set<int> holdSlots;
    if (active) {
        for (const auto& [slot, hold] : active->HoldSequences()) {
            holdSlots.insert(slot);
        }
    }
    BoxCanvas->MarkHoldActions(holdSlots);
    UpdateTabOrder();
}

void MainPage::UpdateTabOrder() {
    // Left to right as the page reads: the drawn box, then the panel beside it.
    const auto& drawn = BoxCanvas->Buttons();
    std::vector<QWidget*> chain(drawn.begin(), drawn.end());
    for (QWidget* widget :
         std::initializer_list<QWidget*>{ProfileChoice, NewProfileButton, EditProfileButton,
                                         DeleteProfileButton, ControllerSwitch, BindingList}) {
        chain.push_back(widget);
    }
    SetTabChain(chain);
}

void MainPage::OnBoxButtonClicked(int button) {
    ShowBindings(button);
}

void MainPage::ShowBindings(int button) {
    const Tambo::ProfilePtr active = runtime_.Profiles().ActiveProfile();
    if (!active) {
        return;  // the panel keeps what it showed
    }
    const BindingOverview shown =
        BindingOverview::Of(active->Sequences(), button, active->HoldSequences());
    BindingHeader->setText(shown.header);
    BindingHeader->setAccessibleName(shown.header);
    BindingList->clear();
    for (const QString& line : shown.lines) {
        auto* item = new QListWidgetItem(line, BindingList);
        item->setForeground(Qt::white);
    }
}

// ---- The controller switch ----

void MainPage::OnControllerToggled() {
    const bool on = ControllerSwitch->isChecked();
    // The switch showing the controller's state is not a request.
    if (on == (shownController_ == ControllerState::kOn)) {
        return;
    }
    if (!on) {
        state_.SwitchControllerOff(ChangeSource::kUser);
        return;
    }
    if (state_.SwitchControllerOn(ChangeSource::kUser) == ProgramState::SwitchOutcome::kAlreadyOn) {
        // The box is connected but unplugged: the switch stays on, and picks it up when it is back.
        shownController_ = ControllerState::kOn;
    }
}

// ---- First-time setup ----

void MainPage::OnFirstTimeSetupConfirmed() {
    state_.CompleteFirstTimeSetup(FirstTimeDialog->CheckedBoxModel());
    ShowBindings(kOverview);
    BuildButtonLayout();
    if (!FirstTimeTip) {
        FirstTimeTip = MainTips::MakeFirstTimeTip(this);
    }
    MainTips::OpenAt(FirstTimeTip, ProfileChoice, kFirstTimeTipMs);
}

// ---- Profile commands ----

void MainPage::CreateCustomProfile() {
    if (runtime_.Profiles().ActiveProfile()) {
        const std::int32_t box =
            runtime_.Settings().ReadInt32(Tambo::SettingsKeys::kDefaultBoxConfiguration);
        runtime_.Profiles().BeginNewProfile(box);
    }
    state_.SetEditingProfiles(true);
    Frame()->Navigate(PageNames::kProfileBuilderPage, Transition::DrillIn);
}

void MainPage::EditActiveProfile() {
    if (!runtime_.Profiles().ActiveProfile()) {
        return;
    }
    runtime_.Profiles().BeginEditActive();
    state_.SetEditingProfiles(true);
    Frame()->Navigate(PageNames::kProfileBuilderPage, Transition::DrillIn);
}

void MainPage::DeleteActiveProfile() {
    if (const Tambo::ProfilePtr active = runtime_.Profiles().ActiveProfile()) {
        state_.DeleteProfile(active->Name());
    } else {
        // Nothing to delete; the list is refilled and saved as a deletion would.
        ProfileChoice->clear();
        FillProfileList();
        BindingList->clear();
        state_.SaveProfiles();
    }
    notices_->Flash(DeletedNotice, "DeletedNotice", Severity::Informational,
                    tr("The profile was deleted."), kDeletedNoticeMs);
}

// ---- Other pages ----

void MainPage::ShowExplainPage() {
    Frame()->Navigate(PageNames::kExplainPage, Transition::DrillIn);
}

void MainPage::ShowKeybindsPage() {
    runtime_.SetDispatchPaused(true);
    state_.SetEditingProfiles(true);
    Frame()->Navigate(PageNames::kKeybindsPage, Transition::DrillIn);
}

// ---- Saving, notices, deleting everything ----

void MainPage::ShowReport(Severity severity, const QString& text) {
    if (severity == Severity::Warning || severity == Severity::Error) {
        ShowProblem(text);
        return;
    }
    notices_->Flash(TransferNotice, "TransferNotice", severity, text, kTransferNoticeMs);
}

void MainPage::ShowProblem(const QString& text) {
    notices_->Notice(ProblemNotice, "ProblemNotice", Severity::Warning, text)->SetOpen(true);
}

void MainPage::DeleteAllData() {
    if (DeleteAllTip) {
        DeleteAllTip->SetOpen(false);
    }
    const std::vector<std::string> failures = runtime_.DeleteAllData();
    if (failures.empty()) {
        window()->close();
        return;
    }
    // Say which files stayed before the program ends.
    auto* report = new DeleteFailedDialog(failures, this);
    connect(report, &QDialog::finished, this, [this] { window()->close(); });
    report->ShowAsync();
}

}  // namespace Pindeck
