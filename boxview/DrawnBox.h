#pragma once

#include <QIcon>
#include <QPixmap>
#include <QPointF>
#include <set>
#include <vector>

#include "ui/DesignCanvas.h"

namespace Pindeck {

class BoxButton;

// A box as the pages draw it: the box's picture in the 1280x720 design space with the buttons of
// a box model at their design positions, all scaled together by one transform. The picture is a
// background picture (the main page), or the deck painted under the buttons with the view
// narrowed to it (the pages that draw the box without a picture). The buttons are real push
// buttons, named "Box button N"; a click on one is reported with its slot.
class DrawnBox final : public DesignCanvas {
    Q_OBJECT

public:
    enum class Body { kBackgroundPicture, kPaintedDeck };

    DrawnBox(Body body, QWidget* parent);

    // Replaces the drawn buttons: one per position, in slot order, showing `picture`.
    void ShowButtons(const std::vector<QPointF>& positions, const QIcon& picture);
    // Shows another picture on every drawn button.
    void SetButtonPicture(const QIcon& picture);
    // Marks the buttons whose slots (counted from 0) have a hold action.
    void MarkHoldActions(const std::set<int>& slotsWithHold);
    const std::vector<BoxButton*>& Buttons() const { return buttons_; }
    // The drawn button of a slot; null outside the drawn ones.
    BoxButton* ButtonAt(int slot) const;

signals:
    void ButtonClicked(int slot);

private:
    void ScaleButtons(double scale);

    const Body body_;
    std::vector<BoxButton*> buttons_;
};

}  // namespace Pindeck
