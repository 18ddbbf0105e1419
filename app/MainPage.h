#pragma once

#include <QPointer>
#include <cstdint>
#include <vector>

#include "ui/Page.h"
#include "ui/UiContext.h"

class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTimer;

namespace Pindeck {

class BoxArea;
class ContentDialog;
class DesignCanvas;
class InfoBar;
class MessageBoard;
class Runtime;
class TeachingTip;
class ToggleSwitch;

// The home screen, created once and kept for the whole run: the drawn box with the active
// profile's pictures, the profile choice, the controller switch, the binding panel, first-time
// setup, and the commands to create, edit and delete profiles, open the other pages and delete
// all data. Creating it finishes the program's start-up: it loads the saved state and starts the
// dispatcher and the watcher of profile switches made from the box.
class MainPage final : public Page {
    Q_OBJECT

public:
    // The box slot that selects the binding overview instead of one button.
    static constexpr int kOverview = 16;

    MainPage(Runtime& runtime, MessageBoard& messages);
    ~MainPage() override;

    void OnNavigatedTo() override;
    // The page's Loaded event.
    void OnLoaded() override { OnPageLoaded(); }

private:
    // Construction.
    void BuildLayout();
    QWidget* BuildBoxSide();
    QWidget* BuildPanel();
    QWidget* BuildProfileRow();
    QWidget* BuildCommandRow();
    QWidget* BuildControllerRow();
    void BuildMenuBar();
    void BuildNotices();
    void BuildFirstTimeSetup();
    void BuildDeleteAllTip();
    void ConnectHandlers();

    // The page's operations.
    void LoadSavedState();
    void FillProfileList();
    void ShowBindings(int button);
    void BuildButtonLayout();
    void SaveProfiles();
    void SaveSession();
    void WatchProfileSwitches();
    void SelectActiveProfileEntry();
    void OnPageLoaded();
    void OnProfileSelectionChanged();
    void OnControllerToggled();
    void OnBoxButtonClicked(int button);
    void ShowControllerLost();
    void ShowControllerBack();
    void OnFirstTimeSetupConfirmed();
    void CreateCustomProfile();
    void EditActiveProfile();
    void DeleteActiveProfile();
    void ShowExplainPage();
    void ShowKeybindsPage();
    void DeleteAllData();

    // Helpers.
    void ShowBackground(const std::u16string& address);
    void ShowBoxModelLabel(std::int32_t model, bool allModels);
    void SetSwitch(bool on, bool& suppressFlag);
    void OpenNoticeFor(InfoBar* notice, int closeAfterMs);
    void ShowProblem(const QString& text);
    void RescaleDrawnButtons(double scale);
    void UpdateTabOrder();
    std::int32_t CheckedBoxModel() const;
    int ActiveProfilePosition() const;

    Runtime& runtime_;
    MessageBoard& messages_;

    // Named elements.
    DesignCanvas* BoxCanvas = nullptr;
    QLabel* DecorImage = nullptr;
    InfoBar* SavedNotice = nullptr;
    InfoBar* DeletedNotice = nullptr;
    QLabel* BoxModelLabel = nullptr;
    BoxArea* BoxAreaFrame = nullptr;
    ToggleSwitch* ControllerSwitch = nullptr;
    TeachingTip* DeleteAllTip = nullptr;
    ContentDialog* FirstTimeDialog = nullptr;
    TeachingTip* FirstTimeTip = nullptr;
    std::vector<QRadioButton*> BoxModelChoices;
    QListWidget* BindingList = nullptr;
    QLabel* BindingHeader = nullptr;
    QComboBox* ProfileChoice = nullptr;
    QAction* ExplainMenuItem = nullptr;
    QAction* KeybindsMenuItem = nullptr;
    QAction* DeleteAllMenuItem = nullptr;
    QPushButton* NewProfileButton = nullptr;
    QPushButton* EditProfileButton = nullptr;
    QPushButton* DeleteProfileButton = nullptr;
    // Data files that could not be read or written: what the readers and writers said.
    InfoBar* ProblemNotice = nullptr;

    // Page fields.
    bool suppressToggleOff = false;
    bool suppressToggleOn = false;
    bool suppressProfileEvent = false;
    UiContext uiContext;
    bool pageLoaded = false;
    std::vector<QPushButton*> drawnButtons;
    QPixmap buttonPicture_;
    QTimer* profileSwitchWatcher_ = nullptr;
};

}  // namespace Pindeck
