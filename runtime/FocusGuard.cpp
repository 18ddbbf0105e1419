#include "FocusGuard.h"

#include <utility>

namespace Pindeck {

using Tambo::platform::BringToFrontResult;
using Tambo::platform::ForegroundWindow;

FocusGuard::FocusGuard(Tambo::platform::ForegroundWatcher& watcher, RulesSource rules,
                       ProgramState& state, ReleasePlays releasePlays)
    : watcher_(watcher),
      rules_(std::move(rules)),
      state_(state),
      releasePlays_(std::move(releasePlays)) {}

FocusGuard::Verdict FocusGuard::MayPlay(const Tambo::PlayableProfile& profile,
                                        const std::function<void()>& releaseHeld) {
    const Tambo::AppRules rules = rules_();
    const Tambo::AppRule* guard = Tambo::GuardRule(rules, profile.Name());
    if (!guard) {
        return {};
    }
    const auto isProgram = [guard](const ForegroundWindow& window) {
        return Tambo::RuleMatches(*guard, window);
    };
    const std::optional<ForegroundWindow> front = watcher_.Current();
    if (front && isProgram(*front)) {
        return {};
    }
    // Nothing held down may follow the focus into the program that comes to the front.
    releaseHeld();
    if (releasePlays_) {
        releasePlays_();
    }
    {
        std::lock_guard lock(mutex_);
        lastBring_ = Bring{*guard, Clock::now()};
    }
    switch (watcher_.BringToFront(isProgram, kBringTimeout)) {
        case BringToFrontResult::kInFront:
        case BringToFrontResult::kUnsupported:  // nothing this desktop lets us do: play as always
            return {};
        case BringToFrontResult::kNoWindow:
            return NothingPlays(*guard, NothingPlayed::Reason::kNotRunning);
        case BringToFrontResult::kNotInFrontInTime:
            break;
    }
    return NothingPlays(*guard, NothingPlayed::Reason::kNotInFront);
}

FocusGuard::Verdict FocusGuard::NothingPlays(const Tambo::AppRule& rule,
                                             NothingPlayed::Reason reason) {
    return {false, [&state = state_, nothing = NothingPlayed{rule.executable, reason}] {
                state.ReportNothingPlayed(nothing);
            }};
}

bool FocusGuard::BroughtByGuard(const ForegroundWindow& window) {
    std::lock_guard lock(mutex_);
    if (!lastBring_) {
        return false;
    }
    const Bring bring = std::move(*lastBring_);
    lastBring_.reset();
    return Clock::now() - bring.at <= kOwnActivationWindow &&
           Tambo::RuleMatches(bring.rule, window);
}

}  // namespace Pindeck
