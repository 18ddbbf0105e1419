#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "ui/InfoBar.h"

class QWidget;

namespace Tambo {
class ProfileManager;
}

namespace Pindeck {

// Which file to write profiles to or read them from: the desktop's file dialogs, or a test's
// answers. An empty path means the person cancelled.
struct ProfileFileChooser {
    // The file to export to; `suggested` is a whole path, its name the one to offer.
    std::function<QString(QWidget* parent, const QString& suggested)> saveAs;
    std::function<QString(QWidget* parent)> open;

    static ProfileFileChooser FileDialogs();
};

// The menu's "Export profiles" and "Import profiles". Export asks which profiles, then where,
// and writes them (a file shaped like the profile file). Import asks for a file and checks all
// of it before anything changes: a damaged file or a bad command code imports nothing and says
// which profile and which code; a name that is taken is imported under the first free
// "Name (2)" only when the person agrees. Imported profiles are added to the list (the profile
// file is saved by whoever shows the list, on ProfilesImported).
class ProfileFileCommands final : public QObject {
    Q_OBJECT

public:
    // `parent` is the page the dialogs belong to; `profiles` must outlive this.
    ProfileFileCommands(Tambo::ProfileManager& profiles, ProfileFileChooser chooser,
                        QWidget* parent);

    // Tests answer in place of the file dialogs.
    void SetChooser(ProfileFileChooser chooser) { chooser_ = std::move(chooser); }

    void Export();
    void Import();

signals:
    // Profiles were added to the list under these names, in the file's order.
    void ProfilesImported(const std::vector<std::u16string>& names);
    // How a command ended, in words for the person.
    void Reported(Severity severity, const QString& message);

private:
    void ExportTo(const std::vector<std::u16string>& names);
    void AskAboutTakenNames(const QString& path, const std::string& text);
    void ImportNow(const QString& path, const std::string& text, bool rename);
    QWidget* Page() const;

    Tambo::ProfileManager& profiles_;
    ProfileFileChooser chooser_;
};

}  // namespace Pindeck
