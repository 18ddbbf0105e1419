#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "FocusGuard.h"
#include "ProgramState.h"
#include "SettleTimer.h"
#include "engine/platform/ForegroundWatcher.h"
#include "profiles/AppRules.h"

namespace Pindeck {

class Runtime;

// Automatic profiles: follows the program in front and makes active the profile that the rules
// choose for it (DecideProfile), through the program state (source kRule), which ends the old
// profile's plays and releases what it holds before it switches, and saves the session.
//
// - Settling. A change counts once its program has stayed in front for kSettleTime: alt-tabbing
//   past a program switches nothing. A later change restarts the wait.
// - Pindeck's own windows (the window's pid is `ownPid`) switch nothing and are no change of
//   program; one coming to the front only cancels the wait of the change before it, whose program
//   did not stay in front.
// - A profile chosen by hand (the person's choice or a profile switch played from the box) while
//   a program is in front holds: no rule switches until another program has settled in front. A
//   program is its executable and its process; another window of the same process is the same
//   program, so is the same window coming back after one of Pindeck's.
// - While profiles are being edited (ProgramState::EditingProfiles) no rule switches. Editing
//   happens in Pindeck's own window, so the program the person goes back to afterwards is
//   evaluated as it settles in front; a front end may also call Reevaluate when editing ends.
// - A profile already active is left alone; no matching rule and no fallback keep the profile.
// - Focus. Every change of the window in front lets go of what the box holds down (no modifier
//   follows the focus into another program). The focus guard's own bringing of the profile's
//   program to the front is no change at all: it neither switches nor cancels anything but the
//   change still settling, whose program did not stay in front.
// - Told once through the program state: a rule naming a profile that does not exist (per rule
//   position and profile, until the rules change), a program that drops injected input (per
//   executable).
//
// Threads. The watcher's thread reports changes (kept short: they only arm the timer). The timer's
// thread decides, reads the rules, switches and tells; observers of the program state hear the
// switch there. The program state's observers report choices by hand from their own threads. One
// lock guards the follower's state; it is never held while the program state or the `switched`
// callback is called, and is taken before the timer's and the watcher's own locks. Start,
// Reevaluate and Stop come from the front end's thread.
class RulesFollower {
public:
    static constexpr std::chrono::milliseconds kSettleTime{300};

    // The rules as they are now; called on the timer's thread for every decision, so that saved
    // changes count from the next one. Must not call the follower.
    using RulesSource = std::function<Tambo::AppRules()>;

    // A switch a rule (or the fallback) made, for a front end that says why it happened.
    struct RuleSwitch {
        Tambo::platform::ForegroundWindow window;  // the program in front
        std::u16string profile;                    // now active
        std::optional<std::size_t> rule;           // its position from 0; empty for the fallback
    };
    // Called on the timer's thread after observers heard of the switch.
    using Switched = std::function<void(const RuleSwitch&)>;

    // Starts nothing. The follower starts and stops the watcher: it must outlive the follower and
    // report to it alone. `timer` defaults to a thread of its own ("pindeck-rules"). A program
    // that `guard` brought to the front is no change: it switches nothing.
    RulesFollower(Tambo::platform::ForegroundWatcher& watcher, Runtime& runtime, RulesSource rules,
                  std::uint32_t ownPid, std::unique_ptr<SettleTimer> timer = nullptr,
                  std::shared_ptr<FocusGuard> guard = nullptr);
    ~RulesFollower();  // stops
    RulesFollower(const RulesFollower&) = delete;
    RulesFollower& operator=(const RulesFollower&) = delete;

    // Starts following (once): the program in front now counts as a change, and so does every
    // later one.
    void Start(Switched switched = {});
    // Takes the program in front now as a change, as the watcher would report it.
    void Reevaluate();
    // Stops the watcher and the timer, waiting for a decision in progress; nothing is switched or
    // told afterwards. Idempotent.
    void Stop();

private:
    // What one settled change asks of the program state, worked out under the lock and carried
    // out without it.
    struct Outcome {
        Tambo::platform::ForegroundWindow window;
        bool tellInputBlocked = false;
        std::vector<RuleProfileMissing> missing;
        std::optional<Tambo::RuleDecision> decision;  // kSwitch only
    };

    void Reported(const Tambo::platform::ForegroundWindow& window);
    void ChangeLocked(const std::optional<Tambo::platform::ForegroundWindow>& window);
    void Settled();
    Outcome SettleLocked(const Tambo::platform::ForegroundWindow& window);
    void DecideLocked(Outcome& outcome);
    void CarryOut(const Outcome& outcome);
    void OnProgramEvent(const ProgramEvent& event);

    Tambo::platform::ForegroundWatcher& watcher_;
    Runtime& runtime_;
    const RulesSource rules_;
    const std::uint32_t ownPid_;
    const std::unique_ptr<SettleTimer> timer_;
    const std::shared_ptr<FocusGuard> guard_;
    Switched switched_;  // set by Start, before any change is reported
    std::optional<ProgramState::Subscription> subscription_;
    bool started_ = false;  // front end's thread only

    std::mutex mutex_;  // guards what follows; taken before the timer's lock
    // The change waiting to settle.
    std::optional<Tambo::platform::ForegroundWindow> pending_;
    // The last program that settled in front (never one of Pindeck's windows).
    std::optional<Tambo::platform::ForegroundWindow> front_;
    // The program in front when a profile was chosen by hand: no rule switches while it stays.
    std::optional<Tambo::platform::ForegroundWindow> heldFor_;
    std::optional<Tambo::AppRules> lastRules_;
    std::set<std::pair<std::size_t, std::u16string>> toldMissing_;
    std::set<std::u16string> toldBlocked_;  // executables, ASCII letters lowered
};

}  // namespace Pindeck
