#include "InfoBar.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QToolButton>
#include <algorithm>

#include "CloseIcon.h"
#include "Theme.h"

namespace Pindeck {

namespace {

constexpr int kIconSize = 16;
constexpr int kIconLeft = 14;
constexpr int kIconGap = 12;
constexpr int kVerticalMargin = 10;
constexpr qreal kCornerRadius = 6;

// The glyph inside the severity's disc, on a 16-unit grid: i, a tick, ! or a cross.
void DrawGlyph(QPainter& painter, Severity severity) {
    QPen pen(painter.brush().color(), 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    painter.setBrush(Qt::NoBrush);
    switch (severity) {
        case Severity::Informational:
            painter.setPen(pen);
            painter.drawLine(QPointF(8, 7.2), QPointF(8, 11.5));
            painter.setPen(Qt::NoPen);
            painter.setBrush(pen.color());
            painter.drawEllipse(QPointF(8, 4.6), 1.05, 1.05);
            break;
        case Severity::Success:
            painter.setPen(pen);
            painter.drawPolyline(QPolygonF{{4.8, 8.3}, {7.0, 10.5}, {11.2, 5.8}});
            break;
        case Severity::Warning:
            painter.setPen(pen);
            painter.drawLine(QPointF(8, 4.2), QPointF(8, 8.8));
            painter.setPen(Qt::NoPen);
            painter.setBrush(pen.color());
            painter.drawEllipse(QPointF(8, 11.5), 1.05, 1.05);
            break;
        case Severity::Error:
            painter.setPen(pen);
            painter.drawLine(QPointF(5.5, 5.5), QPointF(10.5, 10.5));
            painter.drawLine(QPointF(10.5, 5.5), QPointF(5.5, 10.5));
            break;
    }
}

}  // namespace

InfoBar::InfoBar(QWidget* parent)
    : QFrame(parent),
      title_(new QLabel(this)),
      message_(new QLabel(this)),
      closeButton_(new QToolButton(this)) {
    setFrameShape(QFrame::NoFrame);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);

    QFont bold = title_->font();
    bold.setBold(true);
    title_->setFont(bold);
    title_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    message_->setWordWrap(true);
    message_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    title_->hide();
    message_->hide();

    closeButton_->setObjectName(QStringLiteral("InfoBarCloseButton"));
    closeButton_->setAccessibleName(tr("Close"));
    closeButton_->setToolTip(tr("Close"));
    closeButton_->setAutoRaise(true);
    closeButton_->setIcon(MakeCloseIcon(palette().color(QPalette::WindowText)));
    connect(closeButton_, &QToolButton::clicked, this, [this] {
        SetOpen(false);
        emit Closed();
    });

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(kIconLeft + kIconSize + kIconGap, kVerticalMargin, 6, kVerticalMargin);
    row->setSpacing(12);
    row->addWidget(title_, 0, Qt::AlignTop);
    row->addWidget(message_, 1, Qt::AlignTop);
    row->addWidget(closeButton_, 0, Qt::AlignTop | Qt::AlignRight);
    AlignFirstLine();
    hide();
}

void InfoBar::SetSeverity(Severity severity) {
    severity_ = severity;
    update();
}

void InfoBar::SetTitle(const QString& title) {
    title_->setText(title);
    title_->setVisible(!title.isEmpty());
}

QString InfoBar::Title() const {
    return title_->text();
}

void InfoBar::SetMessage(const QString& message) {
    message_->setText(message);
    message_->setVisible(!message.isEmpty());
}

QString InfoBar::Message() const {
    return message_->text();
}

void InfoBar::SetOpen(bool open) {
    open_ = open;
    setVisible(open);
}

void InfoBar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor window = palette().color(QPalette::Window);
    const QColor signal = SeverityColor();
    painter.setPen(QPen(MixColors(window, signal, 0.35), 1));
    painter.setBrush(MixColors(window, signal, 0.14));
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), kCornerRadius,
                            kCornerRadius);

    const QRectF icon = IconRect();
    painter.translate(icon.topLeft());
    painter.scale(icon.width() / 16, icon.height() / 16);
    painter.setPen(Qt::NoPen);
    painter.setBrush(signal);
    painter.drawEllipse(QRectF(0, 0, 16, 16));
    painter.setBrush(window);
    DrawGlyph(painter, severity_);
}

void InfoBar::showEvent(QShowEvent* event) {
    AlignFirstLine();
    QFrame::showEvent(event);
}

void InfoBar::changeEvent(QEvent* event) {
    switch (event->type()) {
        case QEvent::PaletteChange:
            closeButton_->setIcon(MakeCloseIcon(palette().color(QPalette::WindowText)));
            break;
        case QEvent::FontChange:
        case QEvent::StyleChange:
            AlignFirstLine();
            break;
        default:
            break;
    }
    QFrame::changeEvent(event);
}

// Colors that stand out on the dark theme's window while keeping its calm.
QColor InfoBar::SeverityColor() const {
    switch (severity_) {
        case Severity::Success:
            return {0x6c, 0xcb, 0x7f};
        case Severity::Warning:
            return {0xf2, 0xc9, 0x4c};
        case Severity::Error:
            return {0xf2, 0x8b, 0x8b};
        case Severity::Informational:
            break;
    }
    return {0x82, 0xb4, 0xe8};
}

// The first line of text sits level with the close button's centre; further lines of a long
// message flow below it.
void InfoBar::AlignFirstLine() {
    closeButton_->ensurePolished();
    const int buttonHeight = closeButton_->sizeHint().height();
    const int lineHeight = fontMetrics().height();
    const int offset = std::max(0, (buttonHeight - lineHeight) / 2);
    title_->setContentsMargins(0, offset, 0, 0);
    message_->setContentsMargins(0, offset, 0, 0);
    firstLineCentreY_ = kVerticalMargin + offset + lineHeight / 2.0;
}

QRectF InfoBar::IconRect() const {
    return {qreal(kIconLeft), firstLineCentreY_ - kIconSize / 2.0, qreal(kIconSize),
            qreal(kIconSize)};
}

}  // namespace Pindeck
