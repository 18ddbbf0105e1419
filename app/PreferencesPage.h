#pragma once

#include "ui/Page.h"
#include "ui/PageNames.h"

#include <vector>

#include "runtime/BoxChoice.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QSpinBox;

namespace Pindeck {

class Autostart;
class InfoBar;
class Preferences;
class ProgramState;
enum class Preference;

// Whether the desktop shows tray icons, as QSystemTrayIcon finds it (or as a test says).
enum class TrayAvailability { Available, Unavailable };
TrayAvailability SystemTrayAvailability();

// How Pindeck runs: four check boxes, the controller that is the button box, and a way back to the
// main page. Each change is saved at once: the preferences into preferences.json, "Start with the
// computer" as the desktop's own autostart entry, which the box always shows as it is. A change
// that cannot be saved is told in a warning at the top of the page. Without a tray, the tray box
// is disabled and says why. The button box is chosen through the program state, which applies
// the choice at once.
class PreferencesPage final : public Page {
    Q_OBJECT

public:
    // The type name the page registry knows it by.
    static constexpr const char* kPageName = PageNames::kPreferencesPage;

    // All three must outlive the page.
    PreferencesPage(ProgramState& state, Preferences& preferences, Autostart& autostart,
                    TrayAvailability tray = SystemTrayAvailability());

    QPushButton* BackButton;
    QCheckBox* ControllerAtStartBox;
    QCheckBox* StartWithComputerBox;
    QCheckBox* KeepInTrayBox;
    QCheckBox* NotifyProfileBox;
    // "Automatic", then each controller plugged in, then the chosen one when it is not.
    QComboBox* ButtonBoxChoice;
    // How long a button is held before its hold action plays, in milliseconds.
    QSpinBox* HoldTimeBox;
    InfoBar* ProblemNotice;

private:
    QCheckBox* MakeBox(const char* name, const QString& text);
    QLabel* MakeHint(const QString& text);
    void BindPreference(QCheckBox* box, Preference preference);
    void OnStartWithComputerToggled(bool checked);
    QLabel* FieldLabel(const QString& text, QWidget* field);
    QWidget* MakeButtonBoxField();
    QWidget* MakeHoldTimeField();
    void FillButtonBoxChoice();
    void OnButtonBoxChosen(int entry);
    void ShowProblem(const QString& message);

    ProgramState& state_;
    Preferences& preferences_;
    Autostart& autostart_;
    // What each entry of ButtonBoxChoice after "Automatic" stands for.
    std::vector<BoxChoice> boxEntries_;
};

}  // namespace Pindeck
