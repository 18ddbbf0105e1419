#pragma once

#include <mutex>
#include <optional>
#include <utility>
#include <vector>

#include "engine/platform/Joystick.h"

namespace test_support {

// One controller whose state, edges and presence the test sets; safe to change while a polling
// thread reads it. Every change of a button is an edge too, as a device that reports edges gives
// them; Tap gives a press that goes down and comes up between two reads (only its edges show).
class ScriptedJoystick : public Tambo::platform::Joystick {
public:
    static Tambo::platform::JoystickInfo Info() {
        return {{"Scripted Box", "0300000000000000000000000000aa00", "", 0}, 32, 2, false};
    }

    std::vector<Tambo::platform::JoystickInfo> List() override {
        std::lock_guard lock(mutex_);
        if (!present_) {
            return {};
        }
        return {Info()};
    }
    bool Open(const Tambo::platform::JoystickIdentity& which, bool exclusive) override {
        std::lock_guard lock(mutex_);
        lastExclusive_ = exclusive;
        edges_.clear();
        return present_ && which == Info().identity;
    }
    bool Reacquire() override { return Present(); }
    std::optional<Tambo::platform::JoystickReading> Read() override {
        std::lock_guard lock(mutex_);
        if (!present_) {
            return std::nullopt;
        }
        return Tambo::platform::JoystickReading{state_, std::exchange(edges_, {})};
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
        if (state_.buttons.at(button) != down) {
            edges_.push_back({static_cast<std::uint32_t>(button), down});
        }
        state_.buttons.at(button) = down;
    }
    // Down and up again before the next read: the state does not change.
    void Tap(int button) {
        std::lock_guard lock(mutex_);
        edges_.push_back({static_cast<std::uint32_t>(button), true});
        edges_.push_back({static_cast<std::uint32_t>(button), false});
    }
    std::optional<bool> LastExclusive() const {
        std::lock_guard lock(mutex_);
        return lastExclusive_;
    }

private:
    mutable std::mutex mutex_;
    Tambo::platform::JoystickState state_;
    std::vector<Tambo::platform::ButtonEdge> edges_;
    bool present_ = true;
    std::optional<bool> lastExclusive_;
};

}  // namespace test_support
