#pragma once

#include <functional>
#include <memory>
#include <thread>

#include "StopSignal.h"

namespace Tambo {

// A thread with a stop signal of its own, stopped and joined when it is destroyed: std::jthread
// on platform::StopSignal, whose waits wake reliably on every system we build for.
class StoppableThread {
public:
    using Body = std::function<void(const platform::StopSignal& stop)>;

    StoppableThread() = default;
    explicit StoppableThread(Body body) { Start(std::move(body)); }
    StoppableThread(const StoppableThread&) = delete;
    StoppableThread& operator=(const StoppableThread&) = delete;
    ~StoppableThread() { StopAndJoin(); }

    // Stops and joins a thread already running, then runs `body` on a new one with a fresh stop
    // signal.
    void Start(Body body);
    // Requests the stop and waits for the thread to end; does nothing when none runs. Never call
    // it from the thread itself.
    void StopAndJoin();
    bool Running() const { return thread_.joinable(); }

private:
    std::unique_ptr<platform::StopSignal> stop_;
    std::thread thread_;
};

}  // namespace Tambo
