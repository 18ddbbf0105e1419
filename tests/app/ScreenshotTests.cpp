// Renders every page of the window as a golfer sees it, at scale 1 and 2 (CTest sets
// QT_SCALE_FACTOR), and holds each picture against its reference in docs/images, where the
// documentation shows them (see PictureCheck): a page that changes unnoticed, or a picture of
// the README that went stale, fails here. scripts/screenshots makes the references anew.

#include <QComboBox>
#include <QDir>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

#include "AppHarness.h"
#include "PictureCheck.h"
#include "ProfileFixtures.h"
#include "ScriptedKeyState.h"
#include "UiTestSupport.h"
#include "app/TrayIcon.h"
#include "ui/ContentDialog.h"
#include "ui/InfoBar.h"
#include "ui/TeachingTip.h"

using namespace Pindeck;
using Pindeck::Testing::AppHarness;
using Pindeck::Testing::PictureCheck;

class ScreenshotTests : public QObject {
    Q_OBJECT

private:
    // `name`: the picture's name in docs/images.
    void Save(QWidget* widget, const QString& name) {
        QCoreApplication::processEvents();
        const QString problem = PictureCheck::Check(widget->grab(), name);
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
    }

    void Navigate(AppHarness& harness, const char* page) {
        QVERIFY(harness.Frame()->Navigate(page));
        QCoreApplication::processEvents();
    }

private slots:
    void everyPage() {
        // A keyboard the recorder can read, so the custom page shows itself as a user sees it.
        AppHarness harness(nullptr, std::make_shared<test_support::ScriptedKeyState>());
        harness.Launch();
        QWidget* window = harness.GetApp().Window();
        auto* dialog = harness.Find<ContentDialog>("FirstTimeDialog");
        QTRY_VERIFY(dialog->isVisible());
        Save(window, "main-first-start");
        Save(dialog, "box-choice");

        harness.Find<QRadioButton>("BoxModelChoice4")->setChecked(true);
        dialog->PrimaryButton()->click();
        QTRY_VERIFY(harness.Find<TeachingTip>("FirstTimeTip")->IsOpen());
        // The new profiles are saved on the save thread; the page says so once they are.
        QTRY_VERIFY(harness.Find<InfoBar>("SavedNotice") &&
                    harness.Find<InfoBar>("SavedNotice")->IsOpen());
        Save(window, "main-after-setup");
        // Both close by themselves within seconds; the later pictures must not depend on when.
        harness.Find<InfoBar>("SavedNotice")->SetOpen(false);
        harness.Find<TeachingTip>("FirstTimeTip")->SetOpen(false);

        auto* profiles = harness.Find<QComboBox>("ProfileChoice");
        profiles->setCurrentIndex(profiles->findText("Tav-14 Base"));
        Save(window, "main-tav14");
        harness.Find<QPushButton>("BoxButton3")->click();
        Save(window, "main-button-detail");
        profiles->setCurrentIndex(profiles->findText("ZED GSPRO"));
        Save(window, "main-10-button");

        harness.Find<QMenu>("Menu")->menuAction()->trigger();
        for (QAction* action : harness.Find<QMenu>("Menu")->actions()) {
            if (action->objectName() == "DeleteAllMenuItem") {
                action->trigger();
            }
        }
        Save(window, "main-delete-all-tip");
        harness.Find<TeachingTip>("DeleteAllTip")->SetOpen(false);

        Navigate(harness, "Pindeck.ExplainPage");
        Save(window, "explain");
        Navigate(harness, "Pindeck.KeybindsPage");
        Save(window, "keybinds-page");

        Navigate(harness, "Pindeck.MainPage");
        harness.Find<QPushButton>("NewProfileButton")->click();
        QCoreApplication::processEvents();
        Save(window, "profile-builder");
        Navigate(harness, "Pindeck.PresetsPage");
        Save(window, "presets");
        Navigate(harness, "Pindeck.CustomPage");
        Save(window, "custom");
    }

    // The main page as it is every day after setting up (no tip, no notice), the tray icon's
    // menu as it opens beside the tray, and the preferences page.
    void trayMenuAndPreferences() {
        AppHarness harness;
        harness.tray = TrayAvailability::Available;  // as on a golfer's desktop
        harness.WriteFile("config.json", "{\"Default_Box_Configuration\": 4}");
        harness.Launch();
        auto* profiles = harness.Find<QComboBox>("ProfileChoice");
        harness.GetRuntime().State().CompleteFirstTimeSetup(4);
        // Setting up saves the new profiles; the page says so for a few seconds, not every day.
        QTRY_VERIFY(harness.Find<InfoBar>("SavedNotice"));
        harness.Find<InfoBar>("SavedNotice")->SetOpen(false);
        profiles->setCurrentIndex(profiles->findText("Tav-14 Base"));
        Save(harness.GetApp().Window(), "main-page");
        QMenu* menu = harness.GetApp().Tray()->Menu();
        menu->popup(QPoint(0, 0));
        QTRY_VERIFY(menu->isVisible());
        Save(menu, "tray-menu");
        menu->hide();
        Navigate(harness, "Pindeck.PreferencesPage");
        Save(harness.GetApp().Window(), "preferences-page");
    }

    // A profile whose buttons 2 and 6 have a hold action: the main page marks them, the builder
    // lists them under the slots' own actions.
    void holdActions() {
        AppHarness harness;
        harness.WriteFile("config.json", "{\"Default_Box_Configuration\": 4}");
        harness.WriteFile("profile_data.json", Testing::kProfileWithHolds);
        harness.WriteFile("user_session_data.json", R"({"selected_profile": "Course day"})");
        harness.Launch();
        QWidget* window = harness.GetApp().Window();
        Save(window, "main-hold");
        harness.Find<QPushButton>("EditProfileButton")->click();
        QCoreApplication::processEvents();
        Save(window, "profile-builder-hold");
    }

    // The automatic-profiles page with rules of each kind, its dialogs, and the export dialog.
    void rulesAndProfileFiles() {
        AppHarness harness;
        harness.WriteFile("config.json", Testing::kSettingsWithBox);
        harness.WriteFile("profile_data.json", Testing::kTwoProfiles);
        harness.WriteFile("user_session_data.json", R"({"selected_profile": "Range"})");
        harness.WriteFile("app_rules.json", R"({"fallback": "Range", "rules": [
            {"executable": "GSPro.exe", "profile": "Range", "bring_to_front": true},
            {"executable": "xterm", "window_class": "XTerm", "title_contains": "course",
             "profile": "Course"},
            {"executable": "obs", "profile": "Practice"}]})");
        harness.Launch();
        QWidget* window = harness.GetApp().Window();
        Navigate(harness, "Pindeck.RulesPage");
        Save(window, "rules-page");

        // The rule that brings its simulator to the front.
        harness.Find<QListWidget>("RuleList")->setCurrentRow(0);
        harness.Find<QPushButton>("EditRuleButton")->click();
        auto* rule = harness.Find<ContentDialog>("RuleDialog");
        QTRY_VERIFY(rule->isVisible());
        Save(rule, "rule-dialog");
        rule->CloseButton()->click();
        harness.Find<QListWidget>("RuleList")->setCurrentRow(1);

        // Counting down, before the program in front is read.
        harness.Find<QPushButton>("PickProgramButton")->click();
        Save(window, "rules-picking");

        harness.Find<QPushButton>("MoveUpButton")->click();
        harness.Find<QPushButton>("RulesBackButton")->click();
        auto* question = harness.Find<ContentDialog>("UnsavedRulesDialog");
        QTRY_VERIFY(question->isVisible());
        Save(window, "rules-with-changes");
        Save(question, "rules-unsaved-question");
        question->SecondaryButton()->click();

        for (QAction* action : harness.Find<QMenu>("Menu")->actions()) {
            if (action->objectName() == "ExportMenuItem") {
                action->trigger();
            }
        }
        auto* exportChoice = harness.Find<ContentDialog>("ExportChoiceDialog");
        QTRY_VERIFY(exportChoice->isVisible());
        Save(exportChoice, "export-choice");
        exportChoice->CloseButton()->click();
    }

    // The custom page on a desktop whose keyboard cannot be read.
    void customPageWithoutRecorder() {
        AppHarness harness;
        harness.WriteFile("config.json", "{\"Default_Box_Configuration\": 4}");
        harness.Launch();
        harness.Find<QPushButton>("NewProfileButton")->click();
        QCoreApplication::processEvents();
        Navigate(harness, "Pindeck.CustomPage");
        Save(harness.GetApp().Window(), "custom-no-recorder");
    }
};

PINDECK_QT_TEST_MAIN(ScreenshotTests)
#include "ScreenshotTests.moc"
