#pragma once

#include <QStyledItemDelegate>

namespace Pindeck {

// Draws a list item's text and, under it when the item has one, a second line in the quieter
// color of secondary text. The item's text (and so its accessible name) stays the first line.
class TwoLineItemDelegate final : public QStyledItemDelegate {
    Q_OBJECT

public:
    // Where an item keeps its second line.
    static constexpr int kSecondLineRole = Qt::UserRole + 1;

    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

}  // namespace Pindeck
