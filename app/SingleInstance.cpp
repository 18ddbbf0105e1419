#include "SingleInstance.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>

namespace Pindeck {

// The canonical path when the folder exists, so that two spellings of one folder (through a link,
// with "..") meet; the absolute path otherwise. Windows's paths are the same in any case.
QString SingleInstance::FolderHash(const QString& dataFolder) {
    const QFileInfo info(dataFolder);
    QString path = info.canonicalFilePath();
    if (path.isEmpty()) {
        path = QDir::cleanPath(info.absoluteFilePath());
    }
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
