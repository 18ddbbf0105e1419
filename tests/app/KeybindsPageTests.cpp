// The key-binding page: it takes the controller events while it is shown, binds, clears and
// stores through its named elements, and hands the events back to the dispatcher when left.

#include <QAction>
#include <QComboBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include "AppHarness.h"
#include "EventText.h"
#include "ProfileFixtures.h"
#include "UiTestSupport.h"
#include "boxview/BoxButton.h"
#include "ui/DesignCanvas.h"

using namespace Pindeck;
using Pindeck::Testing::AppHarness;

namespace {

// A box press as the polling thread reports it.
void Press(AppHarness& harness, std::uint32_t code) {
    harness.GetRuntime().Queue().Append(
        {{Tambo::ControllerEvent::kDown, code}, {Tambo::ControllerEvent::kUp, code}});
}

QString RowText(AppHarness& harness, int row) {
    auto* label = harness.Find<QLabel>(QStringLiteral("BindingText%1").arg(row));
    return label ? label->text() : QString();
}

// Chooses an item of the flyout that opens from a drawn button or a row's edit button.
void ChooseFromFlyout(QAbstractButton* button, const QString& item) {
    button->click();
    QMenu* flyout = button->findChild<QMenu*>();
    QVERIFY(flyout);
    QTRY_VERIFY(flyout->isVisible());
    for (QAction* action : flyout->actions()) {
        if (action->text() == item) {
            action->trigger();
        }
    }
    flyout->close();
}

int DrawnButtonCount(AppHarness& harness) {
    int count = 0;
    for (BoxButton* button : harness.Find<DesignCanvas>("KeyCanvas")->findChildren<BoxButton*>()) {
        count += button->isVisible() ? 1 : 0;
    }
    return count;
}

}  // namespace

class KeybindsPageTests : public QObject {
    Q_OBJECT

private:
    // The key-binding page, opened from the main page's menu with the settings' box model.
    std::unique_ptr<AppHarness> Open(int model) {
        auto harness = std::make_unique<AppHarness>();
        harness->WriteFile(
            "config.json",
            QStringLiteral(R"({"Default_Box_Configuration": %1})").arg(model).toUtf8());
        harness->WriteFile("profile_data.json", Testing::kTwoProfiles);
        harness->WriteFile("user_session_data.json", R"({"selected_profile":"Range"})");
        harness->Launch();
        for (QAction* action : harness->Find<QMenu>("Menu")->actions()) {
            if (action->objectName() == "KeybindsMenuItem") {
                action->trigger();
            }
        }
        return harness;
    }

private slots:
    void opensOnTheSettingsBoxModelWithItsBindings() {
        auto harness = Open(4);
        QCOMPARE(harness->CurrentPageName(), QString("Pindeck.KeybindsPage"));
        QCOMPARE(harness->Find<QComboBox>("BindBoxChoice")->currentIndex(), 4);
        QCOMPARE(DrawnButtonCount(*harness), 14);
        QCOMPARE(RowText(*harness, 1), QString("Bound <--> Tambo::C_Code::11"));
        QCOMPARE(RowText(*harness, 14), QString("Bound <--> Tambo::C_Code::12"));
        QCOMPARE(harness->Find<QToolButton>("EditBinding14")->accessibleName(),
                 QString("Edit binding 14"));
    }

    void aPressBindsTheWaitingSlotAndUnbindsItsCodeElsewhere() {
        auto harness = Open(0);
        // Wired: slot 3 has code 8, slot 5 code 6.
        ChooseFromFlyout(harness->Find<BoxButton>("BoxButton4"), "Bind");
        QVERIFY(harness->Find<BoxButton>("BoxButton4")->property("waitingForPress").toBool());
        Press(*harness, 6);
        QTRY_COMPARE(RowText(*harness, 4), QString("Bound <--> Tambo::C_Code::6"));
        QCOMPARE(RowText(*harness, 6), QString("Not Bound!"));
        QVERIFY(!harness->Find<BoxButton>("BoxButton4")->property("waitingForPress").toBool());

        // No slot waiting: a press unbinds its code.
        Press(*harness, 11);
        QTRY_COMPARE(RowText(*harness, 1), QString("Not Bound!"));

        ChooseFromFlyout(harness->Find<QToolButton>("EditBinding2"), "Clear");
        QCOMPARE(RowText(*harness, 2), QString("Not Bound!"));
        QVERIFY(!harness->FileExists("keybind_data.json"));  // nothing stored yet

        harness->Find<QPushButton>("SaveBindingsButton")->click();
        QCOMPARE(harness->CurrentPageName(), QString("Pindeck.MainPage"));
        const QJsonArray stored =
            QJsonDocument::fromJson(harness->ReadFile("keybind_data.json")).object()["0"].toArray();
        QCOMPARE(stored, (QJsonArray{38, 38, 9, 6, 7, 38, 5, 4, 3, 2}));
        QCOMPARE(harness->GetRuntime().Models().SlotForCode(0, 6), 3);
    }

    void leavingDropsChangesAndTheDispatcherGetsTheEventsAgain() {
        auto harness = Open(0);
        ChooseFromFlyout(harness->Find<QToolButton>("EditBinding1"), "Clear");
        // While the page is shown, a press binds rather than plays.
        Press(*harness, 10);
        QTRY_COMPARE(RowText(*harness, 2), QString("Not Bound!"));
        QVERIFY(test_support::EventLines(harness->platform).empty());

        harness->Find<QPushButton>("LeaveButton")->click();
        QCOMPARE(harness->CurrentPageName(), QString("Pindeck.MainPage"));
        QVERIFY(!harness->FileExists("keybind_data.json"));
        QCOMPARE(harness->GetRuntime().Models().SlotForCode(0, 11), 0);
        // Back on the main page the box plays "Range" again: code 11 is slot 0, key A.
        Press(*harness, 11);
        QTRY_VERIFY(!test_support::EventLines(harness->platform).empty());
        QCOMPARE(test_support::EventLines(harness->platform).front(),
                 std::string("send key vk=65 scan=30 flags=0"));
    }

    void changingTheModelDropsUnsavedChanges() {
        auto harness = Open(0);
        ChooseFromFlyout(harness->Find<QToolButton>("EditBinding1"), "Clear");
        auto* models = harness->Find<QComboBox>("BindBoxChoice");
        models->setCurrentIndex(5);
        QCOMPARE(DrawnButtonCount(*harness), 14);
        models->setCurrentIndex(0);
        QCOMPARE(RowText(*harness, 1), QString("Bound <--> Tambo::C_Code::11"));
    }

    void aModelOutsideTheTableDrawsNothingAndListsTenUnboundSlots() {
        auto harness = Open(9);
        QCOMPARE(harness->Find<QComboBox>("BindBoxChoice")->currentIndex(), -1);
        QCOMPARE(DrawnButtonCount(*harness), 0);
        QCOMPARE(RowText(*harness, 10), QString("Not Bound!"));
        QCOMPARE(RowText(*harness, 11), QString());
    }
};

PINDECK_QT_TEST_MAIN(KeybindsPageTests)
#include "KeybindsPageTests.moc"
