#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <ostream>
#include <vector>

#include "engine/platform/ForegroundWatcher.h"
#include "engine/platform/Text.h"

namespace Tambo::platform {

// How GoogleTest shows a window in a failure message.
inline void PrintTo(const ForegroundWindow& window, std::ostream* out) {
    *out << "{executable \"" << Utf16ToUtf8(window.executable) << "\", class \""
         << Utf16ToUtf8(window.windowClass) << "\", title \"" << Utf16ToUtf8(window.title)
         << "\", pid " << window.pid << "}";
}

}  // namespace Tambo::platform

namespace test_support {

// What a foreground watcher reported, in order, for a test to wait on.
class ForegroundReports {
public:
    Tambo::platform::ForegroundWatcher::Changed Callback() {
        return [this](const Tambo::platform::ForegroundWindow& window) {
            {
                std::lock_guard lock(mutex_);
                reports_.push_back(window);
            }
            added_.notify_all();
        };
    }

    // Waits until `count` reports have come; false after a generous deadline.
    bool WaitForCount(std::size_t count,
                      std::chrono::milliseconds limit = std::chrono::seconds(20)) const {
        std::unique_lock lock(mutex_);
        return added_.wait_for(lock, limit, [&] { return reports_.size() >= count; });
    }

    std::vector<Tambo::platform::ForegroundWindow> All() const {
        std::lock_guard lock(mutex_);
        return reports_;
    }

private:
    mutable std::mutex mutex_;
    mutable std::condition_variable added_;
    std::vector<Tambo::platform::ForegroundWindow> reports_;
};

}  // namespace test_support
