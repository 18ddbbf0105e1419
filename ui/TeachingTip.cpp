#include "TeachingTip.h"

#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "CloseIcon.h"

namespace Pindeck {

namespace {

constexpr int kPreferredWidth = 320;
constexpr int kEdgeMargin = 8;  // kept free between the tip and the parent's edges
constexpr int kTargetGap = 2;   // between the arrow's point and the target
constexpr int kArrowHeight = 8;
constexpr int kArrowHalfWidth = 9;
constexpr qreal kCornerRadius = 8;
constexpr int kPadding = 12;

}  // namespace

TeachingTip::TeachingTip(QWidget* parent)
    : QWidget(parent),
      layout_(new QVBoxLayout(this)),
      title_(new QLabel(this)),
      subtitle_(new QLabel(this)),
      closeButton_(new QToolButton(this)),
      actionButton_(new QPushButton(this)) {
    QFont bold = title_->font();
    bold.setBold(true);
    title_->setFont(bold);
    title_->setWordWrap(true);
    subtitle_->setWordWrap(true);
    title_->hide();
    subtitle_->hide();

    closeButton_->setObjectName(QStringLiteral("TeachingTipCloseButton"));
    closeButton_->setAccessibleName(tr("Close"));
    closeButton_->setToolTip(tr("Close"));
    closeButton_->setAutoRaise(true);
    closeButton_->setFocusPolicy(Qt::StrongFocus);
    closeButton_->setIcon(MakeCloseIcon(palette().color(QPalette::WindowText)));
    connect(closeButton_, &QToolButton::clicked, this, &TeachingTip::CloseByUser);

    actionButton_->setObjectName(QStringLiteral("TeachingTipActionButton"));
    actionButton_->setAutoDefault(false);
    actionButton_->hide();
    connect(actionButton_, &QPushButton::clicked, this, &TeachingTip::ActionButtonClicked);
    setTabOrder(closeButton_, actionButton_);

    auto* texts = new QVBoxLayout;
    texts->setSpacing(4);
    texts->setContentsMargins(0, 4, 0, 0);
    texts->addWidget(title_);
    texts->addWidget(subtitle_);
    auto* header = new QHBoxLayout;
    header->setSpacing(8);
    header->addLayout(texts, 1);
    header->addWidget(closeButton_, 0, Qt::AlignTop);
    layout_->setSpacing(kPadding);
    layout_->addLayout(header);
    layout_->addWidget(actionButton_);
    SetArrowSide(Placement::Below, false);
    hide();
}

void TeachingTip::SetTarget(QWidget* target) {
    StopWatching();
    target_ = target;
    if (open_) {
        WatchTargetAndAncestors();
        Reposition();
    }
}

void TeachingTip::SetTitle(const QString& title) {
    title_->setText(title);
    title_->setVisible(!title.isEmpty());
    Reposition();
}

QString TeachingTip::Title() const {
    return title_->text();
}

void TeachingTip::SetSubtitle(const QString& subtitle) {
    subtitle_->setText(subtitle);
    subtitle_->setVisible(!subtitle.isEmpty());
    Reposition();
}

QString TeachingTip::Subtitle() const {
    return subtitle_->text();
}

void TeachingTip::SetActionButton(const QString& text) {
    actionButton_->setText(text);
    actionButton_->setAccessibleName(text);
    actionButton_->setVisible(!text.isEmpty());
    Reposition();
}

void TeachingTip::SetOpen(bool open) {
    if (open == open_) {
        return;
    }
    open_ = open;
    if (open) {
        WatchTargetAndAncestors();
        Reposition();
        raise();
        show();
        closeButton_->setFocus(Qt::OtherFocusReason);
        return;
    }
    // Focus inside the tip goes back where the user was before it opened, not to whatever
    // widget happens to come next.
    if (isAncestorOf(QApplication::focusWidget()) && target_ &&
        target_->focusPolicy() != Qt::NoFocus) {
        target_->setFocus(Qt::OtherFocusReason);
    }
    StopWatching();
    hide();
}

QPoint TeachingTip::ArrowTip() const {
    if (!hasArrow_) {
        return {};
    }
    if (placement_ == Placement::Left) {
        return mapToParent(QPoint(width(), arrowAt_));
    }
    const int y = placement_ == Placement::Below ? 0 : height();
    return mapToParent(QPoint(arrowAt_, y));
}

void TeachingTip::CloseByUser() {
    SetOpen(false);
    emit Closed();
}

void TeachingTip::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        CloseByUser();
        return;
    }
    QWidget::keyPressEvent(event);
}

void TeachingTip::changeEvent(QEvent* event) {
    if (event->type() == QEvent::PaletteChange) {
        closeButton_->setIcon(MakeCloseIcon(palette().color(QPalette::WindowText)));
    }
    QWidget::changeEvent(event);
}

bool TeachingTip::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::Show:
        case QEvent::Hide:
            if (open_) {
                Reposition();
            }
            break;
        default:
            break;
    }
    return QWidget::eventFilter(watched, event);
}

// Everything between the target and the parent moves the target when it moves, so each of them
// is watched; the parent itself for its size.
void TeachingTip::WatchTargetAndAncestors() {
    QWidget* page = parentWidget();
    for (QWidget* widget = target_; widget != nullptr && widget != page;
         widget = widget->parentWidget()) {
        widget->installEventFilter(this);
        watched_.append(widget);
    }
    if (page != nullptr) {
        page->installEventFilter(this);
        watched_.append(page);
    }
}

void TeachingTip::StopWatching() {
    for (const QPointer<QWidget>& widget : std::as_const(watched_)) {
        if (widget) {
            widget->removeEventFilter(this);
        }
    }
    watched_.clear();
}

QRect TeachingTip::TargetRectInParent() const {
    QWidget* page = parentWidget();
    if (page->isAncestorOf(target_)) {
        return QRect(target_->mapTo(page, QPoint(0, 0)), target_->size());
    }
    return QRect(page->mapFromGlobal(target_->mapToGlobal(QPoint(0, 0))), target_->size());
}

// Below the target if the tip fits there, else above if it fits there, else on the roomier
// side; then moved along and clamped so it stays inside the parent, the arrow staying over the
// target as far as the rounded corners allow.
void TeachingTip::Reposition() {
    QWidget* page = parentWidget();
    if (page == nullptr || !open_) {
        return;
    }
    const QRect area = page->rect().adjusted(kEdgeMargin, kEdgeMargin, -kEdgeMargin, -kEdgeMargin);
    const int width = std::min(kPreferredWidth, std::max(area.width(), 0));
    SetArrowSide(Placement::Below, target_ != nullptr);
    const int height = hasHeightForWidth() ? heightForWidth(width) : sizeHint().height();

    if (!target_) {
        setGeometry(area.right() + 1 - width, area.bottom() + 1 - height, width, height);
        update();
        return;
    }
    const QRect target = TargetRectInParent();
    if (preferred_ == Placement::Left && PlaceLeftOf(target, area, width)) {
        return;
    }
    const int roomBelow = area.bottom() + 1 - (target.bottom() + 1 + kTargetGap);
    const int roomAbove = target.top() - kTargetGap - area.top();
    const bool below = height <= roomBelow || (height > roomAbove && roomBelow >= roomAbove);
    SetArrowSide(below ? Placement::Below : Placement::Above, true);

    int y = below ? target.bottom() + 1 + kTargetGap : target.top() - kTargetGap - height;
    y = std::clamp(y, area.top(), std::max(area.top(), area.bottom() + 1 - height));
    int x = target.center().x() - width / 2;
    x = std::clamp(x, area.left(), std::max(area.left(), area.right() + 1 - width));
    // The arrow's base may reach a little into the rounded corner, for targets at the edge.
    const int arrowMin = int(kCornerRadius) + kArrowHalfWidth - 4;
    arrowAt_ = std::clamp(target.center().x() - x, arrowMin, std::max(arrowMin, width - arrowMin));
    setGeometry(x, y, width, height);
    update();
}

bool TeachingTip::PlaceLeftOf(const QRect& target, const QRect& area, int width) {
    const int x = target.left() - kTargetGap - width;
    if (x < area.left()) {
        return false;
    }
    SetArrowSide(Placement::Left, true);
    const int height = hasHeightForWidth() ? heightForWidth(width) : sizeHint().height();
    int y = target.center().y() - height / 2;
    y = std::clamp(y, area.top(), std::max(area.top(), area.bottom() + 1 - height));
    const int arrowMin = int(kCornerRadius) + kArrowHalfWidth - 4;
    arrowAt_ = std::clamp(target.center().y() - y, arrowMin, std::max(arrowMin, height - arrowMin));
    setGeometry(x, y, width, height);
    update();
    return true;
}

// The arrow takes a strip at the top (tip below the target), at the bottom (above it) or on the
// right (on the target's left).
void TeachingTip::SetArrowSide(Placement placement, bool hasArrow) {
    placement_ = placement;
    hasArrow_ = hasArrow;
    const int arrowTop = hasArrow && placement == Placement::Below ? kArrowHeight : 0;
    const int arrowBottom = hasArrow && placement == Placement::Above ? kArrowHeight : 0;
    const int arrowRight = hasArrow && placement == Placement::Left ? kArrowHeight : 0;
    layout_->setContentsMargins(kPadding + 4, kPadding - 4 + arrowTop, kPadding - 4 + arrowRight,
                                kPadding + 4 + arrowBottom);
}

QRectF TeachingTip::BubbleRect() const {
    QRectF bubble = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    if (!hasArrow_) {
        return bubble;
    }
    switch (placement_) {
        case Placement::Below:
            bubble.setTop(bubble.top() + kArrowHeight);
            break;
        case Placement::Above:
            bubble.setBottom(bubble.bottom() - kArrowHeight);
            break;
        case Placement::Left:
            bubble.setRight(bubble.right() - kArrowHeight);
            break;
    }
    return bubble;
}

QPainterPath TeachingTip::ArrowPath(const QRectF& bubble) const {
    QPainterPath arrow;
    if (placement_ == Placement::Left) {
        const qreal base = bubble.right() - 1;
        arrow.moveTo(base, arrowAt_ - kArrowHalfWidth);
        arrow.lineTo(width() - 0.5, arrowAt_);
        arrow.lineTo(base, arrowAt_ + kArrowHalfWidth);
    } else {
        const bool up = placement_ == Placement::Below;
        const qreal base = up ? bubble.top() + 1 : bubble.bottom() - 1;
        arrow.moveTo(arrowAt_ - kArrowHalfWidth, base);
        arrow.lineTo(arrowAt_, up ? 0.5 : height() - 0.5);
        arrow.lineTo(arrowAt_ + kArrowHalfWidth, base);
    }
    arrow.closeSubpath();
    return arrow;
}

void TeachingTip::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF bubble = BubbleRect();
    QPainterPath outline;
    outline.addRoundedRect(bubble, kCornerRadius, kCornerRadius);
    if (hasArrow_) {
        outline = outline.united(ArrowPath(bubble));
    }
    painter.setPen(QPen(palette().color(QPalette::Light), 1));
    painter.setBrush(palette().color(QPalette::ToolTipBase));
    painter.drawPath(outline.simplified());
}

}  // namespace Pindeck
