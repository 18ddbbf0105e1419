#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <variant>
#include <vector>

#include "runtime/ProgramState.h"

namespace test_support {

// Everything the program state's observers are told, in order, from whichever thread, and a wait
// for it from another thread.
class ProgramEventLog {
public:
    explicit ProgramEventLog(Pindeck::ProgramState& state)
        : subscription_(state.Observe([this](const Pindeck::ProgramEvent& event) {
              {
                  std::lock_guard lock(mutex_);
                  events_.push_back(event);
              }
              told_.notify_all();
          })) {}

    // The events of one kind, in order.
    template <class Event>
    std::vector<Event> Of() const {
        std::lock_guard lock(mutex_);
        std::vector<Event> selected;
        for (const Pindeck::ProgramEvent& event : events_) {
            if (const auto* wanted = std::get_if<Event>(&event)) {
                selected.push_back(*wanted);
            }
        }
        return selected;
    }

    std::size_t Size() const {
        std::lock_guard lock(mutex_);
        return events_.size();
    }

    // Waits until `count` events of that kind were told; false when `timeout` passed first.
    template <class Event>
    bool WaitFor(std::size_t count, std::chrono::milliseconds timeout) {
        std::unique_lock lock(mutex_);
        return told_.wait_for(lock, timeout, [&] {
            std::size_t seen = 0;
            for (const Pindeck::ProgramEvent& event : events_) {
                seen += std::holds_alternative<Event>(event) ? 1 : 0;
            }
            return seen >= count;
        });
    }

private:
    mutable std::mutex mutex_;
    std::condition_variable told_;
    std::vector<Pindeck::ProgramEvent> events_;
    Pindeck::ProgramState::Subscription subscription_;
};

}  // namespace test_support
