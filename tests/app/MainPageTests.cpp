// The main page driven through its named elements: first start, choosing and deleting profiles,
// the binding panel, profile switches from the box, notices and the page lookup.

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPixmapCache>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>

#include "AppHarness.h"
#include "ProfileFixtures.h"
#include "UiTestSupport.h"
#include "app/ProfileFileCommands.h"
#include "app/TrayIcon.h"
#include "boxview/AssetPicture.h"
#include "boxview/BoxButton.h"
#include "engine/MakeCommand.h"
#include "ui/ContentDialog.h"
#include "ui/DesignCanvas.h"
#include "ui/InfoBar.h"
#include "ui/TeachingTip.h"
#include "ui/ToggleSwitch.h"

using namespace Pindeck;
using Pindeck::Testing::AppHarness;

namespace {

using Pindeck::Testing::kSettingsWithBox;
using Pindeck::Testing::kTwoProfiles;

QStringList ListLines(const QListWidget* list) {
    QStringList lines;
    for (int i = 0; i < list->count(); ++i) {
        lines << list->item(i)->text();
    }
    return lines;
}

QAction* MenuItem(AppHarness& harness, const QString& name) {
    for (QAction* action : harness.Find<QMenu>("Menu")->actions()) {
        if (action->objectName() == name) {
            return action;
        }
    }
    return nullptr;
}

QList<BoxButton*> DrawnButtons(AppHarness& harness) {
    QList<BoxButton*> buttons;
    for (BoxButton* button : harness.Find<DesignCanvas>("BoxCanvas")->findChildren<BoxButton*>()) {
        if (button->isVisible()) {
            buttons << button;
        }
    }
    return buttons;
}

// Whether the canvas shows this background picture: compared at points of the design space that
// no button of any layout covers (the corners and the middle of each edge), allowing for scaling.
bool ShowsBackground(DesignCanvas* canvas, const QPixmap& background) {
    const QImage shown = canvas->grab().toImage();
    const QImage expected = background.toImage();
    const QTransform toWidget = canvas->DesignToWidget();
    const double sx = background.width() / canvas->DesignSize().width();
    const double sy = background.height() / canvas->DesignSize().height();
    for (const QPointF design :
         {QPointF(20, 20), QPointF(640, 20), QPointF(1260, 20), QPointF(20, 360),
          QPointF(1260, 360), QPointF(20, 700), QPointF(640, 700), QPointF(1260, 700)}) {
        const QPoint at = toWidget.map(design).toPoint() * shown.devicePixelRatio();
        const QColor got = shown.pixelColor(at);
        const QColor want = expected.pixelColor(QPoint(int(design.x() * sx), int(design.y() * sy)));
        const int difference = std::abs(got.red() - want.red()) +
                               std::abs(got.green() - want.green()) +
                               std::abs(got.blue() - want.blue());
        if (difference > 24) {
            qWarning() << "at" << design << "shown" << got << "expected" << want;
            return false;
        }
    }
    return true;
}

// The saved state most tests start from: a box chosen, nothing more.
void LaunchWithBox(AppHarness& harness) {
    harness.WriteFile("config.json", kSettingsWithBox);
    harness.Launch();
}

// The same with the two profiles, and the one the last session chose when it is named.
void LaunchWithProfiles(AppHarness& harness, const char* lastProfile = nullptr) {
    harness.WriteFile("config.json", kSettingsWithBox);
    harness.WriteFile("profile_data.json", kTwoProfiles);
    if (lastProfile) {
        harness.WriteFile("user_session_data.json",
                          QByteArray(R"({"selected_profile":")") + lastProfile + "\"}");
    }
    harness.Launch();
}

}  // namespace

class MainPageTests : public QObject {
    Q_OBJECT

private slots:
    void firstStartAsksForTheBoxAndSetsUpItsPresets() {
        AppHarness harness;
        harness.Launch();
        auto* dialog = harness.Find<ContentDialog>("FirstTimeDialog");
        QTRY_VERIFY(dialog->isVisible());
        QCOMPARE(dialog->Title(), QString("Choose your box"));
        auto* profiles = harness.Find<QComboBox>("ProfileChoice");
        QCOMPARE(profiles->count(), 0);
        QCOMPARE(DrawnButtons(harness).size(), 10);  // the 10-button layout with no profile

        harness.Find<QRadioButton>("BoxModelChoice4")->setChecked(true);  // Tav-14
        dialog->PrimaryButton()->click();
        QTRY_VERIFY(!dialog->isVisible());

        const QJsonObject settings =
            QJsonDocument::fromJson(harness.ReadFile("config.json")).object();
        QCOMPARE(settings["Default_Box_Configuration"].toInt(), 4);
        QCOMPARE(profiles->count(), 6);
        QCOMPARE(profiles->itemText(0), QString("Tav-14 Base"));
        QCOMPARE(profiles->itemText(5), QString("ZED GSPRO"));
        // Filling the list chose nothing: no profile is active and the panel stays empty.
        QCOMPARE(profiles->currentIndex(), -1);
        QVERIFY(!harness.GetRuntime().Profiles().ActiveProfile());
        QCOMPARE(harness.Find<QListWidget>("BindingList")->count(), 0);
        auto* tip = harness.Find<TeachingTip>("FirstTimeTip");
        QVERIFY(tip->IsOpen());
        QCOMPARE(tip->Target(), static_cast<QWidget*>(profiles));
        // It points at the list and leaves free what the person needs next: the list itself,
        // the controller switch and the profile buttons.
        QWidget* page = harness.CurrentPage();
        const auto onPage = [page](QWidget* widget) {
            return QRect(widget->mapTo(page, QPoint(0, 0)), widget->size());
        };
        QTRY_VERIFY(onPage(profiles).adjusted(-6, -6, 6, 6).contains(tip->ArrowTip()));
        for (const char* name : {"ProfileChoice", "ControllerSwitch", "NewProfileButton",
                                 "EditProfileButton", "DeleteProfileButton"}) {
            QVERIFY2(!tip->geometry().intersects(onPage(harness.Find<QWidget>(name))), name);
        }
        QTRY_VERIFY(harness.FileExists("profile_data.json"));
        QTRY_VERIFY_WITH_TIMEOUT(!tip->IsOpen(), 20000);  // closes itself after 8 s
    }

    void choosingAProfileShowsItAndRemembersIt() {
        AppHarness harness;
        LaunchWithProfiles(harness);
        auto* profiles = harness.Find<QComboBox>("ProfileChoice");
        QCOMPARE(profiles->currentIndex(), -1);  // no session: nothing chosen at start

        profiles->setCurrentIndex(0);
        QCOMPARE(harness.GetRuntime().Profiles().ActiveProfile()->Name(), u"Range");
        QCOMPARE(harness.Find<QLabel>("BoxModelLabel")->text(), QString("Wired"));
        QCOMPARE(DrawnButtons(harness).size(), 10);
        const QStringList overview = ListLines(harness.Find<QListWidget>("BindingList"));
        QCOMPARE(overview.size(), 10);
        QCOMPARE(overview[0], QString("Button 1 <-> Press A"));
        QCOMPARE(overview[2], QString("Button 3 <-> NO ACTION "));
        QCOMPARE(overview[3], QString("Button 4 <-> Three"));
        QCOMPARE(harness.Find<QLabel>("BindingHeader")->text(), QString("Binding Overview"));
        harness.GetRuntime().FlushSaves();
        QCOMPARE(harness.ReadFile("user_session_data.json"),
                 QByteArray(R"({"selected_profile":"Range"})"));

        // A Dex-14 profile: fourteen buttons at the Dex-14 places, and its model's name.
        profiles->setCurrentIndex(1);
        QCOMPARE(DrawnButtons(harness).size(), 14);
        QCOMPARE(harness.Find<QLabel>("BoxModelLabel")->text(), QString("Dex-14"));
        QCOMPARE(ListLines(harness.Find<QListWidget>("BindingList")).size(), 14);
    }

    void theSessionBringsBackTheLastProfileWithItsPicture() {
        AppHarness harness;
        LaunchWithProfiles(harness, "Course");
        QCOMPARE(harness.Find<QComboBox>("ProfileChoice")->currentText(), QString("Course"));
        QCOMPARE(harness.Find<QLabel>("BoxModelLabel")->text(), QString("Dex-14"));
        // "Course" names a picture we do not have: the default background shows instead.
        QVERIFY(ShowsBackground(harness.Find<DesignCanvas>("BoxCanvas"),
                                AssetPicture(DefaultBackgroundAddress(), u"")));
        QCOMPARE(DrawnButtons(harness).size(), 14);
        auto* dialog = harness.Find<ContentDialog>("FirstTimeDialog");
        QVERIFY(!dialog || !dialog->isVisible());
    }

    // The window starts decoding the default pictures while Qt starts: what it then draws is
    // the picture as a load of the file gives it, and an address of no picture of ours is none.
    void picturesReadAheadAreThePicturesAsLoaded() {
        QPixmapCache::clear();
        const QImage background = AssetPicture(DefaultBackgroundAddress(), u"").toImage();
        const QImage button = AssetPicture(DefaultButtonAddress(), u"").toImage();
        QVERIFY(!background.isNull() && !button.isNull());
        QPixmapCache::clear();
        ReadAssetPicturesAhead({DefaultBackgroundAddress(), DefaultButtonAddress(),
                                u"ms-appx:///Assets/none-of-ours.png"});
        QCOMPARE(AssetPicture(DefaultBackgroundAddress(), u"").toImage(), background);
        QCOMPARE(AssetPicture(DefaultButtonAddress(), u"").toImage(), button);
        QCOMPARE(
            AssetPicture(u"ms-appx:///Assets/none-of-ours.png", DefaultButtonAddress()).toImage(),
            button);
    }

    // At the window's first size every line of a 14-button overview is in view, without
    // scrolling, also while a notice is open at the top of the page.
    void theOverviewOfFourteenButtonsFitsTheWindowsFirstSize() {
        AppHarness harness;
        LaunchWithProfiles(harness, "Course");  // a Dex-14 profile: 14 lines
        auto* list = harness.Find<QListWidget>("BindingList");
        QCOMPARE(list->count(), 14);
        const auto allInView = [&list] {
            QCoreApplication::processEvents();
            const QRect last = list->visualItemRect(list->item(list->count() - 1));
            return list->verticalScrollBar()->maximum() == 0 &&
                   list->viewport()->rect().contains(last);
        };
        QVERIFY(allInView());
        // Saved from the builder: back on the main page, "saved" shows at the top.
        harness.Find<QPushButton>("EditProfileButton")->click();
        harness.Find<QPushButton>("SaveProfileButton")->click();
        QTRY_VERIFY(harness.Find<InfoBar>("SavedNotice") &&
                    harness.Find<InfoBar>("SavedNotice")->IsOpen());
        list = harness.Find<QListWidget>("BindingList");
        QCOMPARE(list->count(), 14);
        QVERIFY(allInView());
    }

    void aDrawnButtonShowsItsStepsAndTheBoxAreaTheOverview() {
        AppHarness harness;
        LaunchWithProfiles(harness, "Range");
        auto* header = harness.Find<QLabel>("BindingHeader");
        auto* list = harness.Find<QListWidget>("BindingList");

        harness.Find<BoxButton>("BoxButton4")->click();
        QCOMPARE(header->text(), QString("Three"));
        QCOMPARE(ListLines(list),
                 (QStringList{"Key Press: 'B'", "Delay for 250 milliseconds", "Left Click"}));
        harness.Find<BoxButton>("BoxButton3")->click();
        QCOMPARE(header->text(), QString("No Action Assigned"));
        QCOMPARE(list->count(), 0);

        QWidget* area = harness.Find<QWidget>("BoxArea");
        QTest::mouseClick(area, Qt::LeftButton, {}, QPoint(2, 2));
        QCOMPARE(header->text(), QString("Binding Overview"));
        QCOMPARE(list->count(), 10);
    }

    void deletingTheActiveProfileLeavesNoneChosenAndSavesTheFile() {
        AppHarness harness;
        LaunchWithProfiles(harness, "Range");
        auto* profiles = harness.Find<QComboBox>("ProfileChoice");
        QSignalSpy selections(profiles, &QComboBox::currentIndexChanged);

        harness.Find<QPushButton>("DeleteProfileButton")->click();
        QVERIFY(!harness.GetRuntime().Profiles().ActiveProfile());
        QCOMPARE(profiles->count(), 1);
        QCOMPARE(profiles->currentIndex(), -1);  // no entry chosen by the refill
        QCOMPARE(harness.Find<QListWidget>("BindingList")->count(), 0);
        QVERIFY(harness.Find<InfoBar>("DeletedNotice")->IsOpen());
        QTRY_VERIFY(!harness.ReadFile("profile_data.json").contains("Range"));
        // The drawn box stays as it was.
        QCOMPARE(harness.Find<QLabel>("BoxModelLabel")->text(), QString("Wired"));

        // The selection change caused by clearing the list was swallowed; the user's next choice
        // is not.
        profiles->setCurrentIndex(0);
        QCOMPARE(harness.GetRuntime().Profiles().ActiveProfile()->Name(), u"Course");
        QVERIFY(selections.size() >= 2);
        QTRY_VERIFY_WITH_TIMEOUT(!harness.Find<InfoBar>("DeletedNotice")->IsOpen(), 20000);
    }

    void deletingWithNothingChosenDoesNotSwallowTheNextChoice() {
        AppHarness harness;
        LaunchWithProfiles(harness);
        harness.Find<QPushButton>("DeleteProfileButton")->click();  // no profile is active
        auto* profiles = harness.Find<QComboBox>("ProfileChoice");
        QCOMPARE(profiles->count(), 2);
        profiles->setCurrentIndex(1);
        QVERIFY(harness.GetRuntime().Profiles().ActiveProfile());
    }

    void aProfileSwitchPlayedFromTheBoxChoosesItsEntry() {
        AppHarness harness;
        LaunchWithProfiles(harness, "Range");
        // What the dispatcher does for slot 1 of "Range".
        Tambo::MakeCommand(harness.GetRuntime().Context(), "PS 1")->Press();
        auto* profiles = harness.Find<QComboBox>("ProfileChoice");
        QTRY_COMPARE_WITH_TIMEOUT(profiles->currentText(), QString("Course"), 20000);
        QCOMPARE(harness.Find<QLabel>("BoxModelLabel")->text(), QString("Dex-14"));
        harness.GetRuntime().FlushSaves();
        QCOMPARE(harness.ReadFile("user_session_data.json"),
                 QByteArray(R"({"selected_profile":"Course"})"));
    }

    void aDataFileKeptAsideIsNamedInANotice() {
        AppHarness harness;
        harness.WriteFile("config.json", "{ not json");
        harness.Launch();
        auto* notice = harness.Find<InfoBar>("ProblemNotice");
        QVERIFY(notice->IsOpen());
        QVERIFY(notice->Message().contains("config.json.bad"));
        QVERIFY(harness.FileExists("config.json.bad"));
    }

    void aFailedProfileWriteShowsWhyAndNoSavedNotice() {
        AppHarness harness;
        LaunchWithProfiles(harness);
        // A folder where the profile file goes: the write cannot replace it.
        QFile::remove(harness.DataFolder() + "/profile_data.json");
        QDir(harness.DataFolder()).mkpath("profile_data.json/inside");
        harness.Find<QPushButton>("DeleteProfileButton")->click();
        QTRY_VERIFY(harness.Find<InfoBar>("ProblemNotice"));
        auto* problem = harness.Find<InfoBar>("ProblemNotice");
        QVERIFY(problem->IsOpen());
        QVERIFY(problem->Message().startsWith("Your profiles could not be saved"));
        auto* saved = harness.Find<InfoBar>("SavedNotice");  // made when first opened
        QVERIFY(!saved || !saved->IsOpen());
    }

    void theKeyboardAloneReachesAndOperatesThePageInReadingOrder() {
        AppHarness harness;
        LaunchWithProfiles(harness, "Range");
        QWidget* window = harness.GetApp().Window();
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window));
        harness.Find<BoxButton>("BoxButton1")->setFocus();
        QStringList visited{QApplication::focusWidget()->accessibleName()};
        for (int step = 0; step < 15; ++step) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            visited << QApplication::focusWidget()->accessibleName();
        }
        QStringList expected;
        for (int n = 1; n <= 10; ++n) {
            expected << QStringLiteral("Box button %1").arg(n);
        }
        expected << "Profile"
                 << "New profile"
                 << "Edit profile"
                 << "Delete profile"
                 << "Controller"
                 << "Bindings";
        QCOMPARE(visited, expected);

        // Return presses a focused button, as Space does.
        auto* fourth = harness.Find<BoxButton>("BoxButton4");
        fourth->setFocus();
        QTest::keyClick(fourth, Qt::Key_Return);
        QTRY_COMPARE(harness.Find<QLabel>("BindingHeader")->text(), QString("Three"));
        auto* third = harness.Find<BoxButton>("BoxButton3");
        third->setFocus();
        QTest::keyClick(third, Qt::Key_Space);
        QTRY_COMPARE(harness.Find<QLabel>("BindingHeader")->text(), QString("No Action Assigned"));
    }

    void theMenuHoldsItsItemsInOrder() {
        AppHarness harness;
        LaunchWithBox(harness);
        auto* menuBar = harness.Find<QMenuBar>("MainMenuBar");
        QCOMPARE(menuBar->actions().size(), 1);
        QCOMPARE(menuBar->actions().front()->text(), QString("Menu"));
        QStringList items;
        for (QAction* action : harness.Find<QMenu>("Menu")->actions()) {
            if (!action->isSeparator()) {
                items << action->text();
            }
        }
        QCOMPARE(items,
                 (QStringList{"How it works", "Button bindings", "Delete all data", "Preferences",
                              "Automatic profiles", "Export profiles", "Import profiles"}));

        MenuItem(harness, "ExplainMenuItem")->trigger();
        QCOMPARE(harness.CurrentPageName(), QString("Pindeck.ExplainPage"));
        harness.Find<QPushButton>("ExplainBackButton")->click();
        QCOMPARE(harness.CurrentPageName(), QString("Pindeck.MainPage"));

        MenuItem(harness, "KeybindsMenuItem")->trigger();
        QCOMPARE(harness.CurrentPageName(), QString("Pindeck.KeybindsPage"));
        QVERIFY(harness.GetRuntime().DispatchPaused());
        harness.Find<QPushButton>("LeaveButton")->click();
        QCOMPARE(harness.CurrentPageName(), QString("Pindeck.MainPage"));
        QVERIFY(!harness.GetRuntime().DispatchPaused());

        MenuItem(harness, "RulesMenuItem")->trigger();
        QCOMPARE(harness.CurrentPageName(), QString("Pindeck.RulesPage"));
        harness.Find<QPushButton>("RulesBackButton")->click();
        QCOMPARE(harness.CurrentPageName(), QString("Pindeck.MainPage"));
    }

    // Import and export from the menu, with the file dialogs answered by the test: the list (and
    // the tray's menu) shows the imported profile at once and the profile file is saved with it.
    void profilesImportedFromTheMenuJoinTheListAndAreSaved() {
        AppHarness harness;
        LaunchWithProfiles(harness, "Range");
        QTemporaryDir files;
        const QString exported = QDir(files.path()).filePath("out.json");
        auto* commands = harness.Find<ProfileFileCommands>("ProfileFileCommands");
        commands->SetChooser({.saveAs = [&](QWidget*, const QString&) { return exported; },
                              .open = [&](QWidget*) { return exported; }});

        MenuItem(harness, "ExportMenuItem")->trigger();
        auto* choice = harness.Find<ContentDialog>("ExportChoiceDialog");
        QVERIFY(choice != nullptr && choice->isVisible());
        choice->PrimaryButton()->click();
        QTRY_VERIFY(QFile::exists(exported));

        MenuItem(harness, "ImportMenuItem")->trigger();
        auto* question = harness.Find<ContentDialog>("NameTakenDialog");
        QVERIFY(question != nullptr && question->isVisible());
        QCOMPARE(question->PrimaryButton()->accessibleName(), QString("Import as Range (2)"));
        question->PrimaryButton()->click();
        auto* profiles = harness.Find<QComboBox>("ProfileChoice");
        QCOMPARE(profiles->count(), 3);
        QCOMPARE(profiles->itemText(2), QString("Range (2)"));
        QCOMPARE(profiles->currentText(), QString("Range"));
        // The tray's menu follows as every observer of the list does.
        QVERIFY(std::ranges::any_of(harness.GetApp().Tray()->Menu()->actions(),
                                    [](QAction* item) { return item->text() == "Range (2)"; }));
        QTRY_VERIFY(harness.ReadFile("profile_data.json").contains("\"Range (2)\""));
        auto* notice = harness.Find<InfoBar>("TransferNotice");
        QVERIFY(notice != nullptr && notice->IsOpen());
        QCOMPARE(notice->Message(), QString("Imported: Range (2)."));
    }

    void theMainPageIsOneInstanceForTheWholeRun() {
        AppHarness harness;
        LaunchWithBox(harness);
        Page* main = harness.CurrentPage();
        QVERIFY(harness.Frame()->Navigate("Pindeck.ExplainPage"));
        QVERIFY(harness.Frame()->Navigate("Pindeck.MainPage"));
        QCOMPARE(harness.CurrentPage(), main);
    }

    void pagesAreFoundByTheirExactTypeNames_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("found");
        for (const char* name : {"Pindeck.MainPage", "Pindeck.ExplainPage", "Pindeck.KeybindsPage",
                                 "Pindeck.ProfileBuilderPage", "Pindeck.PresetsPage",
                                 "Pindeck.CustomPage", "Pindeck.RulesPage"}) {
            QTest::newRow(name) << QString(name) << true;
        }
        QTest::newRow("other case") << "pindeck.mainpage" << false;
        QTest::newRow("no namespace") << "MainPage" << false;
        QTest::newRow("unknown") << "Pindeck.App" << false;
    }

    void pagesAreFoundByTheirExactTypeNames() {
        QFETCH(QString, name);
        QFETCH(bool, found);
        AppHarness harness;
        LaunchWithBox(harness);
        QCOMPARE(harness.GetApp().Pages().Contains(name), found);
        if (!found) {
            harness.Frame()->Navigate(name);
            QCOMPARE(harness.GetApp().FailureStatus(), App::kPageFailed);
        }
    }

    void deleteAllDataRemovesTheFilesAndSaysWhichItCouldNot() {
        AppHarness harness;
        LaunchWithProfiles(harness);
        QDir(harness.DataFolder()).mkpath("keybind_data.json/inside");
        MenuItem(harness, "DeleteAllMenuItem")->trigger();
        auto* tip = harness.Find<TeachingTip>("DeleteAllTip");
        QVERIFY(tip->IsOpen());
        emit tip->ActionButtonClicked();
        QVERIFY(!harness.FileExists("config.json"));
        QVERIFY(!harness.FileExists("profile_data.json"));
        auto* report = harness.Find<ContentDialog>("DeleteFailedDialog");
        QVERIFY(report);
        QVERIFY(report->isVisible());
        auto* text = qobject_cast<QLabel*>(report->Content());
        QVERIFY(text);
        QVERIFY(text->text().contains("keybind_data.json"));
    }
};

PINDECK_QT_TEST_MAIN(MainPageTests)
#include "MainPageTests.moc"
