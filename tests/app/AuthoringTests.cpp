// The profile builder, the presets page and the custom action page, driven from the main page
// through their named elements, down to the saved profile file and a press from the box.

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include "AppHarness.h"
#include "EventText.h"
#include "ProfileFixtures.h"
#include "ScriptedKeyState.h"
#include "UiTestSupport.h"
#include "boxview/BoxButton.h"
#include "engine/MakeCommand.h"
#include "ui/DesignCanvas.h"
#include "ui/FlipView.h"
#include "ui/InfoBar.h"
#include "ui/ToggleSwitch.h"

using namespace Pindeck;
using Pindeck::Testing::AppHarness;

namespace {

constexpr std::uint32_t kCapsLock = 20;
constexpr std::uint32_t kShift = 16;

// Chooses an item of the flyout of a drawn button or a slot row's edit button.
void ChooseFromFlyout(QAbstractButton* button, const QString& item) {
    QVERIFY(button);
    button->click();
    QMenu* flyout = button->findChild<QMenu*>();
    QVERIFY(flyout);
    for (QAction* action : flyout->actions()) {
        if (action->text() == item) {
            flyout->close();
            action->trigger();
            return;
        }
    }
    QFAIL("no such flyout item");
}

QString SlotText(AppHarness& harness, int slot) {
    auto* label = harness.Find<QLabel>(QStringLiteral("SlotName%1").arg(slot));
    return label ? label->text() : QString();
}

int SlotRows(AppHarness& harness) {
    int rows = 0;
    while (harness.Find<QLabel>(QStringLiteral("SlotName%1").arg(rows + 1))) {
        ++rows;
    }
    return rows;
}

int CanvasButtons(AppHarness& harness) {
    int count = 0;
    for (BoxButton* button :
         harness.Find<DesignCanvas>("ButtonCanvas")->findChildren<BoxButton*>()) {
        count += button->objectName().isEmpty() ? 0 : 1;
    }
    return count;
}

// Picks a display text of a category on the presets page and adds it.
void AddPreset(AppHarness& harness, int category, const QString& display) {
    QCOMPARE(harness.CurrentPageName(), QString("Pindeck.PresetsPage"));
    auto* add = harness.Find<QPushButton>("AddActionButton");
    QVERIFY(!add->isEnabled());
    harness.Find<QListWidget>("CategoryList")->setCurrentRow(category);
    auto* actions = harness.Find<QListWidget>("ActionGrid");
    const QList<QListWidgetItem*> found = actions->findItems(display, Qt::MatchExactly);
    QCOMPARE(found.size(), 1);
    actions->setCurrentItem(found.front());
    QVERIFY(add->isEnabled());
    add->click();
    QCOMPARE(harness.CurrentPageName(), QString("Pindeck.ProfileBuilderPage"));
}

}  // namespace

class AuthoringTests : public QObject {
    Q_OBJECT

private:
    // The main page with the two fixture profiles, "Range" active, box model `model` chosen.
    std::unique_ptr<AppHarness> Start(int model = 0,
                                      std::shared_ptr<test_support::ScriptedKeyState> keys = {}) {
        auto harness = std::make_unique<AppHarness>(nullptr, std::move(keys));
        harness->WriteFile("config.json", QByteArray("{\"Default_Box_Configuration\": ") +
                                              QByteArray::number(model) + "}");
        harness->WriteFile("profile_data.json", Testing::kTwoProfiles);
        harness->WriteFile("user_session_data.json", "{\"selected_profile\":\"Range\"}");
        harness->Launch();
        return harness;
    }

    void OpenBuilderForNew(AppHarness& harness) {
        harness.Find<QPushButton>("NewProfileButton")->click();
        QCOMPARE(harness.CurrentPageName(), QString("Pindeck.ProfileBuilderPage"));
    }

private slots:
    void aNewProfileHasTheSlotsOfTheChosenBox_data() {
        QTest::addColumn<int>("model");
        QTest::addColumn<int>("slotCount");
        for (int model = 0; model <= 5; ++model) {
            QTest::addRow("box %d", model) << model << (model >= 4 ? 14 : 10);
        }
    }

    void aNewProfileHasTheSlotsOfTheChosenBox() {
        QFETCH(int, model);
        QFETCH(int, slotCount);
        auto harness = Start(model);
        OpenBuilderForNew(*harness);
        QCOMPARE(harness->Find<QComboBox>("BoxConfigurationBox")->currentIndex(), model);
        QCOMPARE(harness->Find<QLineEdit>("ProfileNameBox")->text(), QString());
        QCOMPARE(CanvasButtons(*harness), slotCount);
        QCOMPARE(SlotRows(*harness), slotCount);
        QCOMPARE(SlotText(*harness, slotCount), QString("Not Assigned"));
        QVERIFY(!harness->Find<QPushButton>("SaveProfileButton")->isEnabled());
    }

    void theBoxModelKeepsSlotsWithinAFamilyAndEmptiesThemAcross() {
        auto harness = Start(0);
        OpenBuilderForNew(*harness);
        ChooseFromFlyout(harness->Find<BoxButton>("BoxButton1"), "Preset");
        AddPreset(*harness, 0, "Escape");
        QCOMPARE(SlotText(*harness, 1), QString("GEN: Escape"));
        auto* models = harness->Find<QComboBox>("BoxConfigurationBox");
        models->setCurrentIndex(1);  // 10 to 10 slots
        QCOMPARE(SlotText(*harness, 1), QString("GEN: Escape"));
        QCOMPARE(SlotRows(*harness), 10);
        models->setCurrentIndex(4);  // to 14 slots: a new, empty working profile
        QCOMPARE(SlotRows(*harness), 14);
        QCOMPARE(CanvasButtons(*harness), 14);
        QCOMPARE(SlotText(*harness, 1), QString("Not Assigned"));
        ChooseFromFlyout(harness->Find<QToolButton>("EditSlot2"), "Preset");
        AddPreset(*harness, 1, "F5");
        QCOMPARE(harness->Find<QComboBox>("BoxConfigurationBox")->currentIndex(), 4);
        QCOMPARE(SlotText(*harness, 2), QString("GEN: F5 Key"));
        harness->Find<QComboBox>("BoxConfigurationBox")->setCurrentIndex(5);  // 14 to 14, too
        QCOMPARE(SlotText(*harness, 2), QString("Not Assigned"));
        harness->Find<QComboBox>("BoxConfigurationBox")->setCurrentIndex(0);
        QCOMPARE(SlotRows(*harness), 10);
    }

    void picturesStepToTheirEndsAndNoFurther() {
        auto harness = Start();
        OpenBuilderForNew(*harness);
        auto* backgrounds = harness->Find<FlipView>("BackgroundFlipView");
        QCOMPARE(backgrounds->Count(), 14);
        QCOMPARE(backgrounds->SelectedIndex(), 0);
        harness->Find<QPushButton>("PreviousBackgroundButton")->click();
        QCOMPARE(backgrounds->SelectedIndex(), 0);
        for (int i = 0; i < 20; ++i) {
            harness->Find<QPushButton>("NextBackgroundButton")->click();
        }
        QCOMPARE(backgrounds->SelectedIndex(), 13);

        auto* previousStyle = harness->Find<QPushButton>("PreviousButtonStyleButton");
        auto* nextStyle = harness->Find<QPushButton>("NextButtonStyleButton");
        QVERIFY(!previousStyle->isEnabled());
        for (int i = 0; i < 5; ++i) {
            nextStyle->click();
        }
        QVERIFY(!nextStyle->isEnabled());  // the last of the six styles
        // The style and background stay through a change of box model and a save.
        harness->Find<QComboBox>("BoxConfigurationBox")->setCurrentIndex(4);
        harness->Find<QLineEdit>("ProfileNameBox")->setText("Yellow");
        harness->Find<QPushButton>("SaveProfileButton")->click();
        const Tambo::ProfilePtr saved = harness->GetRuntime().Profiles().Profiles().back();
        QCOMPARE(saved->Name(), u"Yellow");
        QCOMPARE(saved->ButtonPath(), u"ms-appx:///Assets/Yellow-Button.png");
        QCOMPARE(saved->BackgroundPath(), u"ms-appx:///Assets/19thHole.jpg");
        QCOMPARE(saved->BoxConfiguration(), 4);
        QCOMPARE(saved->SlotCount(), std::size_t(14));
    }

    void aPresetReplacesWhatTheSlotHeld() {
        auto harness = Start();
        OpenBuilderForNew(*harness);
        ChooseFromFlyout(harness->Find<QToolButton>("EditSlot3"), "Preset");
        AddPreset(*harness, 3, "Mulligan");
        QCOMPARE(SlotText(*harness, 3), QString("TGC19: Mulligan"));
        ChooseFromFlyout(harness->Find<QToolButton>("EditSlot3"), "Preset");
        AddPreset(*harness, 4, "Pick Up Ball");
        QCOMPARE(SlotText(*harness, 3), QString("Opti: Pickup Ball"));
        // Back leaves the slot as it was.
        ChooseFromFlyout(harness->Find<QToolButton>("EditSlot3"), "Preset");
        harness->Find<QPushButton>("BackButton")->click();
        QCOMPARE(SlotText(*harness, 3), QString("Opti: Pickup Ball"));
        // Clear empties it and shows the page anew.
        ChooseFromFlyout(harness->Find<BoxButton>("BoxButton3"), "Clear");
        QCOMPARE(harness->CurrentPageName(), QString("Pindeck.ProfileBuilderPage"));
        QCOMPARE(SlotText(*harness, 3), QString("Not Assigned"));
    }

    void theOtherProfilesOfferASwapByPosition() {
        auto harness = Start();
        OpenBuilderForNew(*harness);
        ChooseFromFlyout(harness->Find<QToolButton>("EditSlot1"), "Preset");
        harness->Find<QListWidget>("CategoryList")->setCurrentRow(8);
        auto* actions = harness->Find<QListWidget>("ActionGrid");
        QCOMPARE(actions->count(), 2);
        QCOMPARE(actions->item(1)->text(), QString("Course"));
        actions->setCurrentRow(1);
        harness->Find<QPushButton>("AddActionButton")->click();
        QCOMPARE(SlotText(*harness, 1), QString("Profile Swap"));
        const Tambo::SequencePtr swap =
            harness->GetRuntime().Profiles().GetBuilderContext().workingProfile->Slot(0);
        QCOMPARE(swap->GetCodeList(), std::vector<std::string>{"PS 1"});
    }

    void aNewProfileNeedsANameNoOtherProfileHas_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("savable");
        QTest::newRow("empty") << "" << false;
        QTest::newRow("taken") << "Range" << false;
        QTest::newRow("other case") << "range" << true;
        QTest::newRow("trailing space") << "Range " << true;
        QTest::newRow("free") << "Back nine" << true;
    }

    void aNewProfileNeedsANameNoOtherProfileHas() {
        QFETCH(QString, name);
        QFETCH(bool, savable);
        auto harness = Start();
        OpenBuilderForNew(*harness);
        harness->Find<QLineEdit>("ProfileNameBox")->setText(name);
        QCOMPARE(harness->Find<QPushButton>("SaveProfileButton")->isEnabled(), savable);
    }

    void savingANewProfileListsItAndWritesTheFile() {
        auto harness = Start();
        OpenBuilderForNew(*harness);
        ChooseFromFlyout(harness->Find<QToolButton>("EditSlot1"), "Preset");
        AddPreset(*harness, 5, "Mulligan");
        harness->Find<QLineEdit>("ProfileNameBox")->setText("Back nine");
        harness->Find<QPushButton>("SaveProfileButton")->click();
        QCOMPARE(harness->CurrentPageName(), QString("Pindeck.MainPage"));
        auto* profiles = harness->Find<QComboBox>("ProfileChoice");
        QCOMPARE(profiles->count(), 3);
        QCOMPARE(profiles->itemText(2), QString("Back nine"));
        QCOMPARE(profiles->currentText(), QString("Range"));  // still the active one
        QTRY_VERIFY(harness->ReadFile("profile_data.json").contains("GSP: Mulligan"));
        QVERIFY(harness->GetRuntime().Profiles().GetBuilderContext().workingProfile == nullptr);
    }

    void anEditWritesIntoTheProfileAndPlaysAtOnce() {
        auto harness = Start();
        harness->Find<QPushButton>("EditProfileButton")->click();
        QCOMPARE(harness->Find<QLineEdit>("ProfileNameBox")->text(), QString("Range"));
        QCOMPARE(harness->Find<FlipView>("BackgroundFlipView")->SelectedIndex(), 5);  // GSPR-BG
        QVERIFY(harness->Find<QPushButton>("SaveProfileButton")->isEnabled());  // its own name
        harness->Find<QComboBox>("BoxConfigurationBox")->setCurrentIndex(4);    // to 14 slots
        ChooseFromFlyout(harness->Find<QToolButton>("EditSlot14"), "Preset");
        AddPreset(*harness, 0, "Z");
        harness->Find<QPushButton>("SaveProfileButton")->click();

        const Tambo::ProfilePtr range = harness->GetRuntime().Profiles().ActiveProfile();
        QCOMPARE(range->Name(), u"Range");
        QCOMPARE(range->SlotCount(), std::size_t(14));
        QCOMPARE(range->BoxConfiguration(), 4);
        auto* overview = harness->Find<QListWidget>("BindingList");
        QCOMPARE(overview->count(), 14);
        QCOMPARE(overview->item(13)->text(), QString("Button 14 <-> GEN: Z Key"));
        QCOMPARE(harness->Find<QLabel>("BoxModelLabel")->text(), QString("Tav-14"));
        // Slot 13 of the Tav-14 box is code 12: the box plays the new slot at once.
        harness->GetRuntime().Queue().Append({{Tambo::ControllerEvent::kDown, 12}});
        QTRY_VERIFY(!test_support::EventLines(harness->platform).empty());
        QCOMPARE(test_support::EventLines(harness->platform).front(),
                 std::string("send key vk=90 scan=44 flags=0"));
    }

    void anEditIsSavedIntoTheProfileItBeganOnEvenAfterASwitchFromTheBox() {
        auto harness = Start();
        harness->Find<QPushButton>("EditProfileButton")->click();
        harness->Find<QLineEdit>("ProfileNameBox")->setText("Range edited");
        // A profile switch played from the box while the builder is open.
        Tambo::MakeCommand(harness->GetRuntime().Context(), "PS 1")->Press();
        QCOMPARE(harness->GetRuntime().Profiles().ActiveProfile()->Name(), u"Course");
        harness->Find<QPushButton>("SaveProfileButton")->click();
        const auto profiles = harness->GetRuntime().Profiles().Profiles();
        QCOMPARE(profiles[0]->Name(), u"Range edited");
        QCOMPARE(profiles[1]->Name(), u"Course");
        QCOMPARE(profiles[1]->SlotCount(), std::size_t(14));
    }

    void picturesNotInTheCatalogueOpenAndSaveAsTheFirstEntries() {
        auto harness = Start();
        harness->Find<QComboBox>("ProfileChoice")->setCurrentIndex(1);  // "Course"
        harness->Find<QPushButton>("EditProfileButton")->click();
        QCOMPARE(harness->Find<FlipView>("BackgroundFlipView")->SelectedIndex(), 0);
        harness->Find<QPushButton>("SaveProfileButton")->click();
        const Tambo::ProfilePtr course = harness->GetRuntime().Profiles().Profiles()[1];
        QCOMPARE(course->BackgroundPath(), u"ms-appx:///Assets/background_primary.png");
        QCOMPARE(course->ButtonPath(), u"ms-appx:///Assets/button.png");
    }

    void cancelDiscardsTheWork() {
        auto harness = Start();
        const QByteArray before = harness->ReadFile("profile_data.json");
        OpenBuilderForNew(*harness);
        harness->Find<QLineEdit>("ProfileNameBox")->setText("Never");
        harness->Find<QPushButton>("CancelButton")->click();
        QCOMPARE(harness->CurrentPageName(), QString("Pindeck.MainPage"));
        QCOMPARE(harness->GetRuntime().Profiles().ProfileCount(), std::size_t(2));
        harness->GetRuntime().FlushSaves();
        QCOMPARE(harness->ReadFile("profile_data.json"), before);  // nothing was saved
        QVERIFY(harness->GetRuntime().Profiles().GetBuilderContext().workingProfile == nullptr);
    }

    void theBuilderReachedWithoutAWorkingProfileStartsANewOne() {
        auto harness = Start(5);
        harness->Find<QPushButton>("DeleteProfileButton")->click();  // no profile active now
        OpenBuilderForNew(*harness);
        const Tambo::BuilderContext context = harness->GetRuntime().Profiles().GetBuilderContext();
        QVERIFY(context.workingProfile);
        QCOMPARE(context.mode, Tambo::BuilderContext::kNewProfile);
        QCOMPARE(SlotRows(*harness), 14);
        QCOMPARE(harness->Find<QComboBox>("BoxConfigurationBox")->currentIndex(), 5);
    }

    void withoutAKeyboardToReadTheCaptureSwitchesCannotBeTurnedOn() {
        auto harness = Start();  // no key state: no recorder
        OpenBuilderForNew(*harness);
        ChooseFromFlyout(harness->Find<QToolButton>("EditSlot2"), "Custom");
        QVERIFY(harness->Find<InfoBar>("RecorderUnavailableNotice")->IsOpen());
        for (const char* name : {"RecordSwitch", "LocationSwitch"}) {
            auto* capture = harness->Find<ToggleSwitch>(name);
            QVERIFY2(!capture->isEnabled(), name);
            capture->click();
            QVERIFY2(!capture->isChecked(), name);
        }
        QVERIFY(!harness->GetRuntime().Emissary().Recording());
    }

    void aRecordingEndedByCapsLockBecomesTheSlotsAction() {
        auto keys = std::make_shared<test_support::ScriptedKeyState>();
        auto harness = Start(0, keys);
        OpenBuilderForNew(*harness);
        ChooseFromFlyout(harness->Find<QToolButton>("EditSlot2"), "Custom");
        QCOMPARE(harness->CurrentPageName(), QString("Pindeck.CustomPage"));
        auto* record = harness->Find<ToggleSwitch>("RecordSwitch");
        auto* locations = harness->Find<ToggleSwitch>("LocationSwitch");
        record->click();
        QVERIFY(record->isChecked());
        QVERIFY(!locations->isEnabled());
        keys->Press(kCapsLock);
        QTRY_VERIFY(harness->GetRuntime().Emissary().Recording());
        keys->Press('Q');
        QTRY_COMPARE(harness->GetRuntime().Emissary().recorded().size(), std::size_t(1));
        keys->Press(13);  // Enter
        QTRY_COMPARE(harness->GetRuntime().Emissary().recorded().size(), std::size_t(3));
        keys->Press(kCapsLock);
        QTRY_VERIFY(!record->isChecked());  // switched off by the notification
        QVERIFY(locations->isEnabled());
        auto* list = harness->Find<QListWidget>("RecordedList");
        QCOMPARE(list->count(), 3);
        QCOMPARE(list->item(0)->text(), QString("Key Press: 'Q'"));
        QVERIFY(list->item(1)->text().startsWith("Delay for "));
        QCOMPARE(list->item(2)->text(), QString("Key Press: 'ENTER'"));

        harness->Find<QLineEdit>("ActionNameBox")->setText("Quick enter");
        harness->Find<QPushButton>("AddCustomButton")->click();
        QCOMPARE(harness->CurrentPageName(), QString("Pindeck.ProfileBuilderPage"));
        QCOMPARE(SlotText(*harness, 2), QString("Quick enter"));
        QVERIFY(harness->GetRuntime().Emissary().recorded().empty());
    }

    // The keys a person records are the recorder's alone: Enter does not operate the focused
    // switch (which would end the recording), typing lands in no text box; the pointer still
    // switches the mode off.
    void whileACaptureModeIsOnThePagesControlsIgnoreTheKeyboard_data() {
        QTest::addColumn<QString>("mode");
        QTest::newRow("record keys") << "RecordSwitch";
        QTest::newRow("capture locations") << "LocationSwitch";
    }

    void whileACaptureModeIsOnThePagesControlsIgnoreTheKeyboard() {
        QFETCH(QString, mode);
        auto keys = std::make_shared<test_support::ScriptedKeyState>();
        auto harness = Start(0, keys);
        OpenBuilderForNew(*harness);
        ChooseFromFlyout(harness->Find<QToolButton>("EditSlot2"), "Custom");
        QWidget* window = harness->GetApp().Window();
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window));
        auto* name = harness->Find<QLineEdit>("ActionNameBox");
        name->setText("Chip");
        auto* capture = harness->Find<ToggleSwitch>(mode);
        QTest::mouseClick(capture, Qt::LeftButton);
        QVERIFY(capture->isChecked());
        capture->setFocus();
        for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space, Qt::Key_Tab}) {
            QTest::keyClick(QApplication::focusWidget(), key);
        }
        QVERIFY(capture->isChecked());
        QCOMPARE(QApplication::focusWidget(), capture);
        name->setFocus();
        QTest::keyClicks(name, "A");
        QTest::keyClick(name, Qt::Key_Backspace);
        QCOMPARE(name->text(), QString("Chip"));

        QTest::mouseClick(capture, Qt::LeftButton);
        QVERIFY(!capture->isChecked());
        QTest::keyClicks(name, "s");  // the keyboard is the page's again
        QCOMPARE(name->text(), QString("Chips"));
    }

    void eachShiftPressCapturesOneLocation() {
        auto keys = std::make_shared<test_support::ScriptedKeyState>();
        auto harness = Start(0, keys);
        OpenBuilderForNew(*harness);
        ChooseFromFlyout(harness->Find<QToolButton>("EditSlot1"), "Custom");
        auto* locations = harness->Find<ToggleSwitch>("LocationSwitch");
        locations->click();
        QVERIFY(!harness->Find<ToggleSwitch>("RecordSwitch")->isEnabled());
        for (const auto& [x, y] : {std::pair{640, 360}, std::pair{10, 20}}) {
            keys->MoveCursor(x, y);
            keys->Hold(kShift);
            const std::size_t before = harness->GetRuntime().Emissary().togglePoints().size();
            QTRY_COMPARE(harness->GetRuntime().Emissary().togglePoints().size(), before + 1);
            keys->Release(kShift);
            // The sampler must see Shift up before the next press counts.
            const int queries = keys->QueryCount(kShift);
            QTRY_VERIFY(keys->QueryCount(kShift) > queries);
        }
        locations->click();
        auto* list = harness->Find<QListWidget>("RecordedList");
        QCOMPARE(list->count(), 2);
        QCOMPARE(list->item(0)->text(), QString("Mouse Location X:640, Y:360"));
        QCOMPARE(list->item(1)->text(), QString("Mouse Location X:10, Y:20"));
        const auto recorded = harness->GetRuntime().Emissary().recorded();
        QCOMPARE(recorded.size(), std::size_t(1));
        QCOMPARE(recorded[0]->GetCode(), u"MT 640 360 10 20");
    }

    void aNameWithAParenthesisCannotBeConfirmed_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("empty") << "" << false;
        QTest::newRow("plain") << "Chip" << true;
        QTest::newRow("opening") << "Chip (short" << false;
        QTest::newRow("closing") << "short)" << false;
        QTest::newRow("both") << "(x)" << false;
    }

    void aNameWithAParenthesisCannotBeConfirmed() {
        QFETCH(QString, name);
        QFETCH(bool, enabled);
        auto harness = Start();
        OpenBuilderForNew(*harness);
        ChooseFromFlyout(harness->Find<QToolButton>("EditSlot1"), "Custom");
        harness->Find<QLineEdit>("ActionNameBox")->setText(name);
        QCOMPARE(harness->Find<QPushButton>("AddCustomButton")->isEnabled(), enabled);
    }

    void leavingTheCustomPageWhileRecordingEndsTheRecording() {
        auto keys = std::make_shared<test_support::ScriptedKeyState>();
        auto harness = Start(0, keys);
        OpenBuilderForNew(*harness);
        ChooseFromFlyout(harness->Find<QToolButton>("EditSlot1"), "Custom");
        harness->Find<ToggleSwitch>("RecordSwitch")->click();
        harness->Find<QPushButton>("BackButton")->click();
        QCOMPARE(harness->CurrentPageName(), QString("Pindeck.ProfileBuilderPage"));
        // The recorder no longer samples, and no receiver is left behind: a notification now
        // would reach a page that is gone.
        QVERIFY(!harness->GetRuntime().Emissary().RecorderArmed());
        QTRY_VERIFY(!harness->Find<ToggleSwitch>("RecordSwitch"));  // the page is deleted
        harness->GetRuntime().Emissary().NotifyAll();
        QCOMPARE(SlotText(*harness, 1), QString("Not Assigned"));
    }
};

PINDECK_QT_TEST_MAIN(AuthoringTests)
#include "AuthoringTests.moc"
