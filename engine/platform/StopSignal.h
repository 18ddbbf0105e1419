#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <list>
#include <mutex>

namespace Tambo::platform {

// A one-way request to stop, which threads test, wait on with a timeout, or have a callback run
// on. It does the job of std::stop_source with a plain mutex and condition variable: with
// mingw-w64's libstdc++ and winpthreads, a condition_variable_any wait on a stop token now and
// then misses the request and never wakes, which would hang the program on Windows at exit.
//
// Thread safety: every operation may be called from any thread. Callbacks run under the signal's
// lock, so they must be short and must not call back into the same signal.
class StopSignal {
public:
    // Runs its callback when the stop is requested; unregisters it when destroyed (waiting for a
    // callback that is running at that moment).
    class Subscription {
    public:
        Subscription(Subscription&& other) noexcept;
        Subscription& operator=(Subscription&&) = delete;
        ~Subscription();

    private:
        friend class StopSignal;
        using Entry = std::list<std::function<void()>>::iterator;
        Subscription(const StopSignal* signal, Entry entry) : signal_(signal), entry_(entry) {}

        const StopSignal* signal_;  // null when there is nothing to unregister
        Entry entry_;
    };

    StopSignal() = default;
    StopSignal(const StopSignal&) = delete;
    StopSignal& operator=(const StopSignal&) = delete;

    // Requests the stop (once; later calls do nothing), wakes every wait and runs the callbacks.
    void Request();
    bool Requested() const;

    // Wait until the stop is requested or the time is up; true when it was requested.
    bool WaitFor(std::chrono::steady_clock::duration duration) const;
    bool WaitUntil(std::chrono::steady_clock::time_point deadline) const;

    // Has `callback` run when the stop is requested: at once, on this thread, when it already
    // was. Keep the subscription for as long as the callback may run.
    [[nodiscard]] Subscription OnRequest(std::function<void()> callback) const;

private:
    mutable std::mutex mutex_;
    mutable std::condition_variable requested_;
    // Set under mutex_ (so no wait misses it) but read without it: a callback may lock what a
    // waiter holds while it tests Requested().
    std::atomic<bool> stopRequested_{false};
    mutable std::list<std::function<void()>> callbacks_;  // guarded by mutex_
};

}  // namespace Tambo::platform
