#include "StopSignal.h"

#include <utility>

#include "DeadlineWait.h"

namespace Tambo::platform {

StopSignal::Subscription::Subscription(Subscription&& other) noexcept
    : signal_(std::exchange(other.signal_, nullptr)), entry_(other.entry_) {}

StopSignal::Subscription::~Subscription() {
    if (signal_ != nullptr) {
        std::lock_guard lock(signal_->mutex_);
        signal_->callbacks_.erase(entry_);
    }
}

void StopSignal::Request() {
    std::lock_guard lock(mutex_);
    if (stopRequested_) {
        return;
    }
    stopRequested_ = true;
    requested_.notify_all();
    for (const std::function<void()>& callback : callbacks_) {
        callback();
    }
}

bool StopSignal::Requested() const {
    return stopRequested_.load();
}

bool StopSignal::WaitFor(std::chrono::steady_clock::duration duration) const {
    return WaitUntil(DeadlineAfter(duration));
}

bool StopSignal::WaitUntil(std::chrono::steady_clock::time_point deadline) const {
    std::unique_lock lock(mutex_);
    return WaitUntilReady(requested_, lock, deadline, [this] { return stopRequested_.load(); });
}

StopSignal::Subscription StopSignal::OnRequest(std::function<void()> callback) const {
    std::unique_lock lock(mutex_);
    if (stopRequested_) {
        lock.unlock();
        callback();
        return Subscription(nullptr, {});
    }
    callbacks_.push_back(std::move(callback));
    return Subscription(this, std::prev(callbacks_.end()));
}

}  // namespace Tambo::platform
