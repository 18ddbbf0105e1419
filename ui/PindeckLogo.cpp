#include "PindeckLogo.h"

#include <QPainter>
#include <QPainterPath>

namespace Pindeck {

void PaintPindeckLogo(QPainter& painter, const QRectF& area) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // Drawn in a 64-unit square, scaled to the area.
    const double unit = std::min(area.width(), area.height()) / 64.0;
    painter.translate(area.center() - QPointF(32 * unit, 32 * unit));
    painter.scale(unit, unit);

    QLinearGradient deck(0, 8, 0, 56);
    deck.setColorAt(0, QColor(0x3d, 0x8b, 0x4f));
    deck.setColorAt(1, QColor(0x1f, 0x5a, 0x30));
    painter.setPen(QPen(QColor(0x12, 0x33, 0x1c), 2));
    painter.setBrush(deck);
    painter.drawRoundedRect(QRectF(4, 12, 56, 40), 10, 10);

    painter.setPen(QPen(QColor(0xd8, 0xdd, 0xd9), 1.6));
    painter.setBrush(QColor(0x16, 0x18, 0x1a));
    for (const QPointF& centre : {QPointF(18, 32), QPointF(32, 32), QPointF(46, 32)}) {
        painter.drawEllipse(centre, 7.5, 7.5);
    }
    // The ball, with two dimples, resting on the right-hand button.
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0xfa, 0xfa, 0xf5));
    painter.drawEllipse(QPointF(46, 30), 5.0, 5.0);
    painter.setBrush(QColor(0xc9, 0xce, 0xc8));
    painter.drawEllipse(QPointF(44.3, 28.8), 0.9, 0.9);
    painter.drawEllipse(QPointF(47.4, 31.2), 0.9, 0.9);
    painter.restore();
}

QPixmap PindeckLogo(int side, qreal devicePixelRatio) {
    QPixmap picture(QSize(side, side) * devicePixelRatio);
    picture.setDevicePixelRatio(devicePixelRatio);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    PaintPindeckLogo(painter, QRectF(0, 0, side, side));
    return picture;
}

}  // namespace Pindeck
