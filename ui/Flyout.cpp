#include "Flyout.h"

#include <QAbstractButton>
#include <QMenu>

namespace Pindeck {

void AttachFlyout(QAbstractButton* button, QMenu* menu) {
    if (menu->accessibleName().isEmpty()) {
        menu->setAccessibleName(button->accessibleName());
    }
    // The press that closes the open menu is not passed on, or it would open the menu again.
    menu->setAttribute(Qt::WA_NoMouseReplay);
    QObject::connect(button, &QAbstractButton::clicked, menu, [button, menu] {
        menu->popup(button->mapToGlobal(QPoint(0, button->height())));
    });
}

}  // namespace Pindeck
