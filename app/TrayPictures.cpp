#include "TrayPictures.h"

#include <QPainter>
#include <QPixmap>

#include "ui/PindeckLogo.h"

namespace Pindeck {
namespace {

constexpr int kSides[] = {16, 22, 24, 32, 48, 64};

// The mark drained of colour and dimmed: the controller is off, presses play nothing.
void Grey(QImage& image) {
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = line[x];
            const int grey = qGray(pixel) * 3 / 4 + 32;
            line[x] = qRgba(grey, grey, grey, qAlpha(pixel) * 3 / 4);
        }
    }
}

// A round light in the lower right corner, over a dark ring so it reads on light and dark trays.
void PaintLight(QImage& image, const QColor& colour, bool broken) {
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const double side = image.width();
    const double radius = side * 0.22;
    const QPointF centre(side - radius - side * 0.03, side - radius - side * 0.03);
    painter.setPen(QPen(QColor(0x10, 0x12, 0x14), std::max(1.0, side / 20)));
    painter.setBrush(colour);
    painter.drawEllipse(centre, radius, radius);
    if (broken) {
        // A dark bar across the light: the box is not there.
        painter.setPen(
            QPen(QColor(0x10, 0x12, 0x14), std::max(1.5, side / 12), Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(centre + QPointF(-radius * 0.5, 0), centre + QPointF(radius * 0.5, 0));
    }
}

QImage Picture(ControllerState state, int side) {
    QImage image = PindeckLogo(side, 1.0).toImage().convertToFormat(QImage::Format_ARGB32);
    switch (state) {
        case ControllerState::kOff:
            Grey(image);
            break;
        case ControllerState::kOn:
            PaintLight(image, QColor(0x4c, 0xd9, 0x64), false);
            break;
        case ControllerState::kBoxMissing:
            PaintLight(image, QColor(0xf5, 0xa6, 0x23), true);
            break;
    }
    return image;
}

}  // namespace

QIcon TrayPicture(ControllerState state) {
    QIcon icon;
    for (const int side : kSides) {
        icon.addPixmap(QPixmap::fromImage(Picture(state, side)));
    }
    return icon;
}

}  // namespace Pindeck
