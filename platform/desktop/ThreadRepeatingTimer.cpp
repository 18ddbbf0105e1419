#include "ThreadRepeatingTimer.h"

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <utility>

#include "engine/platform/ThreadName.h"
#include "engine/platform/StopSignal.h"

namespace platform_desktop {
namespace {

// One run of the timer, from Start to the end of its thread. The thread holds it by a shared
// reference and touches nothing else, so the timer may even be destroyed from its own tick.
struct TimerRun {
    TimerRun(std::chrono::milliseconds period, std::function<void()> tick)
        : period(period), tick(std::move(tick)) {}

    const std::chrono::milliseconds period;
    const std::function<void()> tick;
    Tambo::platform::StopSignal stop;

    std::mutex mutex;
    std::condition_variable finishedChanged;
    std::thread::id threadId;  // guarded by mutex
    bool finished = false;     // guarded by mutex

    bool OnItsThread() {
        std::lock_guard lock(mutex);
        return threadId == std::this_thread::get_id();
    }

    void WaitUntilFinished() {
        std::unique_lock lock(mutex);
        finishedChanged.wait(lock, [this] { return finished; });
    }

    // The thread: a tick every period on the steady clock until a stop request. A slow tick
    // delays the next one; ticks never overlap.
    static void Loop(const std::shared_ptr<TimerRun>& run) {
        Tambo::NameThisThread("pindeck-timer");
        {
            std::lock_guard lock(run->mutex);
            run->threadId = std::this_thread::get_id();
        }
        const Tambo::platform::StopSignal& stop = run->stop;
        auto next = std::chrono::steady_clock::now() + run->period;
        while (!stop.WaitUntil(next)) {
            run->tick();
            if (stop.Requested()) {
                break;
            }
            next += run->period;
            next = std::max(next, std::chrono::steady_clock::now());
        }
        {
            std::lock_guard lock(run->mutex);
            run->finished = true;
        }
        run->finishedChanged.notify_all();
    }
};

class ThreadRepeatingTimer final : public Tambo::platform::RepeatingTimer {
public:
    ThreadRepeatingTimer(std::chrono::milliseconds period, std::function<void()> tick)
        : period_(period), tick_(std::move(tick)) {}

    ~ThreadRepeatingTimer() override {
        std::unique_lock lock(controlMutex_);
        running_ = false;
        if (!run_) {
            return;
        }
        run_->stop.Request();
        if (run_->OnItsThread()) {
            thread_.detach();  // destroyed from its own tick: the run ends when the tick returns
            return;
        }
        lock.unlock();
        run_->WaitUntilFinished();
        thread_.join();
    }

    void Start() override {
        std::unique_lock lock(controlMutex_);
        while (!running_ && run_) {
            // A run stopped from its own tick may still be finishing: never two at once.
            EndRun(lock, run_);
        }
        if (running_) {
            return;
        }
        run_ = std::make_shared<TimerRun>(period_, tick_);
        thread_ = std::thread([run = run_] { TimerRun::Loop(run); });
        running_ = true;
    }

    void Stop() override {
        std::unique_lock lock(controlMutex_);
        running_ = false;
        if (!run_) {
            return;
        }
        if (run_->OnItsThread()) {
            run_->stop.Request();  // from our own tick: no tick follows this one
            return;
        }
        EndRun(lock, run_);
    }

    bool Running() const override {
        std::lock_guard lock(controlMutex_);
        return running_;
    }

private:
    // Stops `run` and waits for its thread without holding the lock, so a tick that asks
    // Running() meanwhile is not blocked. Whoever comes back first joins the thread.
    void EndRun(std::unique_lock<std::mutex>& lock, std::shared_ptr<TimerRun> run) {
        run->stop.Request();
        lock.unlock();
        run->WaitUntilFinished();
        lock.lock();
        if (run_ == run) {
            thread_.join();
            run_.reset();
        }
    }

    const std::chrono::milliseconds period_;
    const std::function<void()> tick_;
    mutable std::mutex controlMutex_;
    bool running_ = false;
    std::shared_ptr<TimerRun> run_;  // the current or finishing run, with its thread
    std::thread thread_;
};

}  // namespace

Tambo::platform::TimerFactory ThreadTimerFactory() {
    return [](std::chrono::milliseconds period, std::function<void()> tick) {
        return std::make_unique<ThreadRepeatingTimer>(period, std::move(tick));
    };
}

}  // namespace platform_desktop
