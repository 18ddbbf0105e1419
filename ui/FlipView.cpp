#include "FlipView.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace Pindeck {

namespace {

constexpr int kDotRowHeight = 20;
constexpr qreal kDotDiameter = 6;
constexpr qreal kDotPitch = 14;  // centre to centre; also the width a click on a dot may miss by
constexpr qreal kCornerRadius = 6;
constexpr qreal kRingMargin = 3;  // between the picture's panel and the widget's edge

}  // namespace

FlipView::FlipView(QWidget* parent) : QWidget(parent) {
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void FlipView::AddItem(const QPixmap& picture) {
    pictures_.append(picture);
    if (selected_ < 0) {
        Select(0);
    }
    update();
}

void FlipView::Clear() {
    pictures_.clear();
    Select(-1);
}

void FlipView::SetSelectedIndex(int index) {
    if (index >= 0 && index < Count()) {
        Select(index);
    }
}

void FlipView::Select(int index) {
    if (index == selected_) {
        return;
    }
    selected_ = index;
    update();
    emit SelectionChanged(index);
}

QSize FlipView::sizeHint() const {
    return {320, 180 + kDotRowHeight};
}

void FlipView::keyPressEvent(QKeyEvent* event) {
    const int step = event->key() == Qt::Key_Left ? -1 : event->key() == Qt::Key_Right ? 1 : 0;
    if (step == 0 || selected_ < 0) {
        QWidget::keyPressEvent(event);
        return;
    }
    SetSelectedIndex(selected_ + step);
}

void FlipView::mousePressEvent(QMouseEvent* event) {
    for (int index = 0; index < Count(); ++index) {
        const QRectF target = DotRect(index).adjusted(-4, -7, 4, 7);
        if (target.contains(event->position())) {
            SetSelectedIndex(index);
            return;
        }
    }
    QWidget::mousePressEvent(event);
}

QRect FlipView::PictureArea() const {
    return rect().adjusted(0, 0, 0, -kDotRowHeight);
}

QRectF FlipView::DotRect(int index) const {
    const qreal rowWidth = (Count() - 1) * kDotPitch;
    const qreal centreX = width() / 2.0 - rowWidth / 2 + index * kDotPitch;
    const qreal centreY = height() - kDotRowHeight / 2.0;
    return {centreX - kDotDiameter / 2, centreY - kDotDiameter / 2, kDotDiameter, kDotDiameter};
}

// The picture sits on a rounded panel, clipped to its corners, inside a margin that holds the
// focus ring, so the ring never covers the picture.
void FlipView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QPalette& colors = palette();
    const QRectF area =
        QRectF(PictureArea()).adjusted(kRingMargin, kRingMargin, -kRingMargin, -kRingMargin);
    QPainterPath panel;
    panel.addRoundedRect(area, kCornerRadius, kCornerRadius);
    painter.fillPath(panel, colors.color(QPalette::Base));

    if (selected_ >= 0) {
        const QPixmap& picture = pictures_.at(selected_);
        QRectF target(QPointF(),
                      picture.deviceIndependentSize().scaled(area.size(), Qt::KeepAspectRatio));
        target.moveCenter(area.center());
        painter.save();
        painter.setClipPath(panel);
        painter.drawPixmap(target, picture, QRectF(picture.rect()));
        painter.restore();
    }
    if (hasFocus()) {
        const qreal inset = 1;
        const qreal radius = kCornerRadius + kRingMargin - inset;
        painter.setPen(QPen(colors.color(QPalette::WindowText), 1.5));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(QRectF(PictureArea()).adjusted(inset, inset, -inset, -inset),
                                radius, radius);
    }
    PaintDots(painter);
}

// The selected picture's dot is larger and in the accent color.
void FlipView::PaintDots(QPainter& painter) const {
    painter.setPen(Qt::NoPen);
    for (int index = 0; index < Count(); ++index) {
        const bool selected = index == selected_;
        QColor color = palette().color(selected ? QPalette::Highlight : QPalette::WindowText);
        if (!selected) {
            color.setAlphaF(0.45f);
        }
        painter.setBrush(color);
        const QRectF dot = DotRect(index);
        const qreal grow = selected ? 1 : 0;
        painter.drawEllipse(dot.adjusted(-grow, -grow, grow, grow));
    }
}

}  // namespace Pindeck
