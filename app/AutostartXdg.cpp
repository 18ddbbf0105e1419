// The XDG autostart entry: pindeck.desktop in the user's autostart folder.

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <filesystem>
#include <system_error>

#include "Autostart.h"
#include "storage/AtomicFile.h"

namespace Pindeck {
namespace {

constexpr const char* kFileName = "pindeck.desktop";
// The key that tells a file Pindeck wrote from one the user made.
constexpr const char* kMarkerKey = "X-Pindeck-Autostart";

QString Tr(const char* text) {
    return QCoreApplication::translate("Autostart", text);
}

std::filesystem::path FileSystemPath(const QString& path) {
    return std::filesystem::path(QFile::encodeName(path).toStdString());
}

// What the file in the folder says, as far as starting Pindeck goes.
struct EntryState {
    bool exists = false;
    bool ours = false;    // carries the marker
    bool starts = false;  // the desktop will start it: a desktop entry, neither hidden nor off
};

EntryState ReadEntry(const QString& path) {
    EntryState state;
    QFile file(path);
    state.exists = file.exists();
    if (!state.exists || !file.open(QIODevice::ReadOnly)) {
        return state;  // a file the desktop cannot read starts nothing either
    }
    bool inEntry = false;
    bool sawEntry = false;
    bool hidden = false;
    bool switchedOff = false;
    for (const QByteArray& raw : file.readAll().split('\n')) {
        const QByteArray line = raw.trimmed();
        if (line.startsWith('[')) {
            inEntry = line == "[Desktop Entry]";
            sawEntry = sawEntry || inEntry;
            continue;
        }
        const qsizetype equals = line.indexOf('=');
        if (!inEntry || line.startsWith('#') || equals < 0) {
            continue;
        }
        const QByteArray key = line.left(equals).trimmed();
        const QByteArray value = line.mid(equals + 1).trimmed();
        if (key == "Hidden") {
            hidden = value == "true";
        } else if (key == "X-GNOME-Autostart-enabled") {
            switchedOff = value == "false";
        } else if (key == kMarkerKey) {
            state.ours = value == "true";
        }
    }
    state.starts = sawEntry && !hidden && !switchedOff;
    return state;
}

QString EntryText(const QString& program) {
    return QStringList{
               "[Desktop Entry]",
               "Type=Application",
               "Name=Pindeck",
               "Comment=Play your golf simulator from a button box",
               "Exec=" + QuoteExecArgument(program) + " --hidden",
               "Icon=pindeck",
               "Terminal=false",
               "X-GNOME-Autostart-enabled=true",
               QString(kMarkerKey) + "=true",
           }
               .join('\n') +
           '\n';
}

class XdgAutostart final : public Autostart {
public:
    XdgAutostart(const QString& folder, const QString& program)
        : folder_(folder), file_(QDir(folder).filePath(kFileName)), program_(program) {}

    bool IsEnabled() const override { return ReadEntry(file_).starts; }

    bool Enable(QString& whyNot) override {
        const EntryState state = ReadEntry(file_);
        if (state.exists && !state.ours) {
            if (state.starts) {
                return true;  // the user's own entry already starts it
            }
            whyNot = Tr("%1 was not written by Pindeck and keeps Pindeck from starting; "
                        "Pindeck leaves it as it is.")
                         .arg(file_);
            return false;
        }
        std::error_code error;
        std::filesystem::create_directories(FileSystemPath(folder_), error);
        if (error) {
            whyNot = Tr("The folder %1 could not be made: %2")
                         .arg(folder_, QString::fromStdString(error.message()));
            return false;
        }
        const storage::WriteResult result =
            storage::WriteFileAtomically(FileSystemPath(file_), EntryText(program_).toStdString());
        if (!result.ok()) {
            whyNot =
                Tr("%1 could not be written: %2").arg(file_, QString::fromStdString(result.reason));
            return false;
        }
        return true;
    }

    bool Disable(QString& whyNot) override {
        const EntryState state = ReadEntry(file_);
        if (!state.exists || (!state.ours && !state.starts)) {
            return true;
        }
        if (!state.ours) {
            whyNot = Tr("%1 was not written by Pindeck, so Pindeck leaves it as it is. "
                        "Remove it, or switch it off in your desktop's start-up settings.")
                         .arg(file_);
            return false;
        }
        std::error_code error;
        if (!std::filesystem::remove(FileSystemPath(file_), error) && error) {
            whyNot = Tr("%1 could not be removed: %2")
                         .arg(file_, QString::fromStdString(error.message()));
            return false;
        }
        return true;
    }

    QString Location() const override { return file_; }

private:
    const QString folder_;
    const QString file_;
    const QString program_;
};

}  // namespace

// Exec's quoting rules put a backslash before ", `, $ and \ inside double quotes, and a literal %
// is %%; then the string value's own escapes double every backslash again, and write line breaks
// and tabs as \n, \r, \t.
QString QuoteExecArgument(const QString& argument) {
    QString quoted;
    for (const QChar c : argument) {
        if (c == '"' || c == '`' || c == '$' || c == '\\') {
            quoted += '\\';
        } else if (c == '%') {
            quoted += '%';
        }
        quoted += c;
    }
    QString value;
    for (const QChar c : '"' + quoted + '"') {
        if (c == '\\') {
            value += "\\\\";
        } else if (c == '\n') {
            value += "\\n";
        } else if (c == '\r') {
            value += "\\r";
        } else if (c == '\t') {
            value += "\\t";
        } else {
            value += c;
        }
    }
    return value;
}

std::unique_ptr<Autostart> MakeXdgAutostart(const QString& folder, const QString& program) {
    return std::make_unique<XdgAutostart>(folder, program);
}

}  // namespace Pindeck
