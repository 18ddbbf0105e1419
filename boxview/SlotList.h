#pragma once

#include <QScrollArea>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

class QGridLayout;
class QMenu;

namespace Pindeck {

// The list beside a drawn box: one row per slot with its number, a text (what the slot holds)
// and an edit button that opens the slot's flyout. The key-binding page and the profile builder
// show their slots with it, each with its own names for the rows' elements.
class SlotList final : public QScrollArea {
    Q_OBJECT

public:
    // How a page names its rows; every %1 is the slot's number, counted from 1.
    struct Naming {
        QString gridName;            // the object name of the grid of rows
        QString editName;            // "EditSlot%1"
        QString editAccessibleName;  // "Edit slot %1"
        QString textName;            // "SlotName%1"
        bool editButtonFirst = false;  // the edit button before the number (else after the text)
    };
    using MakeFlyout = std::function<QMenu*(int slot, QWidget* parent)>;

    SlotList(Naming naming, MakeFlyout makeFlyout, QWidget* parent);

    // Replaces the rows: one per text, in slot order.
    void ShowSlots(const QStringList& texts);
    const std::vector<QWidget*>& EditButtons() const { return editButtons_; }
    QWidget* Grid() const { return grid_; }

private:
    void ClearRows();

    const Naming naming_;
    const MakeFlyout makeFlyout_;
    QWidget* grid_;
    QGridLayout* rows_;
    std::vector<QWidget*> editButtons_;
};

}  // namespace Pindeck
