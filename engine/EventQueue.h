#pragma once

#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>
#include <vector>

#include "ControllerEvent.h"
#include "platform/StopSignal.h"

namespace Tambo {

// The controller events between the polling thread (the only producer) and whoever consumes them.
// Events belong to one consumer at a time: the dispatcher, or a capture (the key-binding page
// learning which button is which, a monitor printing them). The consumer that holds the queue
// takes every event that has arrived, in order; the other one waits. So an event is taken exactly
// once, and a consumer that is not the holder can never take, lose or steal one.
class EventQueue {
public:
    enum class Consumer { kDispatcher, kCapture };

    // Appends one tick's events under one lock and wakes the holder.
    void Append(const std::vector<ControllerEvent>& newEvents);

    // Waits until there are events while `consumer` holds the queue, then takes them all, in the
    // order they arrived. Empty when `stop` was requested or the deadline passed first. Events
    // that arrived while another consumer held the queue and were not taken by it are taken too.
    std::vector<ControllerEvent> WaitAndTake(Consumer consumer, const platform::StopSignal& stop,
                                             std::chrono::steady_clock::time_point deadline =
                                                 std::chrono::steady_clock::time_point::max());

    // Hands the queue to `consumer`: from now on its waits take the events, the other's wait on.
    void HandTo(Consumer consumer);
    Consumer Holder() const;

    // Waits until every event appended so far has been taken and its consumer has come back for
    // more (so has done with them); false when the deadline passed first.
    bool WaitUntilDrained(std::chrono::steady_clock::time_point deadline) const;

private:
    mutable std::mutex mutex_;
    std::condition_variable ready_;
    std::deque<ControllerEvent> events_;  // guarded by mutex_
    bool eventsReady_ = false;            // guarded by mutex_: events wait to be taken
    // Guarded by mutex_: the consumer that took events and has not come back for more.
    std::optional<Consumer> busyConsumer_;
    Consumer holder_ = Consumer::kDispatcher;
    mutable std::condition_variable drained_;
};

}  // namespace Tambo
