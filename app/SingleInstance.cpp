#include "SingleInstance.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>

namespace Pindeck {

// The absolute path as written, whether or not the folder exists yet, so the name never changes
// when the first start creates the folder. Windows's paths are the same in any case.
QString SingleInstance::FolderHash(const QString& dataFolder) {
    QString path = QDir::cleanPath(QFileInfo(dataFolder).absoluteFilePath());
#ifdef _WIN32
    path = path.toLower();
#endif
    return QString::fromLatin1(
        QCryptographicHash::hash(path.toUtf8(), QCryptographicHash::Sha256).toHex().left(16));
}

std::unique_ptr<SingleInstance> SingleInstance::Claim(const QString& dataFolder) {
    std::unique_ptr<SingleInstance> instance(new SingleInstance);
    instance->ClaimName(NameFor(dataFolder));
    return instance;
}

}  // namespace Pindeck
