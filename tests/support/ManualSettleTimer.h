#pragma once

#include <chrono>
#include <optional>
#include <utility>

#include "runtime/SettleTimer.h"

namespace test_support {

// A timer whose time the test moves on.
class ManualSettleTimer : public Pindeck::SettleTimer {
public:
    void Start(Due due) override { due_ = std::move(due); }
    void Arm(std::chrono::milliseconds delay) override { left_ = delay; }
    void Disarm() override { left_.reset(); }
    void Stop() override { left_.reset(); }

    void Elapse(std::chrono::milliseconds time) {
        if (!left_) {
            return;
        }
        *left_ -= time;
        if (*left_ <= std::chrono::milliseconds::zero()) {
            left_.reset();
            due_();
        }
    }

private:
    Due due_;
    std::optional<std::chrono::milliseconds> left_;
};

}  // namespace test_support
