#include "EditIcon.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>

#include "PaintedIconEngine.h"

namespace Pindeck {

namespace {

// Drawn on a 16-unit grid: a pencil lying along the diagonal, point at the bottom left, with the
// line where the point's wood begins and the band of the eraser's ferrule.
void DrawPencil(QPainter& painter, const QRectF& square, const QColor& color) {
    constexpr qreal kHalfLength = 6.6;
    constexpr qreal kHalfWidth = 2.3;
    constexpr qreal kPointLength = 3.6;
    constexpr qreal kFerrule = 3.0;  // distance of the ferrule's band from the eraser end

    const qreal unit = square.width() / 16;
    painter.translate(square.center());
    painter.scale(unit, unit);
    painter.rotate(-45);

    QPainterPath outline;
    outline.moveTo(-kHalfLength, 0);
    outline.lineTo(-kHalfLength + kPointLength, -kHalfWidth);
    outline.lineTo(kHalfLength - 1, -kHalfWidth);
    outline.quadTo(kHalfLength, -kHalfWidth, kHalfLength, -kHalfWidth + 1);
    outline.lineTo(kHalfLength, kHalfWidth - 1);
    outline.quadTo(kHalfLength, kHalfWidth, kHalfLength - 1, kHalfWidth);
    outline.lineTo(-kHalfLength + kPointLength, kHalfWidth);
    outline.closeSubpath();

    // At least one device pixel wide, so the outline never breaks up at 16 px.
    const qreal penWidth = std::max(1.3, 1.0 / unit);
    QPen pen(color, penWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(outline);
    const qreal ferruleX = kHalfLength - kFerrule;
    painter.drawLine(QPointF(ferruleX, -kHalfWidth), QPointF(ferruleX, kHalfWidth));
    const qreal pointX = -kHalfLength + kPointLength;
    painter.drawLine(QPointF(pointX, -kHalfWidth), QPointF(pointX, kHalfWidth));
}

}  // namespace

QIcon MakeEditIcon(const QColor& color) {
    return QIcon(new PaintedIconEngine(color, DrawPencil));
}

}  // namespace Pindeck
