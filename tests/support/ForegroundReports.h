#pragma once

#include <gtest/gtest.h>
#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <ostream>
#include <utility>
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

    // Waits until `window` has been reported; false after a generous deadline.
    bool WaitFor(const Tambo::platform::ForegroundWindow& window,
                 std::chrono::milliseconds limit = std::chrono::seconds(20)) const {
        std::unique_lock lock(mutex_);
        return added_.wait_for(lock, limit, [&] {
            return std::find(reports_.begin(), reports_.end(), window) != reports_.end();
        });
    }

    std::vector<Tambo::platform::ForegroundWindow> All() const {
        std::lock_guard lock(mutex_);
        return reports_;
    }

    // Brings each window of `steps` to the front in turn ({window, what it must be reported as}):
    // each is reported once, in order, and is what the watcher says is in front.
    template <typename Window, typename BringToFront>
    void ExpectEachInTurn(
        Tambo::platform::ForegroundWatcher& watcher,
        const std::vector<std::pair<Window, Tambo::platform::ForegroundWindow>>& steps,
        BringToFront bringToFront) {
        std::size_t count = All().size();
        for (const auto& [window, expected] : steps) {
            bringToFront(window);
            ASSERT_TRUE(WaitForCount(++count)) << "no report for step " << count;
            EXPECT_EQ(All().back(), expected);
            EXPECT_EQ(watcher.Current(), expected);
        }
        EXPECT_EQ(All().size(), count);
    }

private:
    mutable std::mutex mutex_;
    mutable std::condition_variable added_;
    std::vector<Tambo::platform::ForegroundWindow> reports_;
};

// Two watchers see `first` come to the front; one is then stopped, twice. The other sees `second`
// come to the front; by then the stopped one would have too, but it reported nothing more, and it
// still tells the window in front when asked.
template <typename Watcher, typename Window, typename BringToFront>
void ExpectStopEndsTheReports(Watcher& stopped, Watcher& running, BringToFront bringToFront,
                              std::pair<Window, Tambo::platform::ForegroundWindow> first,
                              std::pair<Window, Tambo::platform::ForegroundWindow> second) {
    ForegroundReports stoppedReports;
    ForegroundReports runningReports;
    stopped.Start(stoppedReports.Callback());
    running.Start(runningReports.Callback());
    bringToFront(first.first);
    ASSERT_TRUE(stoppedReports.WaitForCount(1));

    stopped.Stop();
    stopped.Stop();
    bringToFront(second.first);
    // A watcher that reads both changes in one go reports only the second: wait for that one.
    ASSERT_TRUE(runningReports.WaitFor(second.second));
    EXPECT_EQ(stoppedReports.All(), std::vector{first.second});
    EXPECT_EQ(stopped.Current(), second.second);
}

}  // namespace test_support
