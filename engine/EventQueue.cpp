#include "EventQueue.h"

#include "platform/DeadlineWait.h"

namespace Tambo {

void EventQueue::Append(const std::vector<ControllerEvent>& newEvents) {
    if (newEvents.empty()) {
        return;
    }
    {
        std::lock_guard lock(mutex_);
        events_.insert(events_.end(), newEvents.begin(), newEvents.end());
        eventsReady_ = true;
    }
    // Both consumers may wait (one of them for its turn); only the holder takes.
    ready_.notify_all();
}

std::vector<ControllerEvent> EventQueue::WaitAndTake(
    Consumer consumer, const platform::StopSignal& stop,
    std::chrono::steady_clock::time_point deadline) {
    // A stop request wakes this wait: the callback notifies under the queue's lock, so it can
    // never fall between the test of the predicate and the wait.
    const auto wakeOnStop = stop.OnRequest([this] {
        std::lock_guard lock(mutex_);
        ready_.notify_all();
    });
    std::unique_lock lock(mutex_);
    // Coming back for more means the events taken before are done with.
    if (busyConsumer_ == consumer) {
        busyConsumer_.reset();
        drained_.notify_all();
    }
    const auto mayTake = [&] { return eventsReady_ && holder_ == consumer; };
    platform::WaitUntilReady(ready_, lock, deadline, [&] { return stop.Requested() || mayTake(); });
    std::vector<ControllerEvent> taken;
    if (stop.Requested() || !mayTake()) {
        return taken;
    }
    taken.assign(events_.begin(), events_.end());
    events_.clear();
    eventsReady_ = false;
    busyConsumer_ = consumer;
    return taken;
}

void EventQueue::HandTo(Consumer consumer) {
    {
        std::lock_guard lock(mutex_);
        holder_ = consumer;
    }
    ready_.notify_all();
}

bool EventQueue::WaitUntilDrained(std::chrono::steady_clock::time_point deadline) const {
    std::unique_lock lock(mutex_);
    return drained_.wait_until(lock, deadline, [this] { return !eventsReady_ && !busyConsumer_; });
}

EventQueue::Consumer EventQueue::Holder() const {
    std::lock_guard lock(mutex_);
    return holder_;
}

}  // namespace Tambo
