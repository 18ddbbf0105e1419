#pragma once

#include <chrono>
#include <functional>

namespace Pindeck {

// A one-shot timer that can be armed again before it is due: what waits out the time a change
// must last before it counts. Behind an interface so that tests move time on themselves instead
// of waiting it.
class SettleTimer {
public:
    using Due = std::function<void()>;

    virtual ~SettleTimer() = default;

    // Sets what runs when the timer is due (once, before the first Arm).
    virtual void Start(Due due) = 0;
    // `due` runs once, `delay` from now. Arming again before then starts the delay anew; the
    // earlier arming never runs.
    virtual void Arm(std::chrono::milliseconds delay) = 0;
    // Nothing runs until the next Arm.
    virtual void Disarm() = 0;
    // Disarms for good and waits for a `due` in progress; none runs afterwards. Idempotent. Never
    // called from `due` itself.
    virtual void Stop() = 0;
};

}  // namespace Pindeck
