#include "DesignCanvas.h"

#include <QPainter>
#include <algorithm>
#include <utility>

namespace Pindeck {

DesignCanvas::DesignCanvas(QSizeF designSize, QWidget* parent)
    : QWidget(parent), designSize_(designSize), view_(QPointF(0, 0), designSize) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void DesignCanvas::SetBackground(const QPixmap& picture) {
    background_ = picture;
    update();
}

void DesignCanvas::SetBackdrop(std::function<void(QPainter&)> paint) {
    backdrop_ = std::move(paint);
    update();
}

void DesignCanvas::SetViewRect(const QRectF& view) {
    view_ = view.isEmpty() ? QRectF(QPointF(0, 0), designSize_) : view;
    for (const Placement& placement : placements_) {
        Layout(placement);
    }
    update();
    emit Rescaled(Scale());
}

void DesignCanvas::Place(QWidget* child, const QRectF& designRect) {
    child->setParent(this);
    placements_.push_back({child, designRect});
    Layout(placements_.back());
    child->show();
}

void DesignCanvas::Unplace(QWidget* child) {
    std::erase_if(placements_, [child](const Placement& placement) {
        return placement.widget == child || placement.widget.isNull();
    });
}

double DesignCanvas::Scale() const {
    if (view_.isEmpty()) {
        return 1.0;
    }
    return std::min(width() / view_.width(), height() / view_.height());
}

QTransform DesignCanvas::DesignToWidget() const {
    const double scale = Scale();
    const double left = (width() - view_.width() * scale) / 2.0 - view_.left() * scale;
    const double top = (height() - view_.height() * scale) / 2.0 - view_.top() * scale;
    return QTransform(scale, 0, 0, scale, left, top);
}

QSize DesignCanvas::sizeHint() const {
    return (view_.size() * 0.7).toSize();
}

QSize DesignCanvas::minimumSizeHint() const {
    return (view_.size() * 0.3).toSize();
}

int DesignCanvas::heightForWidth(int width) const {
    return static_cast<int>(width * view_.height() / view_.width());
}

void DesignCanvas::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setTransform(DesignToWidget());
    const QRectF design(QPointF(0, 0), designSize_);
    if (!background_.isNull()) {
        painter.drawPixmap(design, background_, background_.rect());
    }
    if (backdrop_) {
        backdrop_(painter);
    }
}

void DesignCanvas::resizeEvent(QResizeEvent*) {
    for (const Placement& placement : placements_) {
        Layout(placement);
    }
    emit Rescaled(Scale());
}

void DesignCanvas::Layout(const Placement& placement) const {
    if (placement.widget) {
        placement.widget->setGeometry(DesignToWidget().mapRect(placement.rect).toAlignedRect());
    }
}

}  // namespace Pindeck
