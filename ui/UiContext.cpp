#include "UiContext.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QThread>
#include <utility>

namespace Pindeck {

UiContext::UiContext(QObject* owner) : owner_(owner) {}

// The call is queued to the application object, which outlives every owner, so the queue never
// holds a call for a receiver that no longer exists; the owner is checked on the UI thread, the
// only thread that destroys it, just before the work runs.
void UiContext::Post(std::function<void()> work) const {
    QCoreApplication* application = QCoreApplication::instance();
    if (application == nullptr) {
        return;
    }
    QMetaObject::invokeMethod(
        application,
        [owner = owner_, work = std::move(work)] {
            if (owner) {
                work();
            }
        },
        Qt::QueuedConnection);
}

void UiContext::Run(std::function<void()> work) const {
    QCoreApplication* application = QCoreApplication::instance();
    if (application != nullptr && QThread::currentThread() == application->thread()) {
        if (owner_) {
            work();
        }
        return;
    }
    Post(std::move(work));
}

}  // namespace Pindeck
