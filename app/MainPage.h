#pragma once

#include <QPixmap>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/ControllerEvent.h"
#include "runtime/ProgramState.h"
#include "ui/InfoBar.h"
#include "ui/Page.h"
#include "ui/UiContext.h"

class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;
class QVBoxLayout;

namespace Pindeck {

class MainPanel;

class BoxArea;
class BoxChoiceDialog;
class DrawnBox;
class MainMenu;
class NoticeArea;
class ProfileFileCommands;
class Runtime;
class TeachingTip;
class ToggleSwitch;

// The home screen, created once and kept for the whole run: the drawn box with the active
// profile's pictures, the profile choice, the controller switch, the binding panel, first-time
// setup, and the commands to create, edit and delete profiles, open the other pages and delete
// all data. The program's start-up is done before it is made (App): it shows the state as it is.
//
// The page shows the program state (Runtime::State()) and asks it for every change; what the
// state tells it, whoever made the change (the page, the box, the tray), it shows the same way.
class MainPage final : public Page {
    Q_OBJECT

public:
    // The box slot that selects the binding overview instead of one button.
    static constexpr int kOverview = Tambo::UI_Button::kNoSlot;

    explicit MainPage(Runtime& runtime);
    ~MainPage() override;

    void OnNavigatedTo() override;
    // The page's Loaded event.
    void OnLoaded() override { OnPageLoaded(); }

private:
    // Construction.
    void BuildLayout();
    void ConnectHandlers();

    // What the program state tells, on the UI thread.
    void OnProgramEvent(const ProgramEvent& event);
    void ShowActiveProfile();
    void ShowController(ControllerState state);
    void ShowBoxName();
    void ShowProfiles(ProfilesChanged::Change change);
    void ShowSaved(const ProfilesSaved& saved);
    void ShowProgramState();

    // The page's operations.
    void FillProfileList();
    void RefillProfileList();
    void ShowBindings(int button);
    void BuildButtonLayout();
    void SelectActiveProfileEntry();
    void OnPageLoaded();
    void OnProfileSelectionChanged();
    void OnControllerToggled();
    void OnBoxButtonClicked(int button);
    void OnFirstTimeSetupConfirmed();
    void CreateCustomProfile();
    void EditActiveProfile();
    void DeleteActiveProfile();
    void ShowExplainPage();
    void ShowKeybindsPage();
    void DeleteAllData();
    void ConnectProfileFiles(MainMenu* menu);
    void ShowReport(Severity severity, const QString& text);

    // Helpers.
    void ShowBackground(const std::u16string& address);
    void ShowProblem(const QString& text);
    void UpdateTabOrder();

    Runtime& runtime_;
    ProgramState& state_;

    // Named elements.
    DrawnBox* BoxCanvas = nullptr;
    QLabel* DecorImage = nullptr;
    InfoBar* SavedNotice = nullptr;
    InfoBar* DeletedNotice = nullptr;
    QLabel* BoxModelLabel = nullptr;
    MainPanel* panel_ = nullptr;  // the column beside the box
    BoxArea* BoxAreaFrame = nullptr;
    ToggleSwitch* ControllerSwitch = nullptr;
    TeachingTip* DeleteAllTip = nullptr;
    BoxChoiceDialog* FirstTimeDialog = nullptr;
    TeachingTip* FirstTimeTip = nullptr;
    std::vector<QRadioButton*> BoxModelChoices;
    QListWidget* BindingList = nullptr;
    QLabel* BindingHeader = nullptr;
    QComboBox* ProfileChoice = nullptr;
    QAction* ExplainMenuItem = nullptr;
    QAction* KeybindsMenuItem = nullptr;
    QAction* DeleteAllMenuItem = nullptr;
    QAction* PreferencesMenuItem = nullptr;
    QPushButton* NewProfileButton = nullptr;
    QPushButton* EditProfileButton = nullptr;
    QPushButton* DeleteProfileButton = nullptr;
    // Data files that could not be read or written.
    InfoBar* ProblemNotice = nullptr;
    // A profile export or import that went well.
    InfoBar* TransferNotice = nullptr;

    // Page fields.
    UiContext uiContext;
    bool pageLoaded = false;
    // What the page shows of the program state: the profile chosen in the list and the state the
    // controller switch stands for. A change of the list or the switch that agrees with them is
    // the page showing the state, not a request of the user's.
    std::u16string shownProfile_;
    ControllerState shownController_ = ControllerState::kOff;
    NoticeArea* notices_ = nullptr;
    ProfileFileCommands* profileFiles_ = nullptr;
    std::optional<ProgramState::Subscription> stateEvents_;
};

}  // namespace Pindeck
