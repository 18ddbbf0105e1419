#pragma once

#include <chrono>
#include <functional>
#include <mutex>
#include <optional>

#include "ProgramState.h"
#include "engine/PressGate.h"
#include "engine/platform/ForegroundWatcher.h"
#include "profiles/AppRules.h"

namespace Pindeck {

// Keeps the box's presses for the simulator when its focus drifted: before a press plays, the
// active profile's guard (GuardRule: the first rule naming it with "bring to front") must have
// its program in front. Another program in front: a window of the guard's program is brought to
// the front first (at most kBringTimeout), then the press plays. No window of it, or it did not
// come: nothing plays, and the program state is told once for the press (NothingPlayed). Either
// way, what the box holds down is let go before the focus moves.
class FocusGuard final : public Tambo::PressGate {
public:
    static constexpr std::chrono::milliseconds kBringTimeout{1000};
    // How long after a bring the program's coming to the front counts as the guard's own.
    static constexpr std::chrono::milliseconds kOwnActivationWindow{3000};

    // The rules as they are now, read for every press (saved changes count at the next one).
    using RulesSource = std::function<Tambo::AppRules()>;
    // Lets go of what plays still hold down (keys of a sequence that is playing).
    using ReleasePlays = std::function<void()>;

    // The watcher must outlive the guard.
    FocusGuard(Tambo::platform::ForegroundWatcher& watcher, RulesSource rules, ProgramState& state,
               ReleasePlays releasePlays);

    Verdict MayPlay(const Tambo::PlayableProfile& profile,
                    const std::function<void()>& releaseHeld) override;

    // Whether `window` came to the front because this guard brought it there (the first window
    // reported after a bring, if it is the guard's program and came soon enough). Any thread.
    bool BroughtByGuard(const Tambo::platform::ForegroundWindow& window);

private:
    using Clock = std::chrono::steady_clock;

    struct Bring {
        Tambo::AppRule rule;
        Clock::time_point at;
    };

    Verdict NothingPlays(const Tambo::AppRule& rule, NothingPlayed::Reason reason);

    Tambo::platform::ForegroundWatcher& watcher_;
    const RulesSource rules_;
    ProgramState& state_;
    const ReleasePlays releasePlays_;
    std::mutex mutex_;  // guards lastBring_
    std::optional<Bring> lastBring_;
};

}  // namespace Pindeck
