#include "PaintedIconEngine.h"

#include <QPainter>
#include <QPixmap>
#include <algorithm>
#include <utility>

namespace Pindeck {

namespace {

constexpr int kDisabledAlpha = 100;

}  // namespace

PaintedIconEngine::PaintedIconEngine(const QColor& color, Drawing drawing)
    : color_(color), drawing_(std::move(drawing)) {}

// Disabled icons are drawn whole and then faded as one layer, so where strokes cross they do not
// add up to a darker spot.
void PaintedIconEngine::paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
                              QIcon::State state) {
    if (mode != QIcon::Disabled) {
        Draw(*painter, rect);
        return;
    }
    const qreal ratio = painter->device()->devicePixelRatio();
    const QPixmap layer = scaledPixmap(rect.size() * ratio, mode, state, ratio);
    painter->drawPixmap(rect, layer);
}

QPixmap PaintedIconEngine::pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) {
    return scaledPixmap(size, mode, state, 1.0);
}

// `size` is in device pixels here; the pixmap is drawn at exactly that size.
QPixmap PaintedIconEngine::scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State,
                                        qreal scale) {
    QPixmap picture(size);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    Draw(painter, QRect(QPoint(), size));
    if (mode == QIcon::Disabled) {
        painter.setCompositionMode(QPainter::CompositionMode_DestinationIn);
        painter.fillRect(picture.rect(), QColor(0, 0, 0, kDisabledAlpha));
    }
    painter.end();
    picture.setDevicePixelRatio(scale);
    return picture;
}

// Square and centred in the rectangle, as QIcon centres its pixmaps.
void PaintedIconEngine::Draw(QPainter& painter, const QRect& rect) const {
    const qreal side = std::min(rect.width(), rect.height());
    QRectF square(0, 0, side, side);
    square.moveCenter(QRectF(rect).center());
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    drawing_(painter, square, color_);
    painter.restore();
}

QSize PaintedIconEngine::actualSize(const QSize& size, QIcon::Mode, QIcon::State) {
    return size;
}

QIconEngine* PaintedIconEngine::clone() const {
    return new PaintedIconEngine(color_, drawing_);
}

QString PaintedIconEngine::key() const {
    return QStringLiteral("PindeckPaintedIconEngine");
}

}  // namespace Pindeck
