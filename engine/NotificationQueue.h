#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <optional>

#include "platform/StopSignal.h"

namespace Tambo {

// First-in first-out notices from playing threads to the user interface. The only value in use
// is kProfileChanged. Every access holds the one queue lock.
class NotificationQueue {
public:
    static constexpr std::uint32_t kProfileChanged = 0;

    void Push(std::uint32_t value);
    std::optional<std::uint32_t> TryPop();
    // Waits for the oldest value; empty when the deadline passed or a stop was requested first.
    std::optional<std::uint32_t> WaitPop(const platform::StopSignal& stop,
                                         std::chrono::steady_clock::time_point deadline);
    bool Empty() const;

private:
    std::optional<std::uint32_t> PopLocked();

    mutable std::mutex mutex_;
    std::condition_variable pushed_;
    std::deque<std::uint32_t> values_;
};

}  // namespace Tambo
