// Renders every page of the window to PNG files for people to look at: run with
// PINDECK_SCREENSHOT_DIR naming a folder (CTest runs it at scale 1 and 2). Without the variable
// the test is skipped. With PINDECK_DOCS_IMAGE_DIR also set, the pictures the documentation shows
// are written there too, under their documentation names and at most kDocsWidth wide
// (scripts/screenshots).

#include <QComboBox>
#include <QDir>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

#include "AppHarness.h"
#include "ProfileFixtures.h"
#include "ScriptedKeyState.h"
#include "UiTestSupport.h"
#include "app/TrayIcon.h"
#include "ui/ContentDialog.h"
#include "ui/TeachingTip.h"

using namespace Pindeck;
using Pindeck::Testing::AppHarness;

class ScreenshotTests : public QObject {
    Q_OBJECT

private:
    QString folder_;

    static constexpr int kDocsWidth = 800;

    // `docsName`: the picture's name in the documentation, when it shows this one.
    void Save(QWidget* widget, const QString& name, const char* docsName = nullptr) {
        QCoreApplication::processEvents();
        const QString scale = qEnvironmentVariable("QT_SCALE_FACTOR", "1");
        const QPixmap picture = widget->grab();
        QVERIFY(picture.save(QDir(folder_).filePath(name + "@" + scale + "x.png")));
        const QString docsFolder = qEnvironmentVariable("PINDECK_DOCS_IMAGE_DIR");
        if (docsName && !docsFolder.isEmpty() && scale == "1") {
            const QImage image = picture.toImage();
            const QImage small = image.width() > kDocsWidth
                                     ? image.scaledToWidth(kDocsWidth, Qt::SmoothTransformation)
                                     : image;
            QVERIFY(small.convertToFormat(QImage::Format_RGB888)
                        .save(QDir(docsFolder).filePath(QString(docsName) + ".png"), "PNG", 0));
        }
    }

    void Navigate(AppHarness& harness, const char* page) {
        QVERIFY(harness.Frame()->Navigate(page));
        QCoreApplication::processEvents();
    }

private slots:
    void initTestCase() {
        folder_ = qEnvironmentVariable("PINDECK_SCREENSHOT_DIR");
        if (folder_.isEmpty()) {
            QSKIP("PINDECK_SCREENSHOT_DIR is not set");
        }
        QDir().mkpath(folder_);
    }

    void everyPage() {
        // A keyboard the recorder can read, so the custom page shows itself as a user sees it.
        AppHarness harness(nullptr, std::make_shared<test_support::ScriptedKeyState>());
        harness.Launch();
        QWidget* window = harness.GetApp().Window();
        auto* dialog = harness.Find<ContentDialog>("FirstTimeDialog");
        QTRY_VERIFY(dialog->isVisible());
        Save(window, "main-first-start");
        Save(dialog, "first-time-dialog", "box-choice");

        harness.Find<QRadioButton>("BoxModelChoice4")->setChecked(true);
        dialog->PrimaryButton()->click();
        QTRY_VERIFY(harness.Find<TeachingTip>("FirstTimeTip")->IsOpen());
        Save(window, "main-after-setup");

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
        Save(window, "keybinds", "keybinds-page");

        Navigate(harness, "Pindeck.MainPage");
        harness.Find<QPushButton>("NewProfileButton")->click();
        QCoreApplication::processEvents();
        Save(window, "builder-new", "profile-builder");
        Navigate(harness, "Pindeck.PresetsPage");
        Save(window, "presets");
        Navigate(harness, "Pindeck.CustomPage");
        Save(window, "custom");
    }

    // The main page as it is every day after setting up (no tip, no notice), the tray icon's
    // menu as it opens beside the tray, and the preferences page.
    void trayMenuAndPreferences() {
        AppHarness harness;
        harness.WriteFile("config.json", "{\"Default_Box_Configuration\": 4}");
        harness.Launch();
        auto* profiles = harness.Find<QComboBox>("ProfileChoice");
        harness.GetRuntime().State().CompleteFirstTimeSetup(4);
        profiles->setCurrentIndex(profiles->findText("Tav-14 Base"));
        Save(harness.GetApp().Window(), "main-settled", "main-page");
        QMenu* menu = harness.GetApp().Tray()->Menu();
        menu->popup(QPoint(0, 0));
        QTRY_VERIFY(menu->isVisible());
        Save(menu, "tray-menu", "tray-menu");
        menu->hide();
        Navigate(harness, "Pindeck.PreferencesPage");
        Save(harness.GetApp().Window(), "preferences", "preferences-page");
    }

    // The automatic-profiles page with rules of each kind, its dialogs, and the export dialog.
    void rulesAndProfileFiles() {
        AppHarness harness;
        harness.WriteFile("config.json", Testing::kSettingsWithBox);
        harness.WriteFile("profile_data.json", Testing::kTwoProfiles);
        harness.WriteFile("user_session_data.json", R"({"selected_profile": "Range"})");
        harness.WriteFile("app_rules.json", R"({"fallback": "Range", "rules": [
            {"executable": "GSPro.exe", "profile": "Range"},
            {"executable": "xterm", "window_class": "XTerm", "title_contains": "course",
             "profile": "Course"},
            {"executable": "obs", "profile": "Practice"}]})");
        harness.Launch();
        QWidget* window = harness.GetApp().Window();
        Navigate(harness, "Pindeck.RulesPage");
        Save(window, "rules", "rules-page");

        harness.Find<QListWidget>("RuleList")->setCurrentRow(1);
        harness.Find<QPushButton>("EditRuleButton")->click();
        auto* rule = harness.Find<ContentDialog>("RuleDialog");
        QTRY_VERIFY(rule->isVisible());
        Save(rule, "rule-dialog");
        rule->CloseButton()->click();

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
