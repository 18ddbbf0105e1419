#include "BoxArea.h"

#include <QVBoxLayout>

#include "boxview/DrawnBox.h"

#include <QMouseEvent>

namespace Pindeck {

BoxArea::BoxArea(QWidget* parent)
    : QFrame(parent), canvas_(new DrawnBox(DrawnBox::Body::kBackgroundPicture, this)) {
    setObjectName("BoxArea");
    setAccessibleName(tr("Box"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    canvas_->setObjectName("BoxCanvas");
    layout->addWidget(canvas_);
}

void BoxArea::mousePressEvent(QMouseEvent* event) {
    emit Pressed();
    event->accept();
}

}  // namespace Pindeck
