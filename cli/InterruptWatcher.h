#pragma once

#include <functional>
#include <memory>

namespace pindeckctl {

// Turns the interrupts of a terminal program (Ctrl+C, SIGTERM) into calls: the first one calls
// `first` (ask the program to stop), any later one `again` (end it at once). The calls run on a
// thread of the watcher's own. Create it before any other thread starts, so that every thread
// leaves the interrupts to it.
class InterruptWatcher {
public:
    InterruptWatcher(std::function<void()> first, std::function<void()> again);
    ~InterruptWatcher();
    InterruptWatcher(const InterruptWatcher&) = delete;
    InterruptWatcher& operator=(const InterruptWatcher&) = delete;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace pindeckctl
