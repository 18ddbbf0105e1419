#pragma once

#include <QPixmap>
#include <QString>
#include <string>
#include <vector>

namespace Pindeck {

// The picture an image address of a profile names ("ms-appx:///Assets/NAME"), from the program's
// own images compiled in as resources. An address that names no picture of ours (a hand-edited
// profile, an older file) gives the fallback address's picture instead, never an empty one.
QPixmap AssetPicture(const std::u16string& address, const std::u16string& fallbackAddress);

// Starts decoding the pictures of these addresses on a thread of their own, so that the first
// AssetPicture of each finds it decoded (or waits for the decoding under way instead of doing it
// again). A large PNG takes about as long to decode as Qt takes to start. Does nothing in a MinGW
// build, where a thread that used Qt crashes as it ends.
void ReadAssetPicturesAhead(const std::vector<std::u16string>& addresses);

// Lets go of the pictures read ahead that nothing took (waiting for any still being decoded):
// they would otherwise stay in memory for the life of the program.
void ForgetAssetPicturesReadAhead();

// The default pictures of a new profile.
std::u16string DefaultBackgroundAddress();
std::u16string DefaultButtonAddress();

}  // namespace Pindeck
