#pragma once

#include <mutex>
#include <optional>
#include <utility>

#include "engine/platform/ForegroundWatcher.h"

namespace test_support {

// A watcher of the window in front whose changes the test makes: Bring reports them on the
// calling thread, as the real watchers do on theirs. Safe to use from several threads.
class ScriptedForegroundWatcher : public Tambo::platform::ForegroundWatcher {
public:
    explicit ScriptedForegroundWatcher(std::optional<Tambo::platform::ForegroundWindow> front = {})
        : front_(std::move(front)) {}

    std::optional<Tambo::platform::ForegroundWindow> Current() override {
        std::lock_guard lock(mutex_);
        return front_;
    }
    void Start(Changed changed) override {
        std::lock_guard lock(reportMutex_);
        if (!stopped_) {
            changed_ = std::move(changed);
        }
    }
    void Stop() override {
        std::lock_guard lock(reportMutex_);
        stopped_ = true;
        changed_ = nullptr;
    }

    // `window` comes to the front; reported while watching, never after Stop has returned.
    void Bring(const Tambo::platform::ForegroundWindow& window) {
        std::lock_guard report(reportMutex_);
        {
            std::lock_guard lock(mutex_);
            front_ = window;
        }
        if (changed_) {
            changed_(window);
        }
    }

    bool Watching() const {
        std::lock_guard lock(reportMutex_);
        return static_cast<bool>(changed_);
    }

private:
    // Held while a change is reported, as a real watcher's thread runs; Current takes only
    // mutex_, so a caller may hold its own lock, which a report takes, while asking.
    mutable std::mutex reportMutex_;
    mutable std::mutex mutex_;  // guards front_
    std::optional<Tambo::platform::ForegroundWindow> front_;
    Changed changed_;       // guarded by reportMutex_
    bool stopped_ = false;  // guarded by reportMutex_
};

}  // namespace test_support
