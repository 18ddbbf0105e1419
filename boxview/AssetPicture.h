#pragma once

#include <QPixmap>
#include <QString>
#include <string>

namespace Pindeck {

// The picture an image address of a profile names ("ms-appx:///Assets/NAME"), from the program's
// own images compiled in as resources. An address that names no picture of ours (a hand-edited
// profile, an older file) gives the fallback address's picture instead, never an empty one.
QPixmap AssetPicture(const std::u16string& address, const std::u16string& fallbackAddress);

// The default pictures of a new profile.
std::u16string DefaultBackgroundAddress();
std::u16string DefaultButtonAddress();

}  // namespace Pindeck
