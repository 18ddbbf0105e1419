#include "RetireWidget.h"

#include <QWidget>

namespace Pindeck {

void RetireWidget(QWidget* widget) {
    widget->hide();
    widget->setObjectName(QString());
    widget->deleteLater();
}

}  // namespace Pindeck
