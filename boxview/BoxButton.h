#pragma once

#include <QIcon>
#include <QPushButton>

namespace Pindeck {

// One drawn button of the box: the button picture on a transparent, borderless button, named
// "Box button N" for assistive technology and carrying its number in a small badge, so the
// drawing and the numbered lists beside it can be matched at a glance.
class BoxButton final : public QPushButton {
    Q_OBJECT

public:
    // `slot` counts from 0; the button shows and is named by slot + 1.
    BoxButton(int slot, const QIcon& picture, QWidget* parent);

    int Slot() const { return slot_; }
    // The picture's side in pixels (the button follows the canvas's scale).
    void SetPictureSide(int side);
    // Marks a button whose slot has a hold action (a small "H" at the bottom right).
    void SetHasHoldAction(bool has);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const int slot_;
    bool hasHoldAction_ = false;
};

}  // namespace Pindeck
