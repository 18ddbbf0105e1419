#include "Autostart.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>

namespace Pindeck {

std::unique_ptr<Autostart> MakeSystemAutostart() {
    const QString program = QCoreApplication::applicationFilePath();
#ifdef _WIN32
    return MakeRunKeyAutostart(
        R"(Software\Microsoft\Windows\CurrentVersion\Run)",
        R"(Software\Microsoft\Windows\CurrentVersion\Explorer\StartupApproved\Run)", program);
#else
    // $XDG_CONFIG_HOME, or ~/.config when it is unset or not absolute.
    const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    return MakeXdgAutostart(QDir(config).filePath("autostart"), program);
#endif
}

}  // namespace Pindeck
