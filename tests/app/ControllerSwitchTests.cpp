// The main page's controller switch over a real SDL joystick: an in-process virtual box that is
// switched on, unplugged, plugged back and switched off; and a profile switch played from it.

#include <QComboBox>
#include <QTest>

#include "AppHarness.h"
#include "ProfileFixtures.h"
#include "UiTestSupport.h"
#include "VirtualBox.h"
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
        QVERIFY(!harness.GetRuntime().Emissary().boxConnected);

        box.Plug();
        controller->click();
        QVERIFY(controller->isChecked());
        QVERIFY(harness.GetRuntime().Emissary().boxConnected);
        QVERIFY(harness.GetRuntime().Emissary().Device().Polling());

        box.Unplug();
        QTRY_VERIFY_WITH_TIMEOUT(!controller->isChecked(), 20000);
        // Shown as off, but still polling so that the box is picked up again.
        QVERIFY(harness.GetRuntime().Emissary().Device().Polling());
        QVERIFY(harness.GetRuntime().Emissary().boxConnected);

        box.Plug();
        QTRY_VERIFY_WITH_TIMEOUT(controller->isChecked(), 20000);

        controller->click();
        QVERIFY(!controller->isChecked());
        QVERIFY(!harness.GetRuntime().Emissary().boxConnected);
        QVERIFY(!harness.GetRuntime().Emissary().Device().Polling());
    }

    void aProfileSwitchPlayedFromTheBoxChoosesItsEntry() {
        test_support::VirtualBox box;
        AppHarness harness(OpenJoystick());
        harness.WriteFile("config.json", Testing::kSettingsWithBox);
        harness.WriteFile("profile_data.json", Testing::kTwoProfiles);
        harness.WriteFile("user_session_data.json", R"({"selected_profile":"Range"})");
        harness.Launch();
        harness.Find<ToggleSwitch>("ControllerSwitch")->click();
        QVERIFY(harness.GetRuntime().Emissary().boxConnected);
        box.SetButton(10, true);  // slot 1 of the wired box: go to profile 1
        auto* profiles = harness.Find<QComboBox>("ProfileChoice");
        QTRY_COMPARE_WITH_TIMEOUT(profiles->currentText(), QString("Course"), 20000);
        box.SetButton(10, false);
    }
};

PINDECK_QT_TEST_MAIN(ControllerSwitchTests)
#include "ControllerSwitchTests.moc"
