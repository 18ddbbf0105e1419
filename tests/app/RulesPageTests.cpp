// The automatic-profiles page through its named elements: the rules as the file holds them,
// adding, changing, moving and deleting rules, the choice for when none matches, picking the
// program in front, saving (and failing to), leaving with changes, and the keyboard.

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <memory>
#include <optional>
#include <string>

#include "UiTestSupport.h"
#include "app/ProgramPicker.h"
#include "app/RuleDialog.h"
#include "app/RulesPage.h"
#include "app/TwoLineItemDelegate.h"
#include "profiles/AppRulesFile.h"
#include "ui/ContentDialog.h"
#include "ui/InfoBar.h"
#include "ui/PageNames.h"
#include "ui/PageRegistry.h"
#include "ui/RootFrame.h"

using namespace Pindeck;
using Tambo::platform::ForegroundWindow;

namespace {

constexpr std::uint32_t kOwnPid = 4242;

const QByteArray kTwoRules = R"({
    "fallback": "Course",
    "kept": {"by": "a newer Pindeck"},
    "rules": [
        {"executable": "xterm", "window_class": "XTerm", "title_contains": "golf",
         "profile": "Range Day", "note": "mine"},
        {"executable": "gspro.exe", "window_class": null, "title_contains": null,
         "profile": "Gone"}
    ]
})";

// The page in a frame of its own, beside a stand-in main page, over a data folder of its own and
// a window in front that the test chooses.
class PageHost {
public:
    void WriteRules(const QByteArray& content) const {
        QFile file(FilePath());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    QString FilePath() const { return QDir(folder.path()).filePath("app_rules.json"); }
    QByteArray FileText() const {
        QFile file(FilePath());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    Tambo::AppRules Saved() const {
        QFile file(FilePath());
        if (!file.open(QIODevice::ReadOnly)) {
            return {};
        }
        std::string error;
        return Tambo::AppRulesFile::Parse(file.readAll().toStdString(), error).value();
    }

    void Open(std::vector<std::u16string> profiles = {u"Range Day", u"Course"}) {
        if (dataFolder.isEmpty()) {
            dataFolder = folder.path();
        }
        registry_.Register(
            PageNames::kMainPage,
            [] {
                auto* page = new Page;
                page->setObjectName("MainPage");
                return page;
            },
            PageLifetime::Kept);
        registry_.Register(PageNames::kRulesPage, [this, profiles] {
            return new RulesPage(RulesPageSetup{
                .dataFolder = std::filesystem::path(dataFolder.toStdU16String()),
                .profiles = profiles,
                .frontWindow =
                    [this](std::string& whyNot) {
                        whyNot = frontWhyNot;
                        return front;
                    },
                .rulesSaved = [this] { ++savedCount; },
                .ownPid = kOwnPid,
            });
        });
        frame = std::make_unique<RootFrame>(registry_);
        frame->resize(900, 600);
        QVERIFY(frame->Navigate(PageNames::kRulesPage));
        frame->show();
        QVERIFY(QTest::qWaitForWindowExposed(frame.get()));
        page = qobject_cast<RulesPage*>(frame->CurrentPage());
        QVERIFY(page != nullptr);
        page->Picker->SetStepMs(10);
    }

    // The dialog of that type open now (closed ones wait for the event loop to be deleted).
    template <typename T>
    T* OpenDialog(const QString& objectName) const {
        for (T* dialog : page->findChildren<T*>(objectName)) {
            if (dialog->isVisible()) {
                return dialog;
            }
        }
        return nullptr;
    }

    QStringList RuleLines() const {
        QStringList lines;
        for (int row = 0; row < page->RuleList->count(); ++row) {
            lines << page->RuleList->item(row)->text();
        }
        return lines;
    }

    // Adds a rule through the dialog as a person would.
    void AddRule(const QString& executable, const QString& profile, const QString& windowClass = {},
                 const QString& title = {}) {
        page->AddRuleButton->click();
        RuleDialog* dialog = OpenDialog<RuleDialog>("RuleDialog");
        QVERIFY(dialog != nullptr);
        Fill(dialog, executable, profile, windowClass, title);
        QVERIFY(dialog->PrimaryButton()->isEnabled());
        dialog->PrimaryButton()->click();
        QVERIFY(!dialog->isVisible());
    }

    static void Fill(RuleDialog* dialog, const QString& executable, const QString& profile,
                     const QString& windowClass, const QString& title) {
        dialog->ExecutableEdit->setText(executable);
        dialog->WindowClassEdit->setText(windowClass);
        dialog->TitleEdit->setText(title);
        dialog->ProfileChoice->setCurrentIndex(dialog->ProfileChoice->findData(profile));
    }

    QTemporaryDir folder;
    QString dataFolder;
    std::optional<ForegroundWindow> front;
    std::string frontWhyNot;
    int savedCount = 0;
    std::unique_ptr<RootFrame> frame;
    RulesPage* page = nullptr;

private:
    PageRegistry registry_;
};

QStringList ComboEntries(const QComboBox* combo) {
    QStringList entries;
    for (int i = 0; i < combo->count(); ++i) {
        entries << combo->itemText(i);
    }
    return entries;
}

}  // namespace

Q_DECLARE_METATYPE(std::optional<Tambo::platform::ForegroundWindow>)

class RulesPageTests : public QObject {
    Q_OBJECT

private slots:
    void theRulesAreShownInOrderAsProgramArrowProfile() {
        PageHost host;
        host.WriteRules(kTwoRules);
        host.Open();
        RulesPage* page = host.page;
        QCOMPARE(host.RuleLines(),
                 (QStringList{"xterm \u2192 Range Day", "gspro.exe \u2192 Gone"}));
        QListWidgetItem* first = page->RuleList->item(0);
        QCOMPARE(first->data(TwoLineItemDelegate::kSecondLineRole).toString(),
                 QString("window class \u201CXTerm\u201D; title contains \u201Cgolf\u201D"));
        QCOMPARE(first->toolTip(), first->data(TwoLineItemDelegate::kSecondLineRole).toString());
        QVERIFY(page->RuleList->item(1)
                    ->data(TwoLineItemDelegate::kSecondLineRole)
                    .toString()
                    .contains("no profile has this name"));
        QCOMPARE(page->RuleList->accessibleName(), QString("Rules"));

        QCOMPARE(ComboEntries(page->FallbackChoice),
                 (QStringList{"Keep the current profile", "Range Day", "Course"}));
        QCOMPARE(page->FallbackChoice->currentText(), QString("Course"));
        QCOMPARE(page->FallbackChoice->accessibleName(), QString("When no rule matches"));
        bool labelled = false;
        for (QLabel* label : page->findChildren<QLabel*>()) {
            labelled = labelled || (label->buddy() == page->FallbackChoice &&
                                    label->text() == "When no rule matches");
        }
        QVERIFY2(labelled, "the combo box has a visible label whose buddy it is");

        const std::pair<QPushButton*, const char*> buttons[] = {
            {page->PickProgramButton, "Pick the program"},
            {page->AddRuleButton, "Add rule"},
            {page->EditRuleButton, "Edit rule"},
            {page->MoveUpButton, "Move up"},
            {page->MoveDownButton, "Move down"},
            {page->DeleteRuleButton, "Delete rule"},
            {page->SaveButton, "Save"},
            {page->BackButton, "Back"},
        };
        for (const auto& [button, name] : buttons) {
            QCOMPARE(button->accessibleName(), QString(name));
            QCOMPARE(button->text(), QString(name));
            QVERIFY(button->isVisible());
        }
        QVERIFY(!page->RulesNotice->IsOpen());
        QVERIFY(!page->HasUnsavedChanges());
    }

    void aFallbackNamingNoProfileIsOfferedAsItIs() {
        PageHost host;
        host.WriteRules(R"({"rules": [], "fallback": "Old"})");
        host.Open();
        QCOMPARE(ComboEntries(host.page->FallbackChoice),
                 (QStringList{"Keep the current profile", "Range Day", "Course",
                              "Old (no such profile)"}));
        QCOMPARE(host.page->FallbackChoice->currentIndex(), 3);
        host.page->FallbackChoice->setCurrentIndex(0);
        QVERIFY(host.page->HasUnsavedChanges());
        host.page->SaveButton->click();
        QVERIFY(!host.Saved().fallback.has_value());
    }

    void buttonsAreEnabledOnlyWhenTheyMakeSense() {
        PageHost host;
        host.WriteRules(kTwoRules);
        host.Open();
        RulesPage* page = host.page;
        struct Case {
            int row;
            bool edit, up, down;
        };
        for (const Case c : {Case{0, true, false, true}, Case{1, true, true, false},
                             Case{-1, false, false, false}}) {
            page->RuleList->setCurrentRow(c.row);
            QCOMPARE(page->EditRuleButton->isEnabled(), c.edit);
            QCOMPARE(page->DeleteRuleButton->isEnabled(), c.edit);
            QCOMPARE(page->MoveUpButton->isEnabled(), c.up);
            QCOMPARE(page->MoveDownButton->isEnabled(), c.down);
        }
        QVERIFY(page->AddRuleButton->isEnabled());
        QVERIFY(page->PickProgramButton->isEnabled());
        QVERIFY(!page->SaveButton->isEnabled());

        // Without profiles there is nothing a rule could switch to.
        PageHost bare;
        bare.Open({});
        QVERIFY(!bare.page->AddRuleButton->isEnabled());
        QVERIFY(!bare.page->PickProgramButton->isEnabled());
        auto* hint = bare.page->findChild<QLabel*>("RulesEmptyHint");
        QVERIFY(hint->isVisible());
        QVERIFY(hint->text().contains("make a profile first"));
    }

    void addEditMoveAndDeleteThenSaveWritesTheFile() {
        PageHost host;
        host.WriteRules(kTwoRules);
        host.Open();
        RulesPage* page = host.page;
        host.AddRule("GSPro.exe", "Course");
        host.AddRule("obs", "Range Day", "obs", "Scene");
        QCOMPARE(host.RuleLines(),
                 (QStringList{"xterm \u2192 Range Day", "gspro.exe \u2192 Gone",
                              "GSPro.exe \u2192 Course", "obs \u2192 Range Day"}));
        QCOMPARE(page->RuleList->currentRow(), 3);  // the new rule is selected
        QVERIFY(page->HasUnsavedChanges());
        QVERIFY(page->SaveButton->isEnabled());

        // Change the first rule: its window class goes, its profile changes.
        page->RuleList->setCurrentRow(0);
        page->EditRuleButton->click();
        RuleDialog* dialog = host.OpenDialog<RuleDialog>("RuleDialog");
        QVERIFY(dialog != nullptr);
        QCOMPARE(dialog->ExecutableEdit->text(), QString("xterm"));
        QCOMPARE(dialog->WindowClassEdit->text(), QString("XTerm"));
        QCOMPARE(dialog->TitleEdit->text(), QString("golf"));
        QCOMPARE(dialog->ProfileChoice->currentText(), QString("Range Day"));
        PageHost::Fill(dialog, "xterm", "Course", "", "golf");
        dialog->PrimaryButton()->click();

        page->MoveDownButton->click();  // xterm below gspro.exe
        QCOMPARE(page->RuleList->currentRow(), 1);
        page->RuleList->setCurrentRow(3);
        page->MoveUpButton->click();  // obs above GSPro.exe
        page->RuleList->setCurrentRow(0);
        page->DeleteRuleButton->click();  // gspro.exe → Gone
        QCOMPARE(page->RuleList->currentRow(), 0);
        QCOMPARE(host.RuleLines(), (QStringList{"xterm \u2192 Course", "obs \u2192 Range Day",
                                                "GSPro.exe \u2192 Course"}));
        page->FallbackChoice->setCurrentIndex(page->FallbackChoice->findText("Range Day"));
        QCOMPARE(host.FileText(), kTwoRules);  // nothing written yet

        page->SaveButton->click();
        QCOMPARE(host.savedCount, 1);
        QVERIFY(!page->HasUnsavedChanges());
        QVERIFY(!page->SaveButton->isEnabled());
        QVERIFY(page->RulesNotice->IsOpen());
        QCOMPARE(page->RulesNotice->GetSeverity(), Severity::Success);
        const Tambo::AppRules saved = host.Saved();
        QVERIFY(saved == page->Rules());
        QCOMPARE(saved.rules.size(), std::size_t{3});
        QCOMPARE(saved.rules[0].executable, std::u16string(u"xterm"));
        QVERIFY(!saved.rules[0].windowClass.has_value());
        QCOMPARE(saved.rules[0].titleContains, std::optional<std::u16string>(u"golf"));
        QCOMPARE(saved.rules[0].profile, std::u16string(u"Course"));
        QCOMPARE(saved.rules[0].otherMembers.dump(), std::string(R"({"note":"mine"})"));
        QCOMPARE(saved.rules[1].windowClass, std::optional<std::u16string>(u"obs"));
        QCOMPARE(saved.rules[1].titleContains, std::optional<std::u16string>(u"Scene"));
        QVERIFY(!saved.rules[2].windowClass.has_value());
        QCOMPARE(saved.fallback, std::optional<std::u16string>(u"Range Day"));
        QCOMPARE(saved.otherMembers.dump(), std::string(R"({"kept":{"by":"a newer Pindeck"}})"));
    }

    void theRuleDialogNeedsAProgramAndLeavesBlankFieldsOpen() {
        PageHost host;
        host.Open();
        host.page->AddRuleButton->click();
        RuleDialog* dialog = host.OpenDialog<RuleDialog>("RuleDialog");
        QVERIFY(dialog != nullptr);
        const std::pair<QWidget*, const char*> fields[] = {
            {dialog->ExecutableEdit, "Program"},
            {dialog->WindowClassEdit, "Window class"},
            {dialog->TitleEdit, "Title contains"},
            {dialog->ProfileChoice, "Profile"},
        };
        for (const auto& [field, name] : fields) {
            QCOMPARE(field->accessibleName(), QString(name));
        }
        QCOMPARE(ComboEntries(dialog->ProfileChoice), (QStringList{"Range Day", "Course"}));
        QVERIFY(!dialog->PrimaryButton()->isEnabled());
        dialog->ExecutableEdit->setText("   ");
        QVERIFY(!dialog->PrimaryButton()->isEnabled());
        dialog->ExecutableEdit->setText("  xterm ");
        dialog->WindowClassEdit->setText("  ");
        QVERIFY(dialog->PrimaryButton()->isEnabled());
        const Tambo::AppRule rule = dialog->Rule();
        QCOMPARE(rule.executable, std::u16string(u"xterm"));
        QVERIFY(!rule.windowClass.has_value());
        QVERIFY(!rule.titleContains.has_value());
        QCOMPARE(rule.profile, std::u16string(u"Range Day"));

        // Cancel adds nothing.
        dialog->CloseButton()->click();
        QCOMPARE(host.page->RuleList->count(), 0);
        QVERIFY(!host.page->HasUnsavedChanges());
    }

    void aRuleForAMissingProfileKeepsItWhenEdited() {
        PageHost host;
        host.WriteRules(kTwoRules);
        host.Open();
        host.page->RuleList->setCurrentRow(1);
        host.page->EditRuleButton->click();
        RuleDialog* dialog = host.OpenDialog<RuleDialog>("RuleDialog");
        QCOMPARE(dialog->ProfileChoice->currentText(), QString("Gone (no such profile)"));
        dialog->PrimaryButton()->click();
        QCOMPARE(host.page->Rules().rules[1].profile, std::u16string(u"Gone"));
        QVERIFY(!host.page->HasUnsavedChanges());
    }

    void pickingTheProgramCountsDownThenOpensTheDialogFilledIn() {
        PageHost host;
        host.front = ForegroundWindow{.executable = u"xterm",
                                      .windowClass = u"XTerm",
                                      .title = u"golf \u2014 range",
                                      .pid = 77};
        host.Open();
        RulesPage* page = host.page;
        page->PickProgramButton->click();
        QCOMPARE(page->CountdownLabel->text(), QString("Switch to the program\u2026 5"));
        QVERIFY(page->CountdownLabel->isVisible());
        QVERIFY(!page->PickProgramButton->isEnabled());
        QTRY_COMPARE(page->CountdownLabel->text(), QString("Switch to the program\u2026 1"));

        QTRY_VERIFY(host.OpenDialog<RuleDialog>("RuleDialog") != nullptr);
        RuleDialog* dialog = host.OpenDialog<RuleDialog>("RuleDialog");
        QVERIFY(!page->CountdownLabel->isVisible());
        QVERIFY(page->PickProgramButton->isEnabled());
        QCOMPARE(dialog->ExecutableEdit->text(), QString("xterm"));
        QVERIFY(dialog->WindowClassEdit->text().isEmpty());  // narrowing is the person's choice
        QVERIFY(dialog->FrontWindowHint->isVisible());
        QVERIFY(dialog->FrontWindowHint->text().contains("\"XTerm\""));
        QVERIFY(dialog->FrontWindowHint->text().contains("golf \u2014 range"));
        dialog->PrimaryButton()->click();
        QCOMPARE(host.RuleLines(), QStringList{"xterm \u2192 Range Day"});
    }

    void pickingWithoutAProgramInFrontSaysWhy_data() {
        QTest::addColumn<std::optional<ForegroundWindow>>("front");
        QTest::addColumn<QString>("whyNot");
        QTest::addColumn<QString>("told");
        QTest::newRow("Pindeck's own window")
            << std::optional(
                   ForegroundWindow{u"pindeck", u"Pindeck", u"Automatic profiles", kOwnPid})
            << ""
            << "Pindeck's own window was in front";
        QTest::newRow("nothing in front") << std::optional<ForegroundWindow>() << ""
                                          << "No window was in front";
        QTest::newRow("the desktop cannot tell")
            << std::optional<ForegroundWindow>() << "no display"
            << "Pindeck cannot tell which program is in front: no display";
        QTest::newRow("no executable") << std::optional(ForegroundWindow{u"", u"X", u"", 9}) << ""
                                       << "did not say which program";
    }

    void pickingWithoutAProgramInFrontSaysWhy() {
        QFETCH(std::optional<ForegroundWindow>, front);
        QFETCH(QString, whyNot);
        QFETCH(QString, told);
        PageHost host;
        host.front = front;
        host.frontWhyNot = whyNot.toStdString();
        host.Open();
        host.page->PickProgramButton->click();
        QTRY_VERIFY(host.page->RulesNotice->IsOpen());
        QVERIFY2(host.page->RulesNotice->Message().contains(told),
                 qPrintable(host.page->RulesNotice->Message()));
        QCOMPARE(host.page->RulesNotice->accessibleName(), host.page->RulesNotice->Message());
        QVERIFY(host.OpenDialog<RuleDialog>("RuleDialog") == nullptr);
        QVERIFY(!host.page->CountdownLabel->isVisible());
        QVERIFY(host.page->PickProgramButton->isEnabled());
    }

    void aSaveThatFailsIsShownAndNothingIsLost() {
        PageHost host;
        host.dataFolder = QDir(host.folder.path()).filePath("missing");
        host.Open();
        host.AddRule("xterm", "Course");
        host.page->SaveButton->click();
        InfoBar* notice = host.page->RulesNotice;
        QVERIFY(notice->IsOpen());
        QCOMPARE(notice->GetSeverity(), Severity::Warning);
        QVERIFY(notice->Message().startsWith("Your rules could not be saved"));
        QVERIFY(notice->Message().contains("app_rules.json"));
        QCOMPARE(host.savedCount, 0);
        QVERIFY(host.page->HasUnsavedChanges());
        QCOMPARE(host.RuleLines(), QStringList{"xterm \u2192 Course"});
        QVERIFY(host.page->SaveButton->isEnabled());
    }

    void anUnreadableFileIsKeptAsideAndSaid() {
        PageHost host;
        host.WriteRules("{not json");
        host.Open();
        InfoBar* notice = host.page->RulesNotice;
        QVERIFY(notice->IsOpen());
        QCOMPARE(notice->GetSeverity(), Severity::Warning);
        QVERIFY(notice->Message().contains("app_rules.json.bad"));
        QVERIFY(QFile::exists(host.FilePath() + ".bad"));
        QCOMPARE(host.page->RuleList->count(), 0);
    }

    void leavingWithChangesAsks_data() {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("left");
        QTest::addColumn<bool>("written");
        QTest::newRow("Save") << "Save" << true << true;
        QTest::newRow("Discard") << "Discard" << true << false;
        QTest::newRow("Cancel") << "Cancel" << false << false;
    }

    void leavingWithChangesAsks() {
        QFETCH(QString, answer);
        QFETCH(bool, left);
        QFETCH(bool, written);
        PageHost host;
        host.Open();
        host.AddRule("xterm", "Course");
        host.page->BackButton->click();
        auto* question = host.OpenDialog<ContentDialog>("UnsavedRulesDialog");
        QVERIFY(question != nullptr);
        QCOMPARE(host.frame->CurrentTypeName(), QString(PageNames::kRulesPage));
        for (QPushButton* button :
             {question->PrimaryButton(), question->SecondaryButton(), question->CloseButton()}) {
            if (button->accessibleName() == answer) {
                button->click();
            }
        }
        QCOMPARE(host.frame->CurrentTypeName(),
                 QString(left ? PageNames::kMainPage : PageNames::kRulesPage));
        QCOMPARE(QFile::exists(host.FilePath()), written);
        QCOMPARE(host.savedCount, written ? 1 : 0);
    }

    void leavingWithoutChangesAsksNothing() {
        PageHost host;
        host.WriteRules(kTwoRules);
        host.Open();
        host.page->BackButton->click();
        QCOMPARE(host.frame->CurrentTypeName(), QString(PageNames::kMainPage));
    }

    void theKeyboardAloneReachesThePageInReadingOrder() {
        PageHost host;
        host.WriteRules(kTwoRules);
        host.Open();
        host.frame->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(host.frame.get()));
        host.page->BackButton->setFocus();
        QStringList visited{QApplication::focusWidget()->accessibleName()};
        for (int step = 0; step < 9; ++step) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            visited << QApplication::focusWidget()->accessibleName();
        }
        // Save has nothing to save, so it is passed over.
        QCOMPARE(visited, (QStringList{"Back", "Pick the program", "Add rule", "Rules", "Edit rule",
                                       "Move down", "Delete rule", "When no rule matches", "Back",
                                       "Pick the program"}));
        // The Delete key deletes the chosen rule.
        host.page->RuleList->setFocus();
        host.page->RuleList->setCurrentRow(0);
        QTest::keyClick(host.page->RuleList, Qt::Key_Delete);
        QCOMPARE(host.RuleLines(), QStringList{"gspro.exe \u2192 Gone"});
    }
};

PINDECK_QT_TEST_MAIN(RulesPageTests)

#include "RulesPageTests.moc"
