#include "AssetPicture.h"

#include <QPixmapCache>

#include "profiles/AssetAddress.h"
#include "profiles/Profile.h"

namespace Pindeck {
namespace {

QPixmap LoadResourcePicture(const std::u16string& address) {
    const std::filesystem::path file = Tambo::ResolveAssetAddress(address, ":/assets");
    if (file.empty()) {
        return {};
    }
    const QString path = QString::fromStdString(file.generic_string());
    QPixmap picture;
    if (!QPixmapCache::find(path, &picture)) {
        picture.load(path);
        QPixmapCache::insert(path, picture);
    }
    return picture;
}

}  // namespace

QPixmap AssetPicture(const std::u16string& address, const std::u16string& fallbackAddress) {
    QPixmap picture = LoadResourcePicture(address);
    if (picture.isNull()) {
        picture = LoadResourcePicture(fallbackAddress);
    }
    return picture;
}

std::u16string DefaultBackgroundAddress() {
    return Tambo::Profile::kDefaultBackgroundPath;
}

std::u16string DefaultButtonAddress() {
    return Tambo::Profile::kDefaultButtonPath;
}

}  // namespace Pindeck
