#pragma once

#include <mutex>
#include <optional>

#include "engine/platform/Joystick.h"

namespace test_support {

// A controller whose state and presence the test sets; safe to change while a polling thread
// reads it.
class ScriptedJoystick : public Tambo::platform::Joystick {
public:
    bool Open(bool exclusive) override {
        std::lock_guard lock(mutex_);
        lastExclusive_ = exclusive;
        return present_;
    }
    bool Reacquire() override { return Present(); }
    std::optional<Tambo::platform::JoystickState> Read() override {
        std::lock_guard lock(mutex_);
        if (!present_) {
            return std::nullopt;
        }
        return state_;
    }
    void Close() override {}

    void SetPresent(bool present) {
        std::lock_guard lock(mutex_);
        present_ = present;
    }
    bool Present() const {
        std::lock_guard lock(mutex_);
        return present_;
    }
    void SetButton(int button, bool down) {
        std::lock_guard lock(mutex_);
        state_.buttons.at(button) = down;
    }
    std::optional<bool> LastExclusive() const {
        std::lock_guard lock(mutex_);
        return lastExclusive_;
    }

private:
    mutable std::mutex mutex_;
    Tambo::platform::JoystickState state_;
    bool present_ = true;
    std::optional<bool> lastExclusive_;
};

}  // namespace test_support
