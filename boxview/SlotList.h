#pragma once

#include <QScrollArea>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

class QGridLayout;
class QLabel;
class QMenu;
class QToolButton;

namespace Pindeck {

// The list beside a drawn box: one row per slot with its number, a text (what the slot holds)
// and an edit button that opens the slot's flyout. The key-binding page and the profile builder
// show their slots with it, each with its own names for the rows' elements.
class SlotList final : public QScrollArea {
    Q_OBJECT

public:
    // How a page names its rows; every %1 is the slot's number, counted from 1.
    struct Naming {
        QString gridName;              // the object name of the grid of rows
        QString editName;              // "EditSlot%1"
        QString editAccessibleName;    // "Edit slot %1"
        QString textName;              // "SlotName%1"
        bool editButtonFirst = false;  // the edit button before the number (else after the text)
        // A second choice per row, for the slot's hold action (none when `holdName` is empty):
        // its button after the edit button, its text under the slot's.
        QString holdName = {};            // "HoldSlot%1"
        QString holdAccessibleName = {};  // "On hold for button %1"
        QString holdTextName = {};        // "HoldName%1"
    };
    using MakeFlyout = std::function<QMenu*(int slot, QWidget* parent)>;

    SlotList(Naming naming, MakeFlyout makeFlyout, QWidget* parent,
             MakeFlyout makeHoldFlyout = nullptr);

    // Replaces the rows: one per text, in slot order; `holdTexts` (when the rows have a hold
    // choice) says what each slot's hold action is, empty for none.
    void ShowSlots(const QStringList& texts, const QStringList& holdTexts = {});
    const std::vector<QWidget*>& EditButtons() const { return editButtons_; }
    // The rows' hold buttons, in slot order (none without a hold choice).
    const std::vector<QWidget*>& HoldButtons() const { return holdButtons_; }
    QWidget* Grid() const { return grid_; }

private:
    void ClearRows();
    // The slot's text with, under it, what its hold action is.
    QWidget* TextWithHold(QLabel* text, const QString& holdText, int number);
    QToolButton* MakeHoldButton(int row, int number);

    const Naming naming_;
    const MakeFlyout makeFlyout_;
    const MakeFlyout makeHoldFlyout_;
    QWidget* grid_;
    QGridLayout* rows_;
    std::vector<QWidget*> editButtons_;
    std::vector<QWidget*> holdButtons_;
};

}  // namespace Pindeck
