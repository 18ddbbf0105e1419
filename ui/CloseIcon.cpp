#include "CloseIcon.h"

#include <QPainter>
#include <algorithm>

#include "PaintedIconEngine.h"

namespace Pindeck {

namespace {

// On a 16-unit grid: a cross 8 units wide, centred.
void DrawCross(QPainter& painter, const QRectF& square, const QColor& color) {
    const qreal unit = square.width() / 16;
    painter.translate(square.topLeft());
    painter.scale(unit, unit);
    const qreal penWidth = std::max(1.4, 1.0 / unit);
    painter.setPen(QPen(color, penWidth, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(4, 4), QPointF(12, 12));
    painter.drawLine(QPointF(12, 4), QPointF(4, 12));
}

}  // namespace

QIcon MakeCloseIcon(const QColor& color) {
    return QIcon(new PaintedIconEngine(color, DrawCross));
}

}  // namespace Pindeck
