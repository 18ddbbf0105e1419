#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>

namespace Tambo::platform {

// Waits on `condition` until `ready()` holds or `deadline` passes; returns ready(). The wait goes
// in steps of at most an hour, so a far deadline (time_point::max() for "no deadline") never
// overflows where the standard library converts a steady-clock deadline to the system clock (as
// mingw-w64's does).
template <class Predicate>
bool WaitUntilReady(std::condition_variable& condition, std::unique_lock<std::mutex>& lock,
                    std::chrono::steady_clock::time_point deadline, Predicate ready) {
    using namespace std::chrono_literals;
    while (!ready()) {
        const auto now = std::chrono::steady_clock::now();
        if (now >= deadline) {
            return false;
        }
        condition.wait_until(lock, deadline - now > 1h ? now + 1h : deadline, ready);
    }
    return true;
}

// The deadline `duration` from now, or time_point::max() when that is further away.
inline std::chrono::steady_clock::time_point DeadlineAfter(
    std::chrono::steady_clock::duration duration) {
    const auto now = std::chrono::steady_clock::now();
    if (duration >= std::chrono::steady_clock::time_point::max() - now) {
        return std::chrono::steady_clock::time_point::max();
    }
    return now + duration;
}

}  // namespace Tambo::platform
