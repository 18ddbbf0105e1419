#pragma once

#include <condition_variable>
#include <mutex>

namespace test_support {

// A gate one thread opens and others wait at: what std::latch(1) does, on a mutex and a condition
// variable. std::latch is not used in the tests: with Debian's mingw-w64 (GCC 12 libstdc++) its
// wait, built on std::atomic's wait, now and then misses the count-down for good under Wine.
class Gate {
public:
    void Open() {
        {
            std::lock_guard lock(mutex_);
            open_ = true;
        }
        opened_.notify_all();
    }

    void Wait() {
        std::unique_lock lock(mutex_);
        opened_.wait(lock, [this] { return open_; });
    }

private:
    std::mutex mutex_;
    std::condition_variable opened_;
    bool open_ = false;
};

}  // namespace test_support
