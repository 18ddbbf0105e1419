#include "NotificationQueue.h"

#include "platform/DeadlineWait.h"

namespace Tambo {

void NotificationQueue::Push(std::uint32_t value) {
    {
        std::lock_guard lock(mutex_);
        values_.push_back(value);
    }
    pushed_.notify_all();
}

std::optional<std::uint32_t> NotificationQueue::TryPop() {
    std::lock_guard lock(mutex_);
    return PopLocked();
}

std::optional<std::uint32_t> NotificationQueue::WaitPop(
    const platform::StopSignal& stop, std::chrono::steady_clock::time_point deadline) {
    const auto wakeOnStop = stop.OnRequest([this] {
        const std::lock_guard lock(mutex_);
        pushed_.notify_all();
    });
    std::unique_lock lock(mutex_);
    platform::WaitUntilReady(pushed_, lock, deadline,
                             [&] { return !values_.empty() || stop.Requested(); });
    return PopLocked();
}

std::optional<std::uint32_t> NotificationQueue::PopLocked() {
    if (values_.empty()) {
        return std::nullopt;
    }
    const std::uint32_t value = values_.front();
    values_.pop_front();
    return value;
}

bool NotificationQueue::Empty() const {
    std::lock_guard lock(mutex_);
    return values_.empty();
}

}  // namespace Tambo
