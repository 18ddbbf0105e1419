#include "RetireWidget.h"

#include <QWidget>

namespace Pindeck {

void RetireWidget(QWidget* widget) {
    widget->hide();
    widget->setObjectName(QString());
    // Its children leave with it, so none of their names may be found either.
    for (QObject* child : widget->findChildren<QObject*>()) {
        child->setObjectName(QString());
    }
    widget->deleteLater();
}

}  // namespace Pindeck
