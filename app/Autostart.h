#pragma once

#include <QString>
#include <memory>

namespace Pindeck {

// "Start with the computer": the desktop's own entry that starts `pindeck --hidden` when the user
// logs in. Nothing of it is stored elsewhere; the entry is asked every time.
//
// Linux: an XDG autostart file, pindeck.desktop, in $XDG_CONFIG_HOME/autostart (~/.config/
// autostart by default), marked as written by Pindeck. Only a marked file is rewritten or removed:
// a pindeck.desktop of the user's own is left as it is.
// Windows: the value "Pindeck" under the current user's ...\CurrentVersion\Run key. It is removed
// only when it starts this program. An entry switched off in Task Manager (StartupApproved) counts
// as off; turning it on again clears that.
class Autostart {
public:
    virtual ~Autostart() = default;

    // Whether the desktop will start Pindeck at the next log-in, as its entry says now.
    virtual bool IsEnabled() const = 0;
    // Makes or removes the entry. False, with a sentence saying why, when the entry cannot be
    // made so (IsEnabled then tells what is there).
    virtual bool Enable(QString& whyNot) = 0;
    virtual bool Disable(QString& whyNot) = 0;
    // Where the entry lives (a file, a registry value), for people.
    virtual QString Location() const = 0;
};

// This desktop's entry, for the running program (QCoreApplication::applicationFilePath, so a
// QCoreApplication must exist).
std::unique_ptr<Autostart> MakeSystemAutostart();

#ifdef _WIN32
// The value "Pindeck" under HKEY_CURRENT_USER\`runKey`, with Task Manager's switch for it under
// HKEY_CURRENT_USER\`approvedKey`, starting `program` (an absolute path).
std::unique_ptr<Autostart> MakeRunKeyAutostart(const QString& runKey, const QString& approvedKey,
                                               const QString& program);
#else
// pindeck.desktop in `folder` (made when missing), starting `program` (an absolute path).
std::unique_ptr<Autostart> MakeXdgAutostart(const QString& folder, const QString& program);

// `argument` as one quoted argument of a desktop entry's Exec key, as the file holds it: the
// Exec quoting rules, then the escapes of a string value.
QString QuoteExecArgument(const QString& argument);
#endif

}  // namespace Pindeck
