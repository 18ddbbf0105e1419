#pragma once

#include <QObject>
#include <QPointer>
#include <functional>

namespace Pindeck {

// Runs work on the UI thread on behalf of an owner (usually a page): background threads post
// here instead of touching widgets. Work posted after, or still waiting when, the owner is
// destroyed is dropped. Cheap to copy; every copy posts for the same owner.
class UiContext {
public:
    // Construct on the UI thread.
    explicit UiContext(QObject* owner);

    // Callable from any thread. Runs `work` later on the UI thread, unless the owner is gone
    // by then or there is no application.
    void Post(std::function<void()> work) const;
    // Callable from any thread. Runs `work` at once when called on the UI thread (and the owner
    // is there), otherwise as Post does.
    void Run(std::function<void()> work) const;

private:
    QPointer<QObject> owner_;
};

}  // namespace Pindeck
