#pragma once

#include <chrono>
#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "Sequence.h"

namespace Tambo {

// The buttons that are down on a slot with a hold action, one small state machine each:
//
//     down -> waiting --(up before the hold time)------> the slot's own sequence plays -> gone
//                     --(still held at the hold time)--> the hold sequence plays -> held
//     held --(up)--> gone, nothing more plays
//
// Repeats of such a button play nothing. It decides; the dispatcher plays. Times are the
// dispatcher's clock when it handles an event. Not thread-safe: the dispatcher's play lock
// guards it.
class HoldTracker {
public:
    using Clock = std::chrono::steady_clock;

    // A button went down on a slot of `profile` whose hold action is `hold`; `tap` is what the
    // slot plays on a short press. Nothing plays yet.
    void Down(std::uint32_t code, const void* profile, SequencePtr tap, SequencePtr hold,
              Clock::time_point now, std::chrono::milliseconds holdTime);
    // Whether the button's press is one of this tracker's (its up and repeats are then too).
    bool Tracks(std::uint32_t code) const;
    // The button came up: the slot's own sequence when it came up before the hold time (the
    // caller plays it as a press and release), nothing when the hold action played already or
    // the active profile is another one now.
    SequencePtr Up(std::uint32_t code, const void* activeProfile);
    // The hold actions due at `now`, each returned once, in the order their buttons went down;
    // presses made on another profile than the active one are dropped without playing.
    std::vector<SequencePtr> TakeDue(Clock::time_point now, const void* activeProfile);
    // When the next hold action is due; empty when none waits.
    std::optional<Clock::time_point> NextDue() const;
    // Every press forgotten without playing (a profile switch, the controller switched off, the
    // box lost).
    void DropAll();

private:
    struct Press {
        const void* profile = nullptr;
        SequencePtr tap;
        SequencePtr hold;
        Clock::time_point due;
        std::uint64_t order = 0;
        bool held = false;  // the hold action played
    };

    std::map<std::uint32_t, Press> presses_;
    std::uint64_t nextOrder_ = 0;
};

}  // namespace Tambo
