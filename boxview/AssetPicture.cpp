#include "AssetPicture.h"

#include <QImage>
#include <QPixmapCache>
#include <future>
#include <map>
#include <mutex>
#include <optional>

#include "profiles/AssetAddress.h"
#include "profiles/Profile.h"

namespace Pindeck {
namespace {

// The resource path of an address; empty when it names no picture of ours.
QString ResourcePath(const std::u16string& address) {
    const std::filesystem::path file = Tambo::ResolveAssetAddress(address, ":/assets");
    return file.empty() ? QString() : QString::fromStdString(file.generic_string());
}

// Pictures decoded ahead, by resource path, until their first use takes them.
std::mutex readAheadMutex;
std::map<QString, std::shared_future<QImage>> readAhead;

std::optional<std::shared_future<QImage>> TakeReadAhead(const QString& path) {
    const std::lock_guard lock(readAheadMutex);
    const auto found = readAhead.find(path);
    if (found == readAhead.end()) {
        return std::nullopt;
    }
    std::shared_future<QImage> image = found->second;
    readAhead.erase(found);
    return image;
}

QPixmap LoadResourcePicture(const std::u16string& address) {
    const QString path = ResourcePath(address);
    if (path.isEmpty()) {
        return {};
    }
    QPixmap picture;
    if (!QPixmapCache::find(path, &picture)) {
        if (const auto image = TakeReadAhead(path)) {
            picture = QPixmap::fromImage(image->get());
        } else {
            picture.load(path);
        }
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

void ReadAssetPicturesAhead(const std::vector<std::u16string>& addresses) {
#if defined(__MINGW32__)
    // MinGW runs a thread's thread_local destructors after it has freed their storage, and Qt
    // keeps one (its regular expressions' JIT stack) for a thread that decodes a picture: the
    // thread would crash as it ends. The pictures are decoded where they are first drawn instead.
    (void)addresses;
#else
    const std::lock_guard lock(readAheadMutex);
    for (const std::u16string& address : addresses) {
        const QString path = ResourcePath(address);
        if (!path.isEmpty() && !readAhead.contains(path)) {
            readAhead[path] = std::async(std::launch::async, [path] { return QImage(path); });
        }
    }
#endif
}

void ForgetAssetPicturesReadAhead() {
    std::map<QString, std::shared_future<QImage>> untaken;
    {
        const std::lock_guard lock(readAheadMutex);
        untaken.swap(readAhead);
    }
}

std::u16string DefaultBackgroundAddress() {
    return Tambo::Profile::kDefaultBackgroundPath;
}

std::u16string DefaultButtonAddress() {
    return Tambo::Profile::kDefaultButtonPath;
}

}  // namespace Pindeck
