#include "ThreadSettleTimer.h"

#include <condition_variable>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>

#include "engine/platform/ThreadName.h"

namespace Pindeck {
namespace {

using Clock = std::chrono::steady_clock;

class ThreadSettleTimer final : public SettleTimer {
public:
    explicit ThreadSettleTimer(const char* threadName) : threadName_(threadName) {}
    ~ThreadSettleTimer() override { Stop(); }

    void Start(Due due) override {
        std::lock_guard lock(mutex_);
        if (thread_.joinable() || stopped_) {
            return;
        }
        due_ = std::move(due);
        thread_ = std::thread([this] { Run(); });
    }

    void Arm(std::chrono::milliseconds delay) override {
        {
            std::lock_guard lock(mutex_);
            deadline_ = Clock::now() + delay;
        }
        changed_.notify_one();
    }

    void Disarm() override {
        std::lock_guard lock(mutex_);
        deadline_.reset();  // the thread finds no deadline when it next wakes
    }

    void Stop() override {
        std::thread thread;
        {
            std::lock_guard lock(mutex_);
            stopped_ = true;
            deadline_.reset();
            thread = std::move(thread_);
        }
        changed_.notify_one();
        if (thread.joinable()) {
            thread.join();
        }
    }

private:
    void Run() {
        Tambo::NameThisThread(threadName_.c_str());
        std::unique_lock lock(mutex_);
        while (!stopped_) {
            if (!deadline_) {
                changed_.wait(lock);
            } else if (Clock::now() < *deadline_) {
                changed_.wait_until(lock, *deadline_);
            } else {
                deadline_.reset();
                // Without the lock, so that `due` may arm the timer again.
                lock.unlock();
                due_();
                lock.lock();
            }
        }
    }

    const std::string threadName_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::optional<Clock::time_point> deadline_;  // guarded by mutex_
    bool stopped_ = false;                       // guarded by mutex_
    Due due_;                                    // set before the thread starts
    std::thread thread_;                         // guarded by mutex_
};

}  // namespace

std::unique_ptr<SettleTimer> MakeThreadSettleTimer(const char* threadName) {
    return std::make_unique<ThreadSettleTimer>(threadName);
}

}  // namespace Pindeck
