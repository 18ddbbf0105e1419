#include "BoxButton.h"

#include <QPainter>

#include "ui/Theme.h"

namespace Pindeck {

BoxButton::BoxButton(int slot, const QIcon& picture, QWidget* parent)
    : QPushButton(parent), slot_(slot) {
    setObjectName(QStringLiteral("BoxButton%1").arg(slot + 1));
    setAccessibleName(tr("Box button %1").arg(slot + 1));
    setProperty("boxButton", true);
    setIcon(picture);
    setCursor(Qt::PointingHandCursor);
}

void BoxButton::SetPictureSide(int side) {
    setIconSize(QSize(side, side));
}

void BoxButton::SetHasHoldAction(bool has) {
    if (hasHoldAction_ != has) {
        hasHoldAction_ = has;
        update();
    }
}

void BoxButton::paintEvent(QPaintEvent* event) {
    QPushButton::paintEvent(event);
    // The number in a small dark disc at the top-left, sized with the button.
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const double diameter = std::max(14.0, height() * 0.3);
    const QRectF badge(1, 1, diameter, diameter);
    painter.setPen(QPen(QColor(255, 255, 255, 180), 1));
    painter.setBrush(QColor(20, 22, 25, 215));
    painter.drawEllipse(badge);
    QFont font = painter.font();
    font.setPixelSize(static_cast<int>(diameter * 0.58));
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(badge, Qt::AlignCenter, QString::number(slot_ + 1));
    if (hasHoldAction_) {
        // The same disc at the bottom right, in the accent: this button does more when held.
        const QRectF hold(width() - diameter - 1, height() - diameter - 1, diameter, diameter);
        painter.setPen(QPen(QColor(255, 255, 255, 180), 1));
        painter.setBrush(AccentColor());
        painter.drawEllipse(hold);
        painter.setPen(Qt::white);
        painter.drawText(hold, Qt::AlignCenter, QStringLiteral("H"));
    }
}

}  // namespace Pindeck
