// The preferences page through its named elements: what it shows, each change saved at once,
// "Start with the computer" as the autostart entry is, failures told on the page, no tray, the
// way back and the keyboard.

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <memory>
#include <optional>

#include "ScriptedJoystick.h"
#include "UiTestSupport.h"
#include "app/Autostart.h"
#include "app/PreferencesPage.h"
#include "platform/fake/RecordingPlatform.h"
#include "runtime/Preferences.h"
#include "runtime/Runtime.h"
#include "ui/InfoBar.h"
#include "ui/PageNames.h"
#include "ui/PageRegistry.h"
#include "ui/RootFrame.h"

using namespace Pindeck;

namespace {

// An autostart entry that is whatever the test says, and refuses changes when told to.
class FakeAutostart final : public Autostart {
public:
    bool IsEnabled() const override { return enabled; }
    bool Enable(QString& whyNot) override { return Change(true, whyNot); }
    bool Disable(QString& whyNot) override { return Change(false, whyNot); }
    QString Location() const override { return "the fake"; }

    bool enabled = false;
    QString refusal;  // when set, changes fail with it

private:
    bool Change(bool on, QString& whyNot) {
        if (!refusal.isEmpty()) {
            whyNot = refusal;
            return false;
        }
        enabled = on;
        return true;
    }
};

struct BoxCase {
    const char* objectName;
    const char* text;
};

const BoxCase kBoxes[] = {
    {"ControllerAtStartBox", "Switch the controller on when Pindeck starts"},
    {"StartWithComputerBox", "Start with the computer"},
    {"KeepInTrayBox", "Keep running in the tray when the window is closed"},
    {"NotifyProfileBox", "Tell me when the profile changes"},
};

struct PreferenceBox {
    const char* objectName;
    Preference preference;
};

const PreferenceBox kPreferenceBoxes[] = {
    {"ControllerAtStartBox", Preference::ControllerOnAtStart},
    {"KeepInTrayBox", Preference::KeepRunningInTray},
    {"NotifyProfileBox", Preference::NotifyProfileChanges},
};

// The page in a frame of its own, beside a stand-in main page, over a data folder of its own.
class PageHost {
public:
    explicit PageHost(TrayAvailability tray = TrayAvailability::Available,
                      Autostart* autostart = nullptr)
        : autostart_(autostart ? autostart : &fakeAutostart), tray_(tray) {}

    void WriteFile(const QByteArray& content) const {
        QFile file(FilePath());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    QString FilePath() const { return QDir(folder.path()).filePath(Preferences::kFileName); }

    // Loads the preferences from `dataFolder` (the host's own when empty) and opens the page.
    void Open(const QString& dataFolder = {}) {
        runtime = std::make_unique<Runtime>(RuntimeServices{
            .play = platform.Services(),
            .joystick = joystick,
            .dataFolder = (dataFolder.isEmpty() ? folder.path() : dataFolder).toStdString(),
            .console = storage::Console{out, err}});
        runtime->LoadPreferences();
        preferences = &runtime->UserPreferences();
        registry_.Register(
            PageNames::kMainPage,
            [] {
                auto* page = new Page;
                page->setObjectName("MainPage");
                return page;
            },
            PageLifetime::Kept);
        registry_.Register(PreferencesPage::kPageName, [this] {
            return new PreferencesPage(runtime->State(), *preferences, *autostart_, tray_);
        });
        frame = std::make_unique<RootFrame>(registry_);
        frame->resize(800, 600);
        QVERIFY(frame->Navigate(PreferencesPage::kPageName));
        frame->show();
        QVERIFY(QTest::qWaitForWindowExposed(frame.get()));
    }

    template <typename T>
    T* Find(const QString& objectName) const {
        return frame->CurrentPage()->findChild<T*>(objectName);
    }
    QCheckBox* Box(const char* objectName) const { return Find<QCheckBox>(objectName); }
    InfoBar* Notice() const { return Find<InfoBar>("PreferencesProblemNotice"); }

    // What a fresh start would read.
    bool Stored(Preference preference) const {
        Preferences reread(folder.path().toStdString(), storage::Console{out, err});
        reread.Load();
        return reread.Get(preference);
    }

    QTemporaryDir folder;
    FakeAutostart fakeAutostart;
    // Before the runtime, which writes to them until it ends.
    mutable std::ostringstream out;
    mutable std::ostringstream err;
    platform_fake::RecordingPlatform platform;
    std::shared_ptr<test_support::ScriptedJoystick> joystick =
        std::make_shared<test_support::ScriptedJoystick>();
    std::unique_ptr<Runtime> runtime;
    Preferences* preferences = nullptr;
    std::unique_ptr<RootFrame> frame;

private:
    Autostart* autostart_;
    TrayAvailability tray_;
    PageRegistry registry_;
};

}  // namespace

class PreferencesPageTests : public QObject {
    Q_OBJECT

private slots:
    void theBoxesAreNamedAndShowWhatIsStored() {
        PageHost host;
        host.WriteFile(R"({"controller_on_at_start": true, "keep_running_in_tray": false})");
        host.fakeAutostart.enabled = true;
        host.Open();
        for (const BoxCase& c : kBoxes) {
            QCheckBox* box = host.Box(c.objectName);
            QVERIFY2(box != nullptr, c.objectName);
            QCOMPARE(box->accessibleName(), QString(c.text));
            QCOMPARE(box->text(), QString(c.text));
            QVERIFY(box->isVisible());
            QVERIFY(box->isEnabled());
        }
        QCOMPARE(host.Box("ControllerAtStartBox")->isChecked(), true);
        QCOMPARE(host.Box("StartWithComputerBox")->isChecked(), true);
        QCOMPARE(host.Box("KeepInTrayBox")->isChecked(), false);
        QCOMPARE(host.Box("NotifyProfileBox")->isChecked(), true);  // the default
        QCOMPARE(host.Find<QPushButton>("PreferencesBackButton")->accessibleName(),
                 QString("Back"));
        QVERIFY(!host.Notice()->IsOpen());
        QVERIFY(host.Find<QLabel>("TrayUnavailableHint") == nullptr);
    }

    void openingThePageWritesNothing() {
        PageHost host;
        host.Open();
        QVERIFY(!QFile::exists(host.FilePath()));
        QCOMPARE(QDir(host.folder.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries),
                 QStringList());
    }

    void eachChangeIsSavedAtOnce() {
        PageHost host;
        host.Open();
        for (const PreferenceBox& c : kPreferenceBoxes) {
            QCheckBox* box = host.Box(c.objectName);
            const bool before = box->isChecked();
            QCOMPARE(before, Preferences::Default(c.preference));
            box->click();
            QCOMPARE(host.Stored(c.preference), !before);
            QCOMPARE(host.preferences->Get(c.preference), !before);
            box->click();
            QCOMPARE(host.Stored(c.preference), before);
        }
        QVERIFY(!host.Notice()->IsOpen());
        QCOMPARE(QString::fromStdString(host.err.str()), QString());
    }

    void startWithTheComputerChangesTheEntryAndNotThePreferencesFile() {
        PageHost host;
        host.Open();
        QCheckBox* box = host.Box("StartWithComputerBox");
        QVERIFY(!box->isChecked());
        box->click();
        QVERIFY(host.fakeAutostart.enabled);
        QVERIFY(box->isChecked());
        box->click();
        QVERIFY(!host.fakeAutostart.enabled);
        QVERIFY(!box->isChecked());
        QVERIFY(!QFile::exists(host.FilePath()));
        QVERIFY(!host.Notice()->IsOpen());
    }

    void anEntryThatCannotBeChangedIsShownAsItIsWithTheReason() {
        PageHost host;
        host.fakeAutostart.enabled = true;
        host.fakeAutostart.refusal = "The entry is someone else's.";
        host.Open();
        QCheckBox* box = host.Box("StartWithComputerBox");
        QVERIFY(box->isChecked());
        box->click();
        QVERIFY(box->isChecked());  // still starts with the computer
        QVERIFY(host.Notice()->IsOpen());
        QVERIFY(host.Notice()->isVisible());
        QVERIFY(host.Notice()->Message().contains("The entry is someone else's."));
        QCOMPARE(host.Notice()->accessibleName(), host.Notice()->Message());

        // A change that works closes the warning.
        host.fakeAutostart.refusal.clear();
        box->click();
        QVERIFY(!box->isChecked());
        QVERIFY(!host.Notice()->IsOpen());
    }

#ifndef _WIN32
    // The real entry on Linux: a pindeck.desktop of the user's own is shown and left alone.
    void theAutostartBoxShowsTheDesktopsEntry() {
        QTemporaryDir config;
        const QString folder = QDir(config.path()).filePath("autostart");
        const QString file = QDir(folder).filePath("pindeck.desktop");
        QVERIFY(QDir().mkpath(folder));
        const QByteArray own = "[Desktop Entry]\nType=Application\nName=Mine\nExec=pindeck\n";
        {
            QFile entry(file);
            QVERIFY(entry.open(QIODevice::WriteOnly));
            entry.write(own);
        }
        const std::unique_ptr<Autostart> autostart =
            MakeXdgAutostart(folder, "/usr/local/bin/pindeck");
        {
            PageHost host(TrayAvailability::Available, autostart.get());
            host.Open();
            QCheckBox* box = host.Box("StartWithComputerBox");
            QVERIFY(box->isChecked());
            box->click();
            QVERIFY(box->isChecked());
            QVERIFY(host.Notice()->IsOpen());
            QVERIFY(host.Notice()->Message().contains(file));
            QFile entry(file);
            QVERIFY(entry.open(QIODevice::ReadOnly));
            QCOMPARE(entry.readAll(), own);
        }
        QVERIFY(QFile::remove(file));
        PageHost host(TrayAvailability::Available, autostart.get());
        host.Open();
        QCheckBox* box = host.Box("StartWithComputerBox");
        QVERIFY(!box->isChecked());
        box->click();
        QVERIFY(box->isChecked());
        QVERIFY(QFile::exists(file));
        QVERIFY(!host.Notice()->IsOpen());
    }
#endif

    void aSaveThatFailsIsShownAndTheChoiceStillHolds() {
        PageHost host;
        host.Open(QDir(host.folder.path()).filePath("missing"));
        QCheckBox* box = host.Box("ControllerAtStartBox");
        box->click();
        QVERIFY(box->isChecked());
        QVERIFY(host.preferences->Get(Preference::ControllerOnAtStart));
        QVERIFY(host.Notice()->IsOpen());
        QVERIFY(host.Notice()->isVisible());
        QVERIFY(
            host.Notice()->Message().startsWith("Your choice holds until Pindeck ends, but it "
                                                "could not be saved: "));
        QCOMPARE(host.Notice()->GetSeverity(), Severity::Warning);
    }

    void withoutATrayTheTrayBoxIsDisabledAndSaysWhy() {
        PageHost host(TrayAvailability::Unavailable);
        host.Open();
        QVERIFY(!host.Box("KeepInTrayBox")->isEnabled());
        auto* hint = host.Find<QLabel>("TrayUnavailableHint");
        QVERIFY(hint != nullptr);
        QVERIFY(hint->isVisible());
        QVERIFY(hint->text().contains("no tray"));
        for (const char* other :
             {"ControllerAtStartBox", "StartWithComputerBox", "NotifyProfileBox"}) {
            QVERIFY(host.Box(other)->isEnabled());
        }
    }

    void backLeadsToTheMainPage() {
        PageHost host;
        host.Open();
        host.Find<QPushButton>("PreferencesBackButton")->click();
        QCOMPARE(host.frame->CurrentTypeName(), QString(PageNames::kMainPage));
    }

    void theKeyboardAloneReachesAndOperatesThePageInReadingOrder() {
        PageHost host(TrayAvailability::Unavailable);
        host.Open();
        host.frame->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(host.frame.get()));
        host.Find<QPushButton>("PreferencesBackButton")->setFocus();
        QStringList visited{QApplication::focusWidget()->accessibleName()};
        for (int step = 0; step < 6; ++step) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            visited << QApplication::focusWidget()->accessibleName();
        }
        // The disabled tray box is passed over; the last Tab comes round to the start.
        QCOMPARE(visited,
                 (QStringList{"Back", "Switch the controller on when Pindeck starts",
                              "Start with the computer", "Tell me when the profile changes",
                              "Button box", "Hold time", "Back"}));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        QVERIFY(!host.Box("NotifyProfileBox")->isChecked());
        QVERIFY(!host.Stored(Preference::NotifyProfileChanges));
    }
};

PINDECK_QT_TEST_MAIN(PreferencesPageTests)

#include "PreferencesPageTests.moc"
