#include "PictureCheck.h"

#include <QColor>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cstdlib>

namespace Pindeck::Testing {
namespace {

// The picture as the documentation keeps it.
QImage AsDocumented(const QPixmap& picture) {
    const QImage image = picture.toImage();
    const QImage small =
        image.width() > PictureCheck::kDocsWidth
            ? image.scaledToWidth(PictureCheck::kDocsWidth, Qt::SmoothTransformation)
            : image;
    return small.convertToFormat(QImage::Format_RGB888);
}

bool ShowsSomething(const QImage& image) {
    const QRgb first = image.pixel(0, 0);
    for (int y = 0; y < image.height(); y += 3) {
        for (int x = 0; x < image.width(); x += 3) {
            if (image.pixel(x, y) != first) {
                return true;
            }
        }
    }
    return false;
}

int ChannelDifference(QRgb a, QRgb b) {
    return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                     std::abs(qBlue(a) - qBlue(b))});
}

// The rendered picture dimmed, with every pixel beyond the tolerance in red.
QImage DifferenceImage(const QImage& rendered, const QImage& reference, int& differing,
                       int& largest) {
    QImage difference(rendered.size(), QImage::Format_RGB888);
    differing = 0;
    largest = 0;
    for (int y = 0; y < rendered.height(); ++y) {
        for (int x = 0; x < rendered.width(); ++x) {
            const int channel = ChannelDifference(rendered.pixel(x, y), reference.pixel(x, y));
            largest = std::max(largest, channel);
            if (channel > PictureCheck::kChannelTolerance) {
                ++differing;
                difference.setPixel(x, y, qRgb(255, 0, 0));
            } else {
                difference.setPixel(x, y, QColor(rendered.pixel(x, y)).darker(300).rgb());
            }
        }
    }
    return difference;
}

QString Compare(const QImage& rendered, const QString& name, const QDir& references,
                const QDir& screenshots) {
    const QString referencePath = references.filePath(name + ".png");
    if (qEnvironmentVariable("PINDECK_UPDATE_REFERENCES") == "1") {
        return rendered.save(referencePath, "PNG", 0) ? QString() : "cannot write " + referencePath;
    }
    const QImage reference(referencePath);
    if (reference.isNull()) {
        return "there is no reference picture " + referencePath +
               " (scripts/screenshots makes the references)";
    }
    const QImage expected = reference.convertToFormat(QImage::Format_RGB888);
    const QString keptRendered = screenshots.filePath(name + "-rendered.png");
    if (expected.size() != rendered.size()) {
        rendered.save(keptRendered);
        return QString("%1 is %2x%3, its reference %4x%5; the rendered picture is kept as %6")
            .arg(name)
            .arg(rendered.width())
            .arg(rendered.height())
            .arg(expected.width())
            .arg(expected.height())
            .arg(keptRendered);
    }
    int differing = 0;
    int largest = 0;
    const QImage difference = DifferenceImage(rendered, expected, differing, largest);
    if (differing == 0) {
        return {};
    }
    const QString keptDifference = screenshots.filePath(name + "-difference.png");
    rendered.save(keptRendered);
    difference.save(keptDifference);
    return QString(
               "%1 differs from %2 at %3 pixels (by up to %4 in a channel); kept: %5 and %6. "
               "If the change is meant, scripts/screenshots makes it the reference.")
        .arg(name, referencePath)
        .arg(differing)
        .arg(largest)
        .arg(keptRendered, keptDifference);
}

}  // namespace

QString PictureCheck::Check(const QPixmap& picture, const QString& name) {
    const QString folder = qEnvironmentVariable("PINDECK_SCREENSHOT_DIR");
    if (folder.isEmpty()) {
        return "PINDECK_SCREENSHOT_DIR names no folder for the pictures";
    }
    const QDir screenshots(folder);
    QDir().mkpath(folder);
    const QString scale = qEnvironmentVariable("QT_SCALE_FACTOR", "1");
    if (!picture.save(screenshots.filePath(name + "@" + scale + "x.png"))) {
        return "cannot write the picture " + name + " into " + folder;
    }
    const QSize logical = picture.deviceIndependentSize().toSize();
    if (picture.devicePixelRatio() != scale.toDouble() || logical.isEmpty() ||
        picture.size() != logical * scale.toInt()) {
        return QString("%1 is drawn %2x%3 at a pixel ratio of %4, not at scale %5")
            .arg(name)
            .arg(picture.width())
            .arg(picture.height())
            .arg(picture.devicePixelRatio())
            .arg(scale);
    }
    const QImage documented = AsDocumented(picture);
    if (!ShowsSomething(documented)) {
        return name + " shows nothing: every pixel has the same colour";
    }
    const QString references = qEnvironmentVariable("PINDECK_REFERENCE_DIR");
    if (scale != "1" || references.isEmpty()) {
        return {};
    }
    return Compare(documented, name, QDir(references), screenshots);
}

}  // namespace Pindeck::Testing
