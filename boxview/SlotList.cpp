#include "SlotList.h"

#include <QGridLayout>
#include <QLabel>
#include <QMenu>
#include <QToolButton>
#include <QVBoxLayout>
#include <utility>

#include "ui/EditIcon.h"
#include "ui/Flyout.h"
#include "ui/RetireWidget.h"

namespace Pindeck {

SlotList::SlotList(Naming naming, MakeFlyout makeFlyout, QWidget* parent, MakeFlyout makeHoldFlyout)
    : QScrollArea(parent),
      naming_(std::move(naming)),
      makeFlyout_(std::move(makeFlyout)),
      makeHoldFlyout_(std::move(makeHoldFlyout)) {
    setWidgetResizable(true);
    setFrameShape(QFrame::NoFrame);
    grid_ = new QWidget(this);
    grid_->setObjectName(naming_.gridName);
    rows_ = new QGridLayout(grid_);
    rows_->setContentsMargins(0, 0, 0, 0);
    rows_->setVerticalSpacing(2);
    // The text's column takes the width that is left.
    rows_->setColumnStretch(naming_.editButtonFirst ? 2 : 1, 1);
    setWidget(grid_);
}

void SlotList::ClearRows() {
    while (QLayoutItem* item = rows_->takeAt(0)) {
        if (QWidget* widget = item->widget()) {
            RetireWidget(widget);
        }
        delete item;
    }
    editButtons_.clear();
    holdButtons_.clear();
}

void SlotList::ShowSlots(const QStringList& texts, const QStringList& holdTexts) {
    ClearRows();
    const QIcon edit = MakeEditIcon(palette().color(QPalette::ButtonText));
    const int numberColumn = naming_.editButtonFirst ? 1 : 0;
    const bool holds = !naming_.holdName.isEmpty() && makeHoldFlyout_;
    for (int row = 0; row < texts.size(); ++row) {
        const int number = row + 1;
        auto* editButton = new QToolButton(grid_);
        editButton->setObjectName(naming_.editName.arg(number));
        editButton->setAccessibleName(naming_.editAccessibleName.arg(number));
        editButton->setIcon(edit);
        AttachFlyout(editButton, makeFlyout_(row, editButton));
        editButtons_.push_back(editButton);
        auto* numberLabel = new QLabel(QString::number(number), grid_);
        numberLabel->setProperty("slotNumber", true);
        auto* text = new QLabel(texts[row], grid_);
        text->setObjectName(naming_.textName.arg(number));
        text->setAccessibleName(texts[row]);
        text->setProperty("slotText", true);
        rows_->addWidget(editButton, row, naming_.editButtonFirst ? 0 : 2, Qt::AlignVCenter);
        rows_->addWidget(numberLabel, row, numberColumn, Qt::AlignVCenter);
        if (holds) {
            const QString holdText = row < holdTexts.size() ? holdTexts[row] : QString();
            rows_->addWidget(TextWithHold(text, holdText, number), row, numberColumn + 1,
                             Qt::AlignVCenter);
            rows_->addWidget(MakeHoldButton(row, number), row, 3, Qt::AlignVCenter);
        } else {
            rows_->addWidget(text, row, numberColumn + 1, Qt::AlignVCenter);
        }
    }
    rows_->setRowStretch(static_cast<int>(texts.size()), 1);
}

QWidget* SlotList::TextWithHold(QLabel* text, const QString& holdText, int number) {
    auto* cell = new QWidget(grid_);
    auto* column = new QVBoxLayout(cell);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    text->setParent(cell);
    column->addWidget(text);
    if (!holdText.isEmpty()) {
        const QString shown = tr("hold: %1").arg(holdText);
        auto* hold = new QLabel(shown, cell);
        hold->setObjectName(naming_.holdTextName.arg(number));
        hold->setAccessibleName(shown);
        hold->setProperty("holdText", true);
        column->addWidget(hold);
    }
    return cell;
}

QToolButton* SlotList::MakeHoldButton(int row, int number) {
    auto* button = new QToolButton(grid_);
    button->setObjectName(naming_.holdName.arg(number));
    button->setAccessibleName(naming_.holdAccessibleName.arg(number));
    button->setToolTip(naming_.holdAccessibleName.arg(number));
    button->setText(tr("Hold"));
    AttachFlyout(button, makeHoldFlyout_(row, button));
    holdButtons_.push_back(button);
    return button;
}

}  // namespace Pindeck
