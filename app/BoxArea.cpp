#include "BoxArea.h"

#include <QMouseEvent>

namespace Pindeck {

void BoxArea::mousePressEvent(QMouseEvent* event) {
    emit Pressed();
    event->accept();
}

}  // namespace Pindeck
