#include "ProfileFileCommands.h"

#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QStandardPaths>
#include <filesystem>
#include <utility>

#include "ExportChoiceDialog.h"
#include "profiles/ProfileManager.h"
#include "profiles/ProfileTransfer.h"
#include "storage/AtomicFile.h"
#include "ui/ContentDialog.h"

namespace Pindeck {
namespace {

namespace Transfer = Tambo::ProfileTransfer;

const QString kJsonFilter = QStringLiteral("Profile files (*.json);;All files (*)");

std::filesystem::path PathOf(const QString& path) {
    return std::filesystem::path(path.toStdU16String());
}

// A profile's name as a file name: characters no file name may hold (on Windows, the strictest)
// become "_".
QString FileNameFor(const QString& profileName) {
    QString name = profileName.trimmed();
    for (QChar& c : name) {
        if (c.unicode() < 0x20 || QStringLiteral("\\/:*?\"<>|").contains(c)) {
            c = u'_';
        }
    }
    return (name.isEmpty() ? QStringLiteral("Pindeck profiles") : name) + ".json";
}

QString SuggestedPath(const std::vector<std::u16string>& names) {
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folder.isEmpty()) {
        folder = QDir::homePath();
    }
    const QString file = names.size() == 1 ? FileNameFor(QString::fromStdU16String(names.front()))
                                           : QStringLiteral("Pindeck profiles.json");
    return QDir(folder).filePath(file);
}

QStringList QtNames(const std::vector<std::u16string>& names) {
    QStringList list;
    for (const std::u16string& name : names) {
        list << QString::fromStdU16String(name);
    }
    return list;
}

std::vector<std::u16string> ProfileNames(const Tambo::ProfileManager& profiles) {
    std::vector<std::u16string> names;
    for (const Tambo::ProfilePtr& profile : profiles.Profiles()) {
        names.push_back(profile->Name());
    }
    return names;
}

}  // namespace

ProfileFileChooser ProfileFileChooser::FileDialogs() {
    return ProfileFileChooser{
        .saveAs =
            [](QWidget* parent, const QString& suggested) {
                return QFileDialog::getSaveFileName(parent, QObject::tr("Export profiles"),
                                                    suggested, kJsonFilter);
            },
        .open =
            [](QWidget* parent) {
                return QFileDialog::getOpenFileName(
                    parent, QObject::tr("Import profiles"),
                    QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation),
                    kJsonFilter);
            },
    };
}

ProfileFileCommands::ProfileFileCommands(Tambo::ProfileManager& profiles,
                                         ProfileFileChooser chooser, QWidget* parent)
    : QObject(parent), profiles_(profiles), chooser_(std::move(chooser)) {
    setObjectName("ProfileFileCommands");
}

QWidget* ProfileFileCommands::Page() const {
    return static_cast<QWidget*>(parent());
}

// ---- Export ----

void ProfileFileCommands::Export() {
    const std::vector<std::u16string> names = ProfileNames(profiles_);
    if (names.empty()) {
        emit Reported(Severity::Informational, tr("There are no profiles to export."));
        return;
    }
    const Tambo::ProfilePtr active = profiles_.ActiveProfile();
    auto* dialog = new ExportChoiceDialog(names, active ? active->Name() : u"", Page());
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &ContentDialog::PrimaryButtonClicked, this,
            [this, dialog] { ExportTo(dialog->CheckedNames()); });
    dialog->ShowAsync();
}

void ProfileFileCommands::ExportTo(const std::vector<std::u16string>& names) {
    const QString path = chooser_.saveAs(Page(), SuggestedPath(names));
    if (path.isEmpty()) {
        return;
    }
    const Transfer::ExportResult exported = Transfer::ExportProfiles(profiles_, names);
    if (!exported.ok()) {
        emit Reported(Severity::Warning,
                      tr("Nothing was exported: %1").arg(QString::fromStdString(exported.error)));
        return;
    }
    const storage::WriteResult written = storage::WriteFileAtomically(PathOf(path), exported.text);
    if (!written.ok()) {
        emit Reported(Severity::Warning, tr("The profiles could not be written to %1: %2")
                                             .arg(QDir::toNativeSeparators(path),
                                                  QString::fromStdString(written.reason)));
        return;
    }
    const QString where = QDir::toNativeSeparators(path);
    emit Reported(Severity::Success,
                  names.size() == 1
                      ? tr("\u201C%1\u201D was exported to %2.")
                            .arg(QString::fromStdU16String(names.front()), where)
                      : tr("%1 profiles were exported to %2.").arg(names.size()).arg(where));
}

// ---- Import ----

void ProfileFileCommands::Import() {
    const QString path = chooser_.open(Page());
    if (path.isEmpty()) {
        return;
    }
    std::string text;
    if (!storage::ReadWholeFile(PathOf(path), text)) {
        emit Reported(
            Severity::Warning,
            tr("%1 could not be read; nothing was imported.").arg(QDir::toNativeSeparators(path)));
        return;
    }
    const Transfer::ImportResult checked =
        Transfer::PreviewImport(profiles_, text, Transfer::NameClash::kRefuse);
    switch (checked.failure) {
        case Transfer::ImportResult::Failure::kNone:
            ImportNow(path, text, false);
            return;
        case Transfer::ImportResult::Failure::kNameTaken:
            AskAboutTakenNames(path, text);
            return;
        case Transfer::ImportResult::Failure::kBadFile:
            emit Reported(Severity::Warning, tr("Nothing was imported from %1. %2.")
                                                 .arg(QDir::toNativeSeparators(path),
                                                      QString::fromStdString(checked.error)));
            return;
    }
}

void ProfileFileCommands::AskAboutTakenNames(const QString& path, const std::string& text) {
    const Transfer::ImportResult renamed =
        Transfer::PreviewImport(profiles_, text, Transfer::NameClash::kRename);
    QStringList changes;
    QString onlyNewName;
    for (std::size_t i = 0; i < renamed.names.size(); ++i) {
        if (renamed.names[i] != renamed.namesInFile[i]) {
            onlyNewName = QString::fromStdU16String(renamed.names[i]);
            changes << tr("\u201C%1\u201D as \u201C%2\u201D")
                           .arg(QString::fromStdU16String(renamed.namesInFile[i]), onlyNewName);
        }
    }
    auto* question = new ContentDialog(Page());
    question->setObjectName("NameTakenDialog");
    question->setAttribute(Qt::WA_DeleteOnClose);
    question->SetTitle(changes.size() == 1 ? tr("This name is taken")
                                           : tr("These names are taken"));
    const QString already = changes.size() == 1 ? tr("You have a profile of this name already.")
                                                : tr("You have profiles of these names already.");
    auto* message = new QLabel(
        tr("%1 Pindeck can import %2.").arg(already, changes.join(QStringLiteral(", "))));
    message->setWordWrap(true);
    question->SetContent(message);
    question->SetPrimaryButtonText(changes.size() == 1 ? tr("Import as %1").arg(onlyNewName)
                                                       : tr("Import under new names"));
    question->SetCloseButtonText(tr("Cancel"));
    connect(question, &ContentDialog::PrimaryButtonClicked, this,
            [this, path, text] { ImportNow(path, text, true); });
    question->ShowAsync();
}

void ProfileFileCommands::ImportNow(const QString& path, const std::string& text, bool rename) {
    const Transfer::ImportResult imported = Transfer::ImportProfiles(
        profiles_, text, rename ? Transfer::NameClash::kRename : Transfer::NameClash::kRefuse);
    if (!imported.ok()) {
        // Only a change of the list since the check gets here.
        emit Reported(Severity::Warning, tr("Nothing was imported from %1. %2.")
                                             .arg(QDir::toNativeSeparators(path),
                                                  QString::fromStdString(imported.error)));
        return;
    }
    if (imported.names.empty()) {
        emit Reported(Severity::Informational,
                      tr("%1 holds no profiles.").arg(QDir::toNativeSeparators(path)));
        return;
    }
    const QStringList names = QtNames(imported.names);
    emit ProfilesImported(imported.names);
    emit Reported(Severity::Success, tr("Imported: %1.").arg(names.join(QStringLiteral(", "))));
}

}  // namespace Pindeck
