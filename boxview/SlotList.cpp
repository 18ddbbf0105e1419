#include "SlotList.h"

#include <QGridLayout>
#include <QLabel>
#include <QMenu>
#include <QToolButton>
#include <utility>

#include "ui/EditIcon.h"
#include "ui/Flyout.h"
#include "ui/RetireWidget.h"

namespace Pindeck {

SlotList::SlotList(Naming naming, MakeFlyout makeFlyout, QWidget* parent)
    : QScrollArea(parent), naming_(std::move(naming)), makeFlyout_(std::move(makeFlyout)) {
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
}

void SlotList::ShowSlots(const QStringList& texts) {
    ClearRows();
    const QIcon edit = MakeEditIcon(palette().color(QPalette::ButtonText));
    const int numberColumn = naming_.editButtonFirst ? 1 : 0;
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
        rows_->addWidget(text, row, numberColumn + 1, Qt::AlignVCenter);
    }
    rows_->setRowStretch(static_cast<int>(texts.size()), 1);
}

}  // namespace Pindeck
