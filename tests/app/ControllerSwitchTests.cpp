// The main page's controller switch over a real SDL joystick: an in-process virtual box that is
// switched on, unplugged, plugged back and switched off; a profile switch played from it; and the
// controller switched on at start by the preference, with the box there or plugged in later.

#include <QComboBox>
#include <QSignalSpy>
#include <QTest>

#include "AppHarness.h"
#include "ProfileFixtures.h"
#include "UiTestSupport.h"
#include "VirtualBox.h"
#include "app/TrayIcon.h"
#include "platform/sdl/SdlJoystick.h"
#include "ui/ToggleSwitch.h"

using namespace Pindeck;
using Pindeck::Testing::AppHarness;

class ControllerSwitchTests : public QObject {
    Q_OBJECT

private:
    static std::shared_ptr<Tambo::platform::Joystick> OpenJoystick() {
        std::string whyNot;
        auto joystick = platform_sdl::OpenSdlJoystick(whyNot);
        if (!joystick) {
            qWarning("SDL: %s", whyNot.c_str());
        }
        return joystick;
    }

    // The wired box's settings and the two profiles, "Range" selected last.
    static void WriteTwoProfiles(AppHarness& harness) {
        harness.WriteFile("config.json", Testing::kSettingsWithBox);
        harness.WriteFile("profile_data.json", Testing::kTwoProfiles);
        harness.WriteFile("user_session_data.json", R"({"selected_profile":"Range"})");
    }

private slots:
    void theSwitchFollowsTheBoxWithoutStoppingPolling() {
        test_support::VirtualBox box;
        box.Unplug();  // switched on with no box: the switch goes back off
        AppHarness harness(OpenJoystick());
        harness.WriteFile("config.json", Testing::kSettingsWithBox);
        harness.Launch();
        auto* controller = harness.Find<ToggleSwitch>("ControllerSwitch");
        QVERIFY(!controller->isChecked());
        controller->click();
        QVERIFY(!controller->isChecked());
        QVERIFY(!harness.GetRuntime().Emissary().BoxConnected());

        box.Plug();
        controller->click();
        QVERIFY(controller->isChecked());
        QVERIFY(harness.GetRuntime().Emissary().BoxConnected());
        QVERIFY(harness.GetRuntime().Emissary().Device().Polling());

        box.Unplug();
        QTRY_VERIFY_WITH_TIMEOUT(!controller->isChecked(), 20000);
        // Shown as off, but still polling so that the box is picked up again.
        QVERIFY(harness.GetRuntime().Emissary().Device().Polling());
        QVERIFY(harness.GetRuntime().Emissary().BoxConnected());

        box.Plug();
        QTRY_VERIFY_WITH_TIMEOUT(controller->isChecked(), 20000);

        controller->click();
        QVERIFY(!controller->isChecked());
        QVERIFY(!harness.GetRuntime().Emissary().BoxConnected());
        QVERIFY(!harness.GetRuntime().Emissary().Device().Polling());
    }

    void aProfileSwitchPlayedFromTheBoxChoosesItsEntry() {
        test_support::VirtualBox box;
        AppHarness harness(OpenJoystick());
        WriteTwoProfiles(harness);
        harness.Launch();
        harness.Find<ToggleSwitch>("ControllerSwitch")->click();
        QVERIFY(harness.GetRuntime().Emissary().BoxConnected());
        box.SetButton(10, true);  // slot 1 of the wired box: go to profile 1
        auto* profiles = harness.Find<QComboBox>("ProfileChoice");
        QTRY_COMPARE_WITH_TIMEOUT(profiles->currentText(), QString("Course"), 20000);
        box.SetButton(10, false);
    }

    void aProfileSwitchPlayedFromTheBoxIsAnnouncedInTheTray() {
        test_support::VirtualBox box;
        AppHarness harness(OpenJoystick());
        WriteTwoProfiles(harness);
        harness.Launch();
        QSignalSpy shown(harness.GetApp().Tray(), &TrayIcon::NotificationShown);
        harness.Find<ToggleSwitch>("ControllerSwitch")->click();
        box.SetButton(10, true);  // slot 1 of the wired box: go to profile 1
        QTRY_COMPARE_WITH_TIMEOUT(shown.count(), 1, 20000);
        QCOMPARE(shown.at(0).at(0).toString(), QString("Profile: Course"));
        box.SetButton(10, false);
    }

    // With "Switch the controller on when Pindeck starts" the box's first press plays with no
    // click at all, whether the box was plugged in before the start or after it.
    void theControllerSwitchedOnAtStartPlaysTheFirstPress_data() {
        QTest::addColumn<bool>("pluggedAtStart");
        QTest::newRow("box plugged in") << true;
        QTest::newRow("box plugged in after the start") << false;
    }
    void theControllerSwitchedOnAtStartPlaysTheFirstPress() {
        QFETCH(bool, pluggedAtStart);
        test_support::VirtualBox box;
        if (!pluggedAtStart) {
            box.Unplug();
        }
        AppHarness harness(OpenJoystick());
        WriteTwoProfiles(harness);
        harness.WriteFile("preferences.json", R"({"controller_on_at_start": true})");
        harness.Launch();
        QVERIFY(harness.GetRuntime().Emissary().BoxConnected());
        if (!pluggedAtStart) {
            QCOMPARE(harness.GetRuntime().State().Controller(), ControllerState::kBoxMissing);
            box.Plug();
        }
        QTRY_VERIFY_WITH_TIMEOUT(harness.Find<ToggleSwitch>("ControllerSwitch")->isChecked(),
                                 20000);
        box.SetButton(11, true);  // slot 0 of the wired box: press A
        QTRY_VERIFY_WITH_TIMEOUT(!harness.platform.Events().empty(), 20000);
        box.SetButton(11, false);
        const auto events = harness.platform.Events();
        QVERIFY(!events.front().records.empty());
        const auto* key = std::get_if<Tambo::platform::KeyboardRecord>(&events.front().records[0]);
        QVERIFY(key);
        QCOMPARE(key->virtualKey, 65);
    }
};

PINDECK_QT_TEST_MAIN(ControllerSwitchTests)
#include "ControllerSwitchTests.moc"
