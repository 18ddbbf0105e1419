#include "Page.h"

#include <QEvent>
#include <QMetaObject>

namespace Pindeck {

Page::Page(QWidget* parent) : QWidget(parent) {}

RootFrame* Page::Frame() const {
    return frame_;
}

void Page::AttachToFrame(RootFrame* frame) {
    frame_ = frame;
}

// OnLoaded is queued from the first show rather than called from it, so it runs after the
// navigation that showed the page has finished and the layout has settled.
bool Page::event(QEvent* event) {
    if (event->type() == QEvent::Show && !loaded_ && !loadQueued_) {
        loadQueued_ = true;
        QMetaObject::invokeMethod(this, &Page::RunOnLoadedIfShown, Qt::QueuedConnection);
    }
    return QWidget::event(event);
}

// A page left before the event loop came round is hidden by now: it loads on its next showing.
void Page::RunOnLoadedIfShown() {
    loadQueued_ = false;
    if (loaded_ || !isVisible()) {
        return;
    }
    loaded_ = true;
    OnLoaded();
}

}  // namespace Pindeck
