#include "KeyboardActivation.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>

namespace Pindeck {
namespace {

class ReturnActivatesButtons final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) {
            return false;
        }
        const auto* key = static_cast<QKeyEvent*>(event);
        if ((key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) ||
            key->modifiers() != Qt::NoModifier) {
            return false;
        }
        auto* button = qobject_cast<QAbstractButton*>(watched);
        if (!button || !button->hasFocus() || !button->isEnabled()) {
            return false;
        }
        button->click();
        return true;
    }
};

}  // namespace

void ActivateButtonsWithReturn(QApplication& application) {
    application.installEventFilter(new ReturnActivatesButtons(&application));
}

}  // namespace Pindeck
