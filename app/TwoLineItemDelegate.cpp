#include "TwoLineItemDelegate.h"

#include <QApplication>
#include <QPainter>

namespace Pindeck {
namespace {

QString SecondLine(const QModelIndex& index) {
    return index.data(TwoLineItemDelegate::kSecondLineRole).toString();
}

}  // namespace

void TwoLineItemDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                const QModelIndex& index) const {
    const QString second = SecondLine(index);
    if (second.isEmpty()) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    QStyleOptionViewItem item(option);
    initStyleOption(&item, index);
    const QString first = item.text;
    const QWidget* widget = item.widget;
    QStyle* style = widget ? widget->style() : QApplication::style();
    // The style draws the row (hover, selection, focus); the two lines are drawn over it.
    item.text.clear();
    style->drawControl(QStyle::CE_ItemViewItem, &item, painter, widget);
    // The style insets an item's text by the focus frame's margin and one pixel more.
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
    const QRect text = style->subElementRect(QStyle::SE_ItemViewItemText, &item, widget)
                           .adjusted(margin, 0, -margin, 0);
    const int lineHeight = item.fontMetrics.height();
    const int top = text.center().y() - lineHeight;
    painter->save();
    painter->setFont(item.font);
    painter->setPen(item.palette.color(QPalette::Text));
    const QRect firstRect(text.left(), top, text.width(), lineHeight);
    painter->drawText(firstRect, Qt::AlignLeft | Qt::AlignVCenter,
                      item.fontMetrics.elidedText(first, Qt::ElideRight, text.width()));
    painter->setPen(item.palette.color(QPalette::PlaceholderText));
    painter->drawText(firstRect.translated(0, lineHeight), Qt::AlignLeft | Qt::AlignVCenter,
                      item.fontMetrics.elidedText(second, Qt::ElideRight, text.width()));
    painter->restore();
}

QSize TwoLineItemDelegate::sizeHint(const QStyleOptionViewItem& option,
                                    const QModelIndex& index) const {
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    if (!SecondLine(index).isEmpty()) {
        size.rheight() += option.fontMetrics.height();
    }
    return size;
}

}  // namespace Pindeck
