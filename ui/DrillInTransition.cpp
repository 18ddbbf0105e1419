#include "DrillInTransition.h"

#include <QEvent>
#include <QPainter>
#include <QVariantAnimation>

namespace Pindeck {

DrillInTransition::DrillInTransition(QWidget* frame, QWidget* page)
    : QWidget(frame), page_(page), animation_(new QVariantAnimation(this)) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    setGeometry(frame->rect());
    frame->installEventFilter(this);

    animation_->setDuration(kDurationMs);
    animation_->setStartValue(0.0);
    animation_->setEndValue(1.0);
    animation_->setEasingCurve(QEasingCurve::OutCubic);
    connect(animation_, &QVariantAnimation::valueChanged, this,
            [this](const QVariant& value) { SetProgress(value.toReal()); });
    connect(animation_, &QVariantAnimation::finished, this, &DrillInTransition::Finish);
}

void DrillInTransition::Start() {
    raise();
    show();
    animation_->start();
}

void DrillInTransition::Finish() {
    if (finished_) {
        return;
    }
    finished_ = true;
    animation_->stop();
    hide();
    deleteLater();
}

void DrillInTransition::SetProgress(qreal progress) {
    progress_ = progress;
    if (snapshot_.isNull() && progress_ > 0 && page_) {
        snapshot_ = page_->grab();
    }
    update();
}

void DrillInTransition::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), palette().window());
    if (snapshot_.isNull() || !page_) {
        return;
    }
    const QRectF pageRect = page_->geometry();
    const qreal scale = kStartScale + (1 - kStartScale) * progress_;
    QRectF target(QPointF(), pageRect.size() * scale);
    target.moveCenter(pageRect.center());
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setOpacity(progress_);
    painter.drawPixmap(target, snapshot_, QRectF(snapshot_.rect()));
}

// A resize mid-way would stretch the picture: the page is shown as it is instead.
bool DrillInTransition::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parent() && event->type() == QEvent::Resize) {
        Finish();
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace Pindeck
