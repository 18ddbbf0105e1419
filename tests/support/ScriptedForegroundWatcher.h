#pragma once

#include <algorithm>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

#include "engine/platform/ForegroundWatcher.h"

namespace test_support {

// A watcher of the window in front whose changes the test makes: Bring reports them on the
// calling thread, as the real watchers do on theirs. BringToFront finds a window among those the
// test opened and, unless told otherwise, brings it to the front at once, reporting the change
// on a thread of its own as a desktop would. Safe to use from several threads.
class ScriptedForegroundWatcher : public Tambo::platform::ForegroundWatcher {
public:
    using Window = Tambo::platform::ForegroundWindow;

    explicit ScriptedForegroundWatcher(std::optional<Window> front = {})
        : front_(std::move(front)) {}
    ~ScriptedForegroundWatcher() override { JoinReports(); }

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
        JoinReports();
        std::lock_guard lock(reportMutex_);
        stopped_ = true;
        changed_ = nullptr;
    }

    Tambo::platform::BringToFrontResult BringToFront(const WindowTest& isProgram,
                                                     std::chrono::milliseconds) override {
        using Tambo::platform::BringToFrontResult;
        std::optional<Window> found;
        std::function<void()> onBring;
        {
            std::lock_guard lock(mutex_);
            ++bringRequests_;
            if (front_ && isProgram(*front_)) {
                return BringToFrontResult::kInFront;
            }
            const auto open = std::ranges::find_if(open_, isProgram);
            if (open == open_.end()) {
                return BringToFrontResult::kNoWindow;
            }
            if (!windowsCome_) {
                return BringToFrontResult::kNotInFrontInTime;
            }
            found = *open;
            front_ = found;
            onBring = onBring_;
        }
        if (onBring) {
            onBring();
        }
        std::lock_guard lock(threadsMutex_);
        reporters_.emplace_back([this, window = *found] { Report(window); });
        return BringToFrontResult::kInFront;
    }

    // The programs' windows on the desktop, for BringToFront.
    void SetOpenWindows(std::vector<Window> windows) {
        std::lock_guard lock(mutex_);
        open_ = std::move(windows);
    }
    // Whether a window asked to come to the front does.
    void SetWindowsComeWhenAsked(bool come) {
        std::lock_guard lock(mutex_);
        windowsCome_ = come;
    }
    // Runs in BringToFront just before the window comes to the front.
    void OnBring(std::function<void()> onBring) {
        std::lock_guard lock(mutex_);
        onBring_ = std::move(onBring);
    }
    int BringRequests() const {
        std::lock_guard lock(mutex_);
        return bringRequests_;
    }

    // `window` comes to the front; reported while watching, never after Stop has returned.
    void Bring(const Window& window) {
        {
            std::lock_guard lock(mutex_);
            front_ = window;
        }
        Report(window);
    }

    bool Watching() const {
        std::lock_guard lock(reportMutex_);
        return static_cast<bool>(changed_);
    }

private:
    void Report(const Window& window) {
        std::lock_guard report(reportMutex_);
        if (changed_) {
            changed_(window);
        }
    }

    void JoinReports() {
        std::vector<std::thread> reporters;
        {
            std::lock_guard lock(threadsMutex_);
            reporters.swap(reporters_);
        }
        for (std::thread& reporter : reporters) {
            reporter.join();
        }
    }

    // Held while a change is reported, as a real watcher's thread runs; Current takes only
    // mutex_, so a caller may hold its own lock, which a report takes, while asking.
    mutable std::mutex reportMutex_;
    mutable std::mutex mutex_;  // guards what follows, up to the report's members
    std::optional<Window> front_;
    std::vector<Window> open_;
    bool windowsCome_ = true;
    std::function<void()> onBring_;
    int bringRequests_ = 0;
    std::mutex threadsMutex_;  // guards reporters_
    std::vector<std::thread> reporters_;
    Changed changed_;       // guarded by reportMutex_
    bool stopped_ = false;  // guarded by reportMutex_
};

}  // namespace test_support
