#pragma once

#include <QColor>
#include <QIconEngine>
#include <functional>

namespace Pindeck {

// An icon drawn with QPainter at whatever size and pixel ratio it is asked for, so it is crisp
// at every size and scale instead of being a scaled bitmap. The drawing gets a square and the
// icon's color; disabled icons are the same drawing faded.
class PaintedIconEngine : public QIconEngine {
public:
    using Drawing = std::function<void(QPainter& painter, const QRectF& square, const QColor&)>;

    PaintedIconEngine(const QColor& color, Drawing drawing);

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override;
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override;
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state,
                         qreal scale) override;
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override;
    QIconEngine* clone() const override;
    QString key() const override;

private:
    void Draw(QPainter& painter, const QRect& rect) const;

    QColor color_;
    Drawing drawing_;
};

}  // namespace Pindeck
