#include "HoldTracker.h"

#include <algorithm>
#include <utility>

namespace Tambo {

void HoldTracker::Down(std::uint32_t code, const void* profile, SequencePtr tap, SequencePtr hold,
                       Clock::time_point now, std::chrono::milliseconds holdTime) {
    presses_[code] =
        Press{profile, std::move(tap), std::move(hold), now + holdTime, nextOrder_++, false};
}

bool HoldTracker::Tracks(std::uint32_t code) const {
    return presses_.count(code) != 0;
}

SequencePtr HoldTracker::Up(std::uint32_t code, const void* activeProfile) {
    const auto found = presses_.find(code);
    if (found == presses_.end()) {
        return nullptr;
    }
    const bool plays = !found->second.held && found->second.profile == activeProfile;
    SequencePtr tap = plays ? std::move(found->second.tap) : nullptr;
    presses_.erase(found);
    return tap;
}

std::vector<SequencePtr> HoldTracker::TakeDue(Clock::time_point now, const void* activeProfile) {
    std::erase_if(presses_,
                  [&](const auto& entry) { return entry.second.profile != activeProfile; });
    std::vector<Press*> due;
    for (auto& [code, press] : presses_) {
        if (!press.held && now >= press.due) {
            due.push_back(&press);
        }
    }
    std::sort(due.begin(), due.end(),
              [](const Press* a, const Press* b) { return a->order < b->order; });
    std::vector<SequencePtr> holds;
    for (Press* press : due) {
        press->held = true;
        holds.push_back(press->hold);
    }
    return holds;
}

std::optional<HoldTracker::Clock::time_point> HoldTracker::NextDue() const {
    std::optional<Clock::time_point> next;
    for (const auto& [code, press] : presses_) {
        if (!press.held && (!next || press.due < *next)) {
            next = press.due;
        }
    }
    return next;
}

void HoldTracker::DropAll() {
    presses_.clear();
}

}  // namespace Tambo
