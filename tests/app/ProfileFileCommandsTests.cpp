// Export and import from the window, with the file dialogs answered by the test: the profiles to
// export and the file name offered, a round trip, files that import nothing (and say why), and
// names that are taken.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <memory>
#include <sstream>

#include "ProfileFixtures.h"
#include "UiTestSupport.h"
#include "app/ExportChoiceDialog.h"
#include "app/ProfileFileCommands.h"
#include "platform/fake/RecordingPlatform.h"
#include "profiles/ProfileFile.h"
#include "profiles/ProfileManager.h"

using namespace Pindeck;

namespace {

struct Report {
    Severity severity;
    QString message;
};

// The commands over a profile manager of their own, in a window of their own; the file dialogs
// answer with `chosenPath` and remember what they were offered.
class CommandsHost {
public:
    explicit CommandsHost(const QByteArray& profileFile = {}) {
        if (!profileFile.isEmpty()) {
            QFile file(QDir(folder.path()).filePath("profile_data.json"));
            file.open(QIODevice::WriteOnly);
            file.write(profileFile);
            file.close();
            manager->LoadProfiles();
        }
        window.resize(600, 400);
        window.show();
        commands = new ProfileFileCommands(*manager,
                                           {.saveAs =
                                                [this](QWidget*, const QString& suggested) {
                                                    offered = suggested;
                                                    return chosenPath;
                                                },
                                            .open = [this](QWidget*) { return chosenPath; }},
                                           &window);
        QObject::connect(commands, &ProfileFileCommands::Reported,
                         [this](Severity severity, const QString& message) {
                             reports.push_back({severity, message});
                         });
        QObject::connect(commands, &ProfileFileCommands::ProfilesImported,
                         [this](const std::vector<std::u16string>& names) {
                             for (const std::u16string& name : names) {
                                 imported << QString::fromStdU16String(name);
                             }
                         });
    }

    QStringList Names() const {
        QStringList names;
        for (const Tambo::ProfilePtr& profile : manager->Profiles()) {
            names << QString::fromStdU16String(profile->Name());
        }
        return names;
    }

    template <typename T>
    T* OpenDialog(const QString& objectName) const {
        for (T* dialog : window.findChildren<T*>(objectName)) {
            if (dialog->isVisible()) {
                return dialog;
            }
        }
        return nullptr;
    }

    // Exports the named profiles through the dialog (the active one is checked already).
    void ExportChecked(const QStringList& names) {
        commands->Export();
        auto* dialog = OpenDialog<ExportChoiceDialog>("ExportChoiceDialog");
        QVERIFY(dialog != nullptr);
        for (int row = 0; row < dialog->ProfileList->count(); ++row) {
            QListWidgetItem* item = dialog->ProfileList->item(row);
            item->setCheckState(names.contains(item->text()) ? Qt::Checked : Qt::Unchecked);
        }
        dialog->PrimaryButton()->click();
    }

    QString File(const QString& name) const { return QDir(files.path()).filePath(name); }
    void WriteFile(const QString& name, const QByteArray& content) const {
        QFile file(File(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
    }

    QTemporaryDir folder;
    QTemporaryDir files;
    platform_fake::RecordingPlatform platform;
    std::ostringstream out;
    std::ostringstream err;
    std::shared_ptr<Tambo::ProfileManager> manager = std::make_shared<Tambo::ProfileManager>(
        platform.MakeContext(), std::filesystem::path(folder.path().toStdU16String()),
        storage::Console{out, err});
    QWidget window;
    ProfileFileCommands* commands = nullptr;
    QString chosenPath;
    QString offered;
    std::vector<Report> reports;
    QStringList imported;
};

// A file holding one profile per name, slot 0 bound to the code in the same place of `codes`
// ("KC 65" where `codes` has none).
QByteArray ProfilesFile(const QStringList& names, const QStringList& codes = {}) {
    QStringList profiles;
    for (qsizetype i = 0; i < names.size(); ++i) {
        profiles << QStringLiteral(
                        R"({"profile_name": "%1", "box_configuration": 0, "background_path": "",
                            "button_path": "", "sequences": [{"actions": ["%2"],
                            "sequence_id": 0, "sequence_name": "s"}]})")
                        .arg(names[i], codes.value(i, "KC 65"));
    }
    return (R"({"user_profiles": [)" + profiles.join(", ") + "]}").toUtf8();
}

}  // namespace

class ProfileFileCommandsTests : public QObject {
    Q_OBJECT

private slots:
    void exportedProfilesImportAsTheyWere() {
        CommandsHost from(Testing::kTwoProfiles);
        from.manager->SelectProfile(u"Course");
        from.chosenPath = from.File("both.json");
        from.commands->Export();
        auto* dialog = from.OpenDialog<ExportChoiceDialog>("ExportChoiceDialog");
        QVERIFY(dialog != nullptr);
        QCOMPARE(dialog->ProfileList->accessibleName(), QString("Profiles to export"));
        QCOMPARE(dialog->ProfileList->item(0)->checkState(), Qt::Unchecked);
        QCOMPARE(dialog->ProfileList->item(1)->checkState(), Qt::Checked);  // the active one
        QCOMPARE(dialog->CheckedNames(), std::vector<std::u16string>{u"Course"});
        from.ExportChecked({"Range", "Course"});
        QCOMPARE(QFileInfo(from.offered).fileName(), QString("Pindeck profiles.json"));
        QCOMPARE(from.reports.size(), std::size_t{1});
        QCOMPARE(from.reports[0].severity, Severity::Success);
        QVERIFY(from.reports[0].message.startsWith("2 profiles were exported to "));

        CommandsHost to;
        to.chosenPath = from.chosenPath;
        to.commands->Import();
        QCOMPARE(to.Names(), (QStringList{"Range", "Course"}));
        QCOMPARE(to.imported, (QStringList{"Range", "Course"}));
        QCOMPARE(to.reports.back().severity, Severity::Success);
        QCOMPARE(to.reports.back().message, QString("Imported: Range, Course."));
        QCOMPARE(Tambo::ProfileFile::ToText(to.manager->Profiles()),
                 Tambo::ProfileFile::ToText(from.manager->Profiles()));
    }

    void theFileNameOfferedIsTheProfilesName_data() {
        QTest::addColumn<QStringList>("profiles");
        QTest::addColumn<QString>("offered");
        QTest::newRow("one") << QStringList{"Range"} << "Range.json";
        QTest::newRow("characters no file name holds") << QStringList{"A/B: c?"} << "A_B_ c_.json";
        QTest::newRow("several") << QStringList{"Range", "Course"} << "Pindeck profiles.json";
    }

    void theFileNameOfferedIsTheProfilesName() {
        QFETCH(QStringList, profiles);
        QFETCH(QString, offered);
        CommandsHost host(ProfilesFile({"Range", "Course", "A/B: c?"}));
        host.ExportChecked(profiles);
        QCOMPARE(QFileInfo(host.offered).fileName(), offered);
        // The dialog was cancelled: nothing is written, nothing said.
        QVERIFY(host.reports.empty());
        QCOMPARE(QDir(host.files.path()).entryList(QDir::Files), QStringList());
    }

    void exportNeedsAProfileChecked() {
        CommandsHost host(Testing::kTwoProfiles);
        host.commands->Export();
        auto* dialog = host.OpenDialog<ExportChoiceDialog>("ExportChoiceDialog");
        QVERIFY(!dialog->PrimaryButton()->isEnabled());  // no profile is active
        dialog->ProfileList->item(0)->setCheckState(Qt::Checked);
        QVERIFY(dialog->PrimaryButton()->isEnabled());
        QCOMPARE(dialog->PrimaryButton()->accessibleName(), QString("Export"));
    }

    void anExportThatCannotBeWrittenSaysWhere() {
        CommandsHost host(Testing::kTwoProfiles);
        host.chosenPath = host.File("missing/out.json");
        host.ExportChecked({"Range"});
        QCOMPARE(host.reports.size(), std::size_t{1});
        QCOMPARE(host.reports[0].severity, Severity::Warning);
        QVERIFY(host.reports[0].message.contains(QDir::toNativeSeparators(host.chosenPath)));
    }

    void aFileThatCannotBeImportedChangesNothingAndSaysWhy_data() {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QStringList>("told");
        QTest::newRow("a code this program does not know")
            << ProfilesFile({"Fine", "Bad"}, {"KC 65", "ZZ 1"})
            << QStringList{"\"Bad\"", "\"ZZ 1\"", "not a command this program knows"};
        QTest::newRow("a malformed code")
            << ProfilesFile({"Worse"}, {"KC x"}) << QStringList{"\"Worse\"", "\"KC x\""};
        QTest::newRow("not JSON") << QByteArray("{nope") << QStringList{"not JSON"};
        QTest::newRow("no file") << QByteArray() << QStringList{"could not be read"};
    }

    void aFileThatCannotBeImportedChangesNothingAndSaysWhy() {
        QFETCH(QByteArray, content);
        QFETCH(QStringList, told);
        CommandsHost host(Testing::kTwoProfiles);
        host.chosenPath = host.File("in.json");
        if (!content.isEmpty()) {
            host.WriteFile("in.json", content);
        }
        host.commands->Import();
        QCOMPARE(host.Names(), (QStringList{"Range", "Course"}));
        QVERIFY(host.imported.isEmpty());
        QCOMPARE(host.reports.size(), std::size_t{1});
        QCOMPARE(host.reports[0].severity, Severity::Warning);
        QVERIFY(host.reports[0].message.contains("imported"));
        for (const QString& part : told) {
            QVERIFY2(host.reports[0].message.contains(part), qPrintable(host.reports[0].message));
        }
    }

    void aTakenNameIsImportedUnderANewOneOnlyWhenAsked_data() {
        QTest::addColumn<QStringList>("inFile");
        QTest::addColumn<QString>("offer");
        QTest::addColumn<QStringList>("added");
        QTest::newRow("one taken") << QStringList{"Range", "Putting"} << "Import as Range (2)"
                                   << QStringList{"Range (2)", "Putting"};
        QTest::newRow("two taken") << QStringList{"Range", "Course"} << "Import under new names"
                                   << QStringList{"Range (2)", "Course (2)"};
    }

    void aTakenNameIsImportedUnderANewOneOnlyWhenAsked() {
        QFETCH(QStringList, inFile);
        QFETCH(QString, offer);
        QFETCH(QStringList, added);
        CommandsHost host(Testing::kTwoProfiles);
        host.chosenPath = host.File("in.json");
        host.WriteFile("in.json", ProfilesFile(inFile));

        host.commands->Import();
        auto* question = host.OpenDialog<ContentDialog>("NameTakenDialog");
        QVERIFY(question != nullptr);
        QCOMPARE(question->PrimaryButton()->accessibleName(), offer);
        QCOMPARE(question->CloseButton()->accessibleName(), QString("Cancel"));
        question->CloseButton()->click();
        QCOMPARE(host.Names(), (QStringList{"Range", "Course"}));
        QVERIFY(host.reports.empty());

        host.commands->Import();
        host.OpenDialog<ContentDialog>("NameTakenDialog")->PrimaryButton()->click();
        QCOMPARE(host.Names(), QStringList({"Range", "Course"}) + added);
        QCOMPARE(host.imported, added);
    }
};

PINDECK_QT_TEST_MAIN(ProfileFileCommandsTests)

#include "ProfileFileCommandsTests.moc"
