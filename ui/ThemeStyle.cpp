#include "ThemeStyle.h"

#include <QPainter>
#include <QPainterPath>
#include <QStyleOption>

namespace Pindeck {

namespace {

constexpr int kIndicatorSize = 18;
constexpr int kFieldHeight = 32;  // a style-sheet line edit: 22 + padding 2 x 4 + border 2 x 1
constexpr int kComboTextInset = 9;
constexpr int kComboArrowWidth = 28;

// Unchecked: an outline in the text color (brighter under the pointer). Checked: filled with
// the accent, the mark in the accent's text color.
QColor OutlineColor(const QStyleOption* option) {
    QColor color = option->palette.color(QPalette::WindowText);
    if (!(option->state & QStyle::State_MouseOver) || !(option->state & QStyle::State_Enabled)) {
        color.setAlphaF(0.75f);
    }
    return color;
}

bool IsMarked(const QStyleOption* option) {
    return option->state & (QStyle::State_On | QStyle::State_NoChange);
}

QRectF IndicatorSquare(const QStyleOption* option) {
    const qreal side = std::min(option->rect.width(), option->rect.height());
    QRectF square(0, 0, side, side);
    square.moveCenter(QRectF(option->rect).center());
    return square;
}

}  // namespace

ThemeStyle::ThemeStyle() : QProxyStyle(QStringLiteral("Fusion")) {}

void ThemeStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option,
                               QPainter* painter, const QWidget* widget) const {
    switch (element) {
        case PE_IndicatorCheckBox:
            DrawCheckBox(option, painter);
            return;
        case PE_IndicatorRadioButton:
            DrawRadioButton(option, painter);
            return;
        default:
            QProxyStyle::drawPrimitive(element, option, painter, widget);
    }
}

int ThemeStyle::pixelMetric(PixelMetric metric, const QStyleOption* option,
                            const QWidget* widget) const {
    switch (metric) {
        case PM_IndicatorWidth:
        case PM_IndicatorHeight:
        case PM_ExclusiveIndicatorWidth:
        case PM_ExclusiveIndicatorHeight:
            return kIndicatorSize;
        case PM_CheckBoxLabelSpacing:
        case PM_RadioButtonLabelSpacing:
            return 8;
        default:
            return QProxyStyle::pixelMetric(metric, option, widget);
    }
}

// Editable combo boxes keep Fusion's look: they hold a line edit of their own.
void ThemeStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                                    QPainter* painter, const QWidget* widget) const {
    const auto* combo = qstyleoption_cast<const QStyleOptionComboBox*>(option);
    if (control == CC_ComboBox && combo != nullptr && !combo->editable) {
        DrawComboBox(option, painter, widget);
        return;
    }
    QProxyStyle::drawComplexControl(control, option, painter, widget);
}

// The text starts where a line edit's does.
QRect ThemeStyle::subControlRect(ComplexControl control, const QStyleOptionComplex* option,
                                 SubControl subControl, const QWidget* widget) const {
    const auto* combo = qstyleoption_cast<const QStyleOptionComboBox*>(option);
    if (control == CC_ComboBox && combo != nullptr && !combo->editable) {
        const QRect frame = option->rect;
        switch (subControl) {
            case SC_ComboBoxArrow:
                return visualRect(option->direction, frame,
                                  QRect(frame.right() - kComboArrowWidth, frame.top(),
                                        kComboArrowWidth, frame.height()));
            case SC_ComboBoxEditField:
                return visualRect(option->direction, frame,
                                  frame.adjusted(kComboTextInset, 1, -kComboArrowWidth, -1));
            default:
                break;
        }
    }
    return QProxyStyle::subControlRect(control, option, subControl, widget);
}

// As tall as the style sheet's line edits, so the two line up in a form.
QSize ThemeStyle::sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                                   const QWidget* widget) const {
    QSize result = QProxyStyle::sizeFromContents(type, option, size, widget);
    if (type == CT_ComboBox) {
        result.setWidth(size.width() + kComboTextInset + kComboArrowWidth + 4);
        result.setHeight(std::max(result.height(), kFieldHeight));
    }
    return result;
}

void ThemeStyle::DrawCheckBox(const QStyleOption* option, QPainter* painter) const {
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    const QRectF box = IndicatorSquare(option).adjusted(1, 1, -1, -1);
    const QPalette& colors = option->palette;
    if (IsMarked(option)) {
        painter->setPen(Qt::NoPen);
        painter->setBrush(colors.color(QPalette::Highlight));
        painter->drawRoundedRect(box, 4, 4);
        QPen mark(colors.color(QPalette::HighlightedText), box.width() / 8, Qt::SolidLine,
                  Qt::RoundCap, Qt::RoundJoin);
        painter->setPen(mark);
        const auto at = [&box](qreal x, qreal y) {
            return QPointF(box.left() + x * box.width(), box.top() + y * box.height());
        };
        if (option->state & State_NoChange) {
            painter->drawLine(at(0.28, 0.5), at(0.72, 0.5));
        } else {
            painter->drawPolyline(QPolygonF{at(0.25, 0.52), at(0.43, 0.70), at(0.76, 0.33)});
        }
    } else {
        painter->setPen(QPen(OutlineColor(option), 1.5));
        painter->setBrush(colors.color(QPalette::Base));
        painter->drawRoundedRect(box.adjusted(0.75, 0.75, -0.75, -0.75), 3.5, 3.5);
    }
    painter->restore();
}

void ThemeStyle::DrawRadioButton(const QStyleOption* option, QPainter* painter) const {
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    const QRectF circle = IndicatorSquare(option).adjusted(1, 1, -1, -1);
    const QPalette& colors = option->palette;
    if (IsMarked(option)) {
        painter->setPen(Qt::NoPen);
        painter->setBrush(colors.color(QPalette::Highlight));
        painter->drawEllipse(circle);
        const qreal dot = circle.width() * 0.4;
        painter->setBrush(colors.color(QPalette::HighlightedText));
        painter->drawEllipse(circle.center(), dot / 2, dot / 2);
    } else {
        painter->setPen(QPen(OutlineColor(option), 1.5));
        painter->setBrush(colors.color(QPalette::Base));
        painter->drawEllipse(circle.adjusted(0.75, 0.75, -0.75, -0.75));
    }
    painter->restore();
}

// A rounded panel with a chevron; the border brightens under the pointer and turns to the
// focus color with the focus.
void ThemeStyle::DrawComboBox(const QStyleOptionComplex* option, QPainter* painter,
                              const QWidget* widget) const {
    const QPalette& colors = option->palette;
    QColor border = colors.color(QPalette::Light);
    if (!(option->state & State_Enabled)) {
        border = colors.color(QPalette::Midlight);
    } else if (option->state & State_HasFocus) {
        border = colors.color(QPalette::WindowText);
    } else if (option->state & State_MouseOver) {
        border = colors.color(QPalette::PlaceholderText);
    }
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(QPen(border, 1));
    painter->setBrush(colors.color(QPalette::Base));
    painter->drawRoundedRect(QRectF(option->rect).adjusted(0.5, 0.5, -0.5, -0.5), 6, 6);

    const QPointF centre =
        QRectF(subControlRect(CC_ComboBox, option, SC_ComboBoxArrow, widget)).center();
    constexpr qreal kHalfWidth = 4.5;
    constexpr qreal kHalfHeight = 2.25;
    painter->setPen(
        QPen(colors.color(QPalette::ButtonText), 1.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter->setBrush(Qt::NoBrush);
    painter->drawPolyline(QPolygonF{centre + QPointF(-kHalfWidth, -kHalfHeight),
                                    centre + QPointF(0, kHalfHeight),
                                    centre + QPointF(kHalfWidth, -kHalfHeight)});
    painter->restore();
}

}  // namespace Pindeck
