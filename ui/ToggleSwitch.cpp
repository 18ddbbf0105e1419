#include "ToggleSwitch.h"

#include "Theme.h"

#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVariantAnimation>
#include <algorithm>

namespace Pindeck {

namespace {

constexpr qreal kTrackWidth = 40;
constexpr qreal kTrackHeight = 20;
constexpr qreal kThumbInset = 4;  // between the track's edge and the thumb
// Room around the track for the focus ring, so it is never clipped.
constexpr qreal kFocusMargin = 3;
constexpr int kTextGap = 10;
constexpr int kSlideMs = 120;

}  // namespace

ToggleSwitch::ToggleSwitch(QWidget* parent)
    : QAbstractButton(parent),
      onText_(tr("On")),
      offText_(tr("Off")),
      thumbAnimation_(new QVariantAnimation(this)) {
    setCheckable(true);
    setAttribute(Qt::WA_Hover);
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    thumbAnimation_->setDuration(kSlideMs);
    thumbAnimation_->setEasingCurve(QEasingCurve::OutCubic);
    connect(thumbAnimation_, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        thumbPosition_ = value.toReal();
        update();
    });
    connect(this, &QAbstractButton::toggled, this, &ToggleSwitch::SlideThumb);
}

void ToggleSwitch::SetOnOffText(const QString& onText, const QString& offText) {
    onText_ = onText;
    offText_ = offText;
    updateGeometry();
    update();
}

// Wide enough for the longer text, so the layout does not shift when the state changes.
QSize ToggleSwitch::sizeHint() const {
    const int textWidth = LongestTextWidth();
    const int width =
        int(kTrackWidth + 2 * kFocusMargin) + (textWidth > 0 ? kTextGap : 0) + textWidth;
    const int height = std::max(int(kTrackHeight + 2 * kFocusMargin), fontMetrics().height());
    return {width, height};
}

QSize ToggleSwitch::minimumSizeHint() const {
    return sizeHint();
}

void ToggleSwitch::keyPressEvent(QKeyEvent* event) {
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
        !event->isAutoRepeat()) {
        click();
        return;
    }
    QAbstractButton::keyPressEvent(event);
}

// The whole widget, text included, is the switch's target.
bool ToggleSwitch::hitButton(const QPoint& position) const {
    return rect().contains(position);
}

void ToggleSwitch::SlideThumb(bool checked) {
    const qreal target = checked ? 1 : 0;
    thumbAnimation_->stop();
    if (!isVisible()) {
        thumbPosition_ = target;
        return;
    }
    thumbAnimation_->setStartValue(thumbPosition_);
    thumbAnimation_->setEndValue(target);
    thumbAnimation_->start();
}

QRectF ToggleSwitch::TrackRect() const {
    const qreal top = (height() - kTrackHeight) / 2;
    return {kFocusMargin, top, kTrackWidth, kTrackHeight};
}

void ToggleSwitch::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF track = TrackRect();
    PaintTrack(painter, track);
    PaintThumb(painter, track);
    if (hasFocus()) {
        PaintFocusRing(painter, track);
    }
    const QString& text = isChecked() ? onText_ : offText_;
    if (!text.isEmpty()) {
        const QRect textRect(int(track.right() + kFocusMargin) + kTextGap, 0,
                             width() - int(track.right() + kFocusMargin) - kTextGap, height());
        painter.setPen(palette().color(QPalette::WindowText));
        painter.drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter, text);
    }
}

// Off: an outlined track. On: filled with the accent. The fill fades in with the thumb's slide.
void ToggleSwitch::PaintTrack(QPainter& painter, const QRectF& track) const {
    const QPalette& colors = palette();
    const QColor outline = OffColor();
    QColor accent = colors.color(QPalette::Highlight);
    if (underMouse() && isEnabled()) {
        accent = accent.lighter(112);
    }
    QColor fill = accent;
    fill.setAlphaF(thumbPosition_);
    const qreal radius = track.height() / 2;
    const QRectF inner = track.adjusted(0.75, 0.75, -0.75, -0.75);
    painter.setPen(QPen(MixColors(outline, accent, thumbPosition_), 1.5));
    painter.setBrush(fill);
    painter.drawRoundedRect(inner, radius - 0.75, radius - 0.75);
}

void ToggleSwitch::PaintThumb(QPainter& painter, const QRectF& track) const {
    const QPalette& colors = palette();
    // The thumb grows a little under the pointer and while pressed, to answer the hand.
    const bool touched = isEnabled() && (underMouse() || isDown());
    const qreal diameter = track.height() - 2 * kThumbInset + (touched ? 2 : 0);
    const qreal travel = track.width() - 2 * kThumbInset - diameter;
    const QPointF centre(track.left() + kThumbInset + diameter / 2 + travel * thumbPosition_,
                         track.center().y());
    const QColor offThumb = OffColor();
    const QColor onThumb = colors.color(QPalette::HighlightedText);
    painter.setPen(Qt::NoPen);
    painter.setBrush(MixColors(offThumb, onThumb, thumbPosition_));
    painter.drawEllipse(centre, diameter / 2, diameter / 2);
}

// The off state's outline and thumb: the text color, a little softer until the pointer is over it.
QColor ToggleSwitch::OffColor() const {
    QColor color = palette().color(QPalette::WindowText);
    if (!underMouse() || !isEnabled()) {
        color.setAlphaF(0.8f);
    }
    return color;
}

void ToggleSwitch::PaintFocusRing(QPainter& painter, const QRectF& track) const {
    const QRectF ring = track.adjusted(-2, -2, 2, 2);
    painter.setPen(QPen(palette().color(QPalette::WindowText), 1.5));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(ring, ring.height() / 2, ring.height() / 2);
}

int ToggleSwitch::LongestTextWidth() const {
    const QFontMetrics metrics = fontMetrics();
    return std::max(metrics.horizontalAdvance(onText_), metrics.horizontalAdvance(offText_));
}

}  // namespace Pindeck
