#pragma once

#include <QPixmap>
#include <QString>

namespace Pindeck::Testing {

// What every picture the screenshot suites render goes through. It is saved as NAME@Sx.png (S the
// scale) in the folder PINDECK_SCREENSHOT_DIR names, for people to look at, and must be drawn at
// its scale and show something. At scale 1, where PINDECK_REFERENCE_DIR names the reference
// pictures (docs/images), it is compared with NAME.png there, both as the documentation keeps
// them (at most kDocsWidth wide, 8 bits a channel): every channel of every pixel may differ by
// kChannelTolerance at most. A picture that differs fails, and NAME-rendered.png and
// NAME-difference.png are kept beside the screenshots. With PINDECK_UPDATE_REFERENCES=1 the
// pictures are written as the new references instead (scripts/screenshots).
class PictureCheck {
public:
    static constexpr int kDocsWidth = 800;
    static constexpr int kChannelTolerance = 24;

    // Empty when the picture passes; otherwise what is wrong with it.
    static QString Check(const QPixmap& picture, const QString& name);
};

}  // namespace Pindeck::Testing
