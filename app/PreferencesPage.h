#pragma once

#include "ui/Page.h"
#include "ui/PageNames.h"

class QCheckBox;
class QLabel;
class QPushButton;

namespace Pindeck {

class Autostart;
class InfoBar;
class Preferences;
enum class Preference;

// Whether the desktop shows tray icons, as QSystemTrayIcon finds it (or as a test says).
enum class TrayAvailability { Available, Unavailable };
TrayAvailability SystemTrayAvailability();

// How Pindeck runs: four check boxes and a way back to the main page. Each change is saved at once:
// the three preferences into preferences.json, "Start with the computer" as the desktop's own
// autostart entry, which the box always shows as it is. A change that cannot be saved is told in
// a warning at the top of the page. Without a tray, the tray box is disabled and says why.
class PreferencesPage final : public Page {
    Q_OBJECT

public:
    // The type name the page registry knows it by.
    static constexpr const char* kPageName = PageNames::kPreferencesPage;

    // Both must outlive the page.
    PreferencesPage(Preferences& preferences, Autostart& autostart,
                    TrayAvailability tray = SystemTrayAvailability());

    QPushButton* BackButton;
    QCheckBox* ControllerAtStartBox;
    QCheckBox* StartWithComputerBox;
    QCheckBox* KeepInTrayBox;
    QCheckBox* NotifyProfileBox;
    InfoBar* ProblemNotice;

private:
    QCheckBox* MakeBox(const char* name, const QString& text);
    QLabel* MakeHint(const QString& text);
    void BindPreference(QCheckBox* box, Preference preference);
    void OnStartWithComputerToggled(bool checked);
    void ShowProblem(const QString& message);

    Preferences& preferences_;
    Autostart& autostart_;
};

}  // namespace Pindeck
