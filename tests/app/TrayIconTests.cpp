// The tray icon through its menu's items: the profiles with the active one checked, choosing one
// as the main page's list does, the controller item, the tooltip, the notices of a profile
// changed by the box or a rule, and the state's three pictures.

#include <QAction>
#include <QComboBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMenu>
#include <QSignalSpy>
#include <QSystemTrayIcon>
#include <QTest>

#include "AppHarness.h"
#include "ProfileFixtures.h"
#include "ScriptedForegroundWatcher.h"
#include "UiTestSupport.h"
#include "app/ProgramEventTexts.h"
#include "app/TrayIcon.h"
#include "app/TrayPictures.h"
#include "runtime/Preferences.h"
#include "ui/InfoBar.h"
#include "ui/ToggleSwitch.h"

using namespace Pindeck;
using Pindeck::Testing::AppHarness;
using Pindeck::Testing::kSettingsWithBox;
using Pindeck::Testing::kTwoProfiles;

namespace {

// The menu's items as a person reads them (separators left out), with a check mark before the
// checked ones.
QStringList MenuLines(const QMenu* menu) {
    QStringList lines;
    for (const QAction* item : menu->actions()) {
        if (item->isSeparator() || !item->isVisible()) {
            continue;
        }
        lines << (item->isChecked() ? "[x] " : "") + item->text();
    }
    return lines;
}

QAction* Item(const QMenu* menu, const QString& text) {
    for (QAction* item : menu->actions()) {
        if (item->text() == text) {
            return item;
        }
    }
    return nullptr;
}

// Range, "Chip & Putt" (a copy of Range) and Course: a name with the character menus take for
// a shortcut marker.
QByteArray ThreeProfiles() {
    QJsonObject document = QJsonDocument::fromJson(kTwoProfiles).object();
    QJsonArray profiles = document["user_profiles"].toArray();
    QJsonObject chip = profiles[0].toObject();
    chip["profile_name"] = "Chip & Putt";
    profiles.insert(1, chip);
    document["user_profiles"] = profiles;
    return QJsonDocument(document).toJson();
}

}  // namespace

class TrayIconTests : public QObject {
    Q_OBJECT

private:
    // The window over the data the test gives, with its tray icon (made even where the desktop
    // has no tray, as here).
    static void Launch(AppHarness& harness, const QByteArray& profiles,
                       const QByteArray& session = R"({"selected_profile":"Range"})") {
        harness.WriteFile("config.json", kSettingsWithBox);
        harness.WriteFile("profile_data.json", profiles);
        harness.WriteFile("user_session_data.json", session);
        harness.Launch();
        QVERIFY(harness.GetApp().Tray());
    }

    static QMenu* TrayMenu(AppHarness& harness) { return harness.GetApp().Tray()->Menu(); }

private slots:
    void theMenuListsTheProfilesThenTheCommands() {
        AppHarness harness;
        Launch(harness, ThreeProfiles());
        QCOMPARE(MenuLines(TrayMenu(harness)),
                 QStringList({"[x] Range", "Chip && Putt", "Course", "Controller", "Open Pindeck",
                              "Preferences", "Quit"}));
    }

    void choosingAProfileSelectsItAsTheListDoes() {
        AppHarness harness;
        Launch(harness, ThreeProfiles());
        Item(TrayMenu(harness), "Chip && Putt")->trigger();
        QCOMPARE(harness.Find<QComboBox>("ProfileChoice")->currentText(), QString("Chip & Putt"));
        QCOMPARE(MenuLines(TrayMenu(harness)).mid(0, 3),
                 QStringList({"Range", "[x] Chip && Putt", "Course"}));
        harness.GetRuntime().FlushSaves();
        QVERIFY(harness.ReadFile("user_session_data.json").contains("Chip & Putt"));
        QVERIFY(harness.GetApp().Tray()->Icon()->toolTip().contains("Profile: Chip & Putt"));
    }

    void theMenuFollowsTheMainPage() {
        AppHarness harness;
        Launch(harness, ThreeProfiles());
        harness.Find<QComboBox>("ProfileChoice")->setCurrentIndex(2);
        QCOMPARE(MenuLines(TrayMenu(harness)).mid(0, 3),
                 QStringList({"Range", "Chip && Putt", "[x] Course"}));
        // A profile deleted on the page leaves the menu; none is active afterwards.
        harness.GetRuntime().State().DeleteProfile(u"Course");
        QCOMPARE(MenuLines(TrayMenu(harness)).mid(0, 3),
                 QStringList({"Range", "Chip && Putt", "Controller"}));
        QVERIFY(harness.GetApp().Tray()->Icon()->toolTip().contains("No profile is active"));
    }

    void noProfilesLeaveOnlyTheCommands() {
        AppHarness harness;
        Launch(harness, R"({"user_profiles": []})", R"({})");
        QCOMPARE(MenuLines(TrayMenu(harness)),
                 QStringList({"Controller", "Open Pindeck", "Preferences", "Quit"}));
    }

    // Without a box, switching on fails as the switch does: the item stays unchecked and the
    // switch and the tooltip say off.
    void theControllerItemIsTheSwitch() {
        AppHarness harness;
        Launch(harness, ThreeProfiles());
        QAction* controller = Item(TrayMenu(harness), "Controller");
        QVERIFY(controller->isCheckable());
        controller->trigger();
        QVERIFY(!controller->isChecked());
        QVERIFY(!harness.Find<ToggleSwitch>("ControllerSwitch")->isChecked());
        QVERIFY(harness.GetApp().Tray()->Icon()->toolTip().contains("Controller: off"));
    }

    // Keys that go nowhere (a Wayland program in front of a desktop reached through Xwayland
    // only) are said on the main page and in the tooltip, until a play reaches the window again.
    void aWindowInFrontThatKeysCannotReachIsSaid() {
        AppHarness harness;
        Launch(harness, ThreeProfiles());
        const QString text = WindowInFrontUnreachableText();
        harness.GetRuntime().State().ReportWindowInFrontReach(true);
        QTRY_VERIFY(harness.GetApp().Tray()->Icon()->toolTip().contains(text));
        auto* notice = harness.Find<InfoBar>("ProblemNotice");
        QVERIFY(notice != nullptr);
        QCOMPARE(notice->Message(), text);
        harness.GetRuntime().State().ReportWindowInFrontReach(false);
        QTRY_VERIFY(!harness.GetApp().Tray()->Icon()->toolTip().contains(text));
        QVERIFY(harness.GetApp().Tray()->Icon()->toolTip().contains("Controller: off"));
    }

    // A press that played nothing because the simulator could not be brought forward is said
    // where the person looks: on the main page while the window is shown, else by the tray.
    void aPressThatPlayedNothingIsSaidOnThePageOrByTheTray() {
        AppHarness harness;
        Launch(harness, ThreeProfiles());
        QWidget* window = harness.GetApp().Window();
        QSignalSpy shown(harness.GetApp().Tray(), &TrayIcon::NotificationShown);
        using Reason = NothingPlayed::Reason;

        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        harness.GetRuntime().State().ReportNothingPlayed({u"GSPro.exe", Reason::kNotRunning});
        auto* notice = harness.Find<InfoBar>("ProblemNotice");
        QTRY_VERIFY(notice != nullptr &&
                    notice->Message() == "GSPro.exe is not running; nothing was played.");
        QCOMPARE(shown.count(), 0);

        window->hide();
        harness.GetRuntime().State().ReportNothingPlayed({u"xterm", Reason::kNotInFront});
        QTRY_COMPARE(shown.count(), 1);
        QCOMPARE(shown.at(0).at(0).toString(),
                 QString("xterm did not come to the front; nothing was played."));
    }

    void theCommandsAskTheirOwner() {
        AppHarness harness;
        Launch(harness, ThreeProfiles());
        TrayIcon* tray = harness.GetApp().Tray();
        QSignalSpy open(tray, &TrayIcon::OpenRequested);
        QSignalSpy preferences(tray, &TrayIcon::PreferencesRequested);
        QSignalSpy quit(tray, &TrayIcon::QuitRequested);
        Item(tray->Menu(), "Open Pindeck")->trigger();
        Item(tray->Menu(), "Quit")->trigger();
        QCOMPARE(open.count(), 1);
        QCOMPARE(quit.count(), 1);
        Item(tray->Menu(), "Preferences")->trigger();
        QCOMPARE(preferences.count(), 1);
        QCOMPARE(harness.CurrentPageName(), QString("Pindeck.PreferencesPage"));
    }

    // Announced: a switch by the box or a rule, when the preference is on. Not announced: the
    // person's own choice, or with the preference off.
    void aProfileChangedByTheBoxOrARuleIsAnnounced_data() {
        QTest::addColumn<int>("source");
        QTest::addColumn<bool>("notify");
        QTest::addColumn<QString>("expected");
        QTest::newRow("rule") << int(ChangeSource::kRule) << true << "Profile: Course";
        QTest::newRow("box") << int(ChangeSource::kBox) << true << "Profile: Course";
        QTest::newRow("the person") << int(ChangeSource::kUser) << true << "";
        QTest::newRow("rule, preference off") << int(ChangeSource::kRule) << false << "";
    }
    void aProfileChangedByTheBoxOrARuleIsAnnounced() {
        QFETCH(int, source);
        QFETCH(bool, notify);
        QFETCH(QString, expected);
        AppHarness harness;
        harness.WriteFile("preferences.json", notify ? R"({"notify_profile_changes": true})"
                                                     : R"({"notify_profile_changes": false})");
        Launch(harness, ThreeProfiles());
        QSignalSpy shown(harness.GetApp().Tray(), &TrayIcon::NotificationShown);
        QVERIFY(harness.GetRuntime().State().SelectProfile(u"Course", ChangeSource(source)));
        QCOMPARE(shown.count(), expected.isEmpty() ? 0 : 1);
        if (!expected.isEmpty()) {
            QCOMPARE(shown.at(0).at(0).toString(), expected);
        }
    }

    // Automatic profiles in the window: a rule's program coming to the front switches the
    // profile, the tray shows and announces it, and rules saved by the page count from then on.
    void theProgramInFrontChoosesTheProfileByTheSavedRules() {
        AppHarness harness;
        harness.WriteFile(
            "app_rules.json",
            R"({"fallback": null, "rules": [{"executable": "xterm", "profile": "Course"}]})");
        Launch(harness, ThreeProfiles());
        auto watcher = std::make_unique<test_support::ScriptedForegroundWatcher>();
        test_support::ScriptedForegroundWatcher* front = watcher.get();
        constexpr std::uint32_t kOwnPid = 4242;
        harness.GetApp().FollowRules(std::move(watcher), kOwnPid);
        QSignalSpy shown(harness.GetApp().Tray(), &TrayIcon::NotificationShown);

        front->Bring({.executable = u"xterm",
                      .windowClass = u"XTerm",
                      .title = u"xterm",
                      .pid = 100,
                      .inputBlocked = false});
        QTRY_COMPARE_WITH_TIMEOUT(harness.Find<QComboBox>("ProfileChoice")->currentText(),
                                  QString("Course"), 20000);
        QCOMPARE(MenuLines(TrayMenu(harness)).mid(0, 3),
                 QStringList({"Range", "Chip && Putt", "[x] Course"}));
        QTRY_COMPARE(shown.count(), 1);
        QCOMPARE(shown.at(0).at(0).toString(), QString("Profile: Course"));

        harness.WriteFile(
            "app_rules.json",
            R"({"fallback": null, "rules": [{"executable": "xcalc", "profile": "Range"}]})");
        emit harness.GetApp().RulesSaved();
        front->Bring({.executable = u"xcalc",
                      .windowClass = u"XCalc",
                      .title = u"Calculator",
                      .pid = 200,
                      .inputBlocked = false});
        QTRY_COMPARE_WITH_TIMEOUT(harness.Find<QComboBox>("ProfileChoice")->currentText(),
                                  QString("Range"), 20000);
    }

    void eachControllerStateHasAPictureOfItsOwn() {
        const QImage off = TrayPicture(ControllerState::kOff).pixmap(32).toImage();
        const QImage on = TrayPicture(ControllerState::kOn).pixmap(32).toImage();
        const QImage missing = TrayPicture(ControllerState::kBoxMissing).pixmap(32).toImage();
        QCOMPARE(on.size(), QSize(32, 32));
        QVERIFY(off != on);
        QVERIFY(on != missing);
        QVERIFY(off != missing);
        // The small sizes trays ask for are drawn, not scaled down from a large one.
        QVERIFY(TrayPicture(ControllerState::kOn).availableSizes().contains(QSize(16, 16)));
    }
};

PINDECK_QT_TEST_MAIN(TrayIconTests)
#include "TrayIconTests.moc"
