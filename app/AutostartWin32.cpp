// The Run value of the current user: HKEY_CURRENT_USER\...\CurrentVersion\Run, "Pindeck".

#include <windows.h>

#include <QCoreApplication>
#include <QDir>
#include <optional>
#include <string>

#include "Autostart.h"
#include "storage/Win32ErrorText.h"

namespace Pindeck {
namespace {

constexpr const wchar_t* kValueName = L"Pindeck";

QString Tr(const char* text) {
    return QCoreApplication::translate("Autostart", text);
}

QString ErrorText(LSTATUS status) {
    return QString::fromStdString(storage::Win32ErrorText(static_cast<unsigned long>(status)));
}

// A string value, with REG_EXPAND_SZ's variables expanded; empty when there is none.
std::optional<std::wstring> ReadString(const std::wstring& key) {
    for (;;) {
        DWORD bytes = 0;
        LSTATUS status = RegGetValueW(HKEY_CURRENT_USER, key.c_str(), kValueName, RRF_RT_REG_SZ,
                                      nullptr, nullptr, &bytes);
        if (status != ERROR_SUCCESS) {
            return std::nullopt;
        }
        std::wstring text(bytes / sizeof(wchar_t) + 1, L'\0');
        bytes = static_cast<DWORD>(text.size() * sizeof(wchar_t));
        status = RegGetValueW(HKEY_CURRENT_USER, key.c_str(), kValueName, RRF_RT_REG_SZ, nullptr,
                              text.data(), &bytes);
        if (status == ERROR_MORE_DATA) {
            continue;  // it grew in between
        }
        if (status != ERROR_SUCCESS) {
            return std::nullopt;
        }
        text.resize(wcsnlen(text.c_str(), text.size()));
        return text;
    }
}

// Task Manager's switch: a binary value whose first byte is odd when the entry is switched off.
bool SwitchedOffInTaskManager(const std::wstring& approvedKey) {
    BYTE data[16] = {};
    DWORD bytes = sizeof data;
    const LSTATUS status = RegGetValueW(HKEY_CURRENT_USER, approvedKey.c_str(), kValueName,
                                        RRF_RT_REG_BINARY, nullptr, data, &bytes);
    return (status == ERROR_SUCCESS || status == ERROR_MORE_DATA) && bytes > 0 &&
           (data[0] & 1) != 0;
}

// The program a command line starts: the quoted first part, or everything up to ".exe".
QString ProgramOf(const QString& command) {
    const QString text = command.trimmed();
    if (text.startsWith('"')) {
        const qsizetype end = text.indexOf('"', 1);
        return end < 0 ? text.mid(1) : text.mid(1, end - 1);
    }
    const qsizetype exe = text.indexOf(".exe", 0, Qt::CaseInsensitive);
    return exe < 0 ? text.section(' ', 0, 0) : text.left(exe + 4);
}

bool SameProgram(const QString& a, const QString& b) {
    return QDir::cleanPath(QDir::fromNativeSeparators(a))
               .compare(QDir::cleanPath(QDir::fromNativeSeparators(b)), Qt::CaseInsensitive) == 0;
}

class RunKeyAutostart final : public Autostart {
public:
    RunKeyAutostart(const QString& runKey, const QString& approvedKey, const QString& program)
        : runKey_(runKey.toStdWString()),
          approvedKey_(approvedKey.toStdWString()),
          program_(QDir::toNativeSeparators(program)) {}

    bool IsEnabled() const override {
        const std::optional<std::wstring> command = ReadString(runKey_);
        return command && !command->empty() && !SwitchedOffInTaskManager(approvedKey_);
    }

    bool Enable(QString& whyNot) override {
        const std::wstring command = ('"' + program_ + "\" --hidden").toStdWString();
        HKEY key = nullptr;
        LSTATUS status = RegCreateKeyExW(HKEY_CURRENT_USER, runKey_.c_str(), 0, nullptr, 0,
                                         KEY_SET_VALUE, nullptr, &key, nullptr);
        if (status == ERROR_SUCCESS) {
            status = RegSetValueExW(key, kValueName, 0, REG_SZ,
                                    reinterpret_cast<const BYTE*>(command.c_str()),
                                    static_cast<DWORD>((command.size() + 1) * sizeof(wchar_t)));
            RegCloseKey(key);
        }
        if (status != ERROR_SUCCESS) {
            whyNot = Tr("The start-up entry could not be written: %1").arg(ErrorText(status));
            return false;
        }
        // Switched off in Task Manager earlier: asked for again now.
        if (SwitchedOffInTaskManager(approvedKey_)) {
            status = RegDeleteKeyValueW(HKEY_CURRENT_USER, approvedKey_.c_str(), kValueName);
            if (status != ERROR_SUCCESS) {
                whyNot = Tr("The start-up entry stays switched off in Task Manager: %1")
                             .arg(ErrorText(status));
                return false;
            }
        }
        return true;
    }

    bool Disable(QString& whyNot) override {
        const std::optional<std::wstring> command = ReadString(runKey_);
        if (!command) {
            return true;
        }
        const QString text = QString::fromStdWString(*command);
        if (!SameProgram(ProgramOf(text), program_)) {
            if (!IsEnabled()) {
                return true;
            }
            whyNot = Tr("The start-up entry Pindeck starts another program (%1), so Pindeck "
                        "leaves it as it is. Switch it off in Task Manager's Startup apps.")
                         .arg(text);
            return false;
        }
        const LSTATUS status = RegDeleteKeyValueW(HKEY_CURRENT_USER, runKey_.c_str(), kValueName);
        if (status != ERROR_SUCCESS && status != ERROR_FILE_NOT_FOUND) {
            whyNot = Tr("The start-up entry could not be removed: %1").arg(ErrorText(status));
            return false;
        }
        return true;
    }

    QString Location() const override {
        return "HKEY_CURRENT_USER\\" + QString::fromStdWString(runKey_) + "\\Pindeck";
    }

private:
    const std::wstring runKey_;
    const std::wstring approvedKey_;
    const QString program_;
};

}  // namespace

std::unique_ptr<Autostart> MakeRunKeyAutostart(const QString& runKey, const QString& approvedKey,
                                               const QString& program) {
    return std::make_unique<RunKeyAutostart>(runKey, approvedKey, program);
}

}  // namespace Pindeck
