#include "DrawnBox.h"

#include <QPainter>

#include "BoxButton.h"
#include "BoxLayouts.h"
#include "ui/RetireWidget.h"

namespace Pindeck {

DrawnBox::DrawnBox(Body body, QWidget* parent)
    : DesignCanvas(BoxLayouts::kDesignSize, parent), body_(body) {
    connect(this, &DesignCanvas::Rescaled, this, &DrawnBox::ScaleButtons);
}

void DrawnBox::ShowButtons(const std::vector<QPointF>& positions, const QIcon& picture) {
    for (BoxButton* button : buttons_) {
        Unplace(button);
        RetireWidget(button);
    }
    buttons_.clear();
    if (body_ == Body::kPaintedDeck) {
        SetViewRect(BoxLayouts::DeckView(positions));
        SetBackdrop([positions](QPainter& painter) { BoxLayouts::PaintDeck(painter, positions); });
    }
    const QSizeF size(BoxLayouts::kButtonSize, BoxLayouts::kButtonSize);
    for (std::size_t slot = 0; slot < positions.size(); ++slot) {
        auto* button = new BoxButton(static_cast<int>(slot), picture, this);
        connect(button, &QPushButton::clicked, this,
                [this, slot] { emit ButtonClicked(static_cast<int>(slot)); });
        Place(button, QRectF(positions[slot], size));
        buttons_.push_back(button);
    }
    ScaleButtons(Scale());
}

void DrawnBox::SetButtonPicture(const QIcon& picture) {
    for (BoxButton* button : buttons_) {
        button->setIcon(picture);
    }
}

BoxButton* DrawnBox::ButtonAt(int slot) const {
    return slot >= 0 && static_cast<std::size_t>(slot) < buttons_.size() ? buttons_[slot] : nullptr;
}

void DrawnBox::ScaleButtons(double scale) {
    const int side = static_cast<int>(BoxLayouts::kButtonSize * scale);
    for (BoxButton* button : buttons_) {
        button->SetPictureSide(side);
    }
}

void DrawnBox::MarkHoldActions(const std::set<int>& slotsWithHold) {
    for (BoxButton* button : buttons_) {
        button->SetHasHoldAction(slotsWithHold.count(button->Slot()) != 0);
    }
}

}  // namespace Pindeck
