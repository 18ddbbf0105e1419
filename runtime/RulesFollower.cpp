#include "RulesFollower.h"

#include <algorithm>
#include <variant>

#include "Runtime.h"
#include "ThreadSettleTimer.h"

namespace Pindeck {
namespace {

using Tambo::platform::ForegroundWindow;

bool SameProgram(const ForegroundWindow& a, const ForegroundWindow& b) {
    return a.pid == b.pid && Tambo::EqualIgnoringAsciiCase(a.executable, b.executable);
}

std::u16string AsciiLowered(std::u16string text) {
    std::ranges::transform(text, text.begin(), [](char16_t c) {
        return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + 0x20) : c;
    });
    return text;
}

// The person's own choices: in a front end, or a profile switch played from the box.
bool IsChoiceByHand(const ActiveProfileChanged& changed) {
    return !changed.name.empty() &&
           (changed.source == ChangeSource::kUser || changed.source == ChangeSource::kBox);
}

}  // namespace

RulesFollower::RulesFollower(Tambo::platform::ForegroundWatcher& watcher, Runtime& runtime,
                             RulesSource rules, std::uint32_t ownPid,
                             std::unique_ptr<SettleTimer> timer, std::shared_ptr<FocusGuard> guard)
    : watcher_(watcher),
      runtime_(runtime),
      rules_(std::move(rules)),
      ownPid_(ownPid),
      timer_(timer ? std::move(timer) : MakeThreadSettleTimer("pindeck-rules")),
      guard_(std::move(guard)) {}

RulesFollower::~RulesFollower() {
    Stop();
}

void RulesFollower::Start(Switched switched) {
    if (started_) {
        return;
    }
    started_ = true;
    switched_ = std::move(switched);
    subscription_.emplace(
        runtime_.State().Observe([this](const ProgramEvent& event) { OnProgramEvent(event); }));
    timer_->Start([this] { Settled(); });
    watcher_.Start([this](const ForegroundWindow& window) { Reported(window); });
    Reevaluate();
}

void RulesFollower::Reevaluate() {
    // Read under the lock, so a change the watcher reports meanwhile is taken after this one.
    std::lock_guard lock(mutex_);
    ChangeLocked(watcher_.Current());
}

void RulesFollower::Stop() {
    watcher_.Stop();
    timer_->Stop();
    subscription_.reset();
}

void RulesFollower::Reported(const ForegroundWindow& window) {
    if (guard_ && guard_->BroughtByGuard(window)) {
        // The guard released what was held before it moved the focus; the profile stays.
        std::lock_guard lock(mutex_);
        pending_.reset();
        timer_->Disarm();
        front_ = window;
        return;
    }
    runtime_.ReleaseHeldForFocusChange();
    std::lock_guard lock(mutex_);
    ChangeLocked(window);
}

void RulesFollower::ChangeLocked(const std::optional<ForegroundWindow>& window) {
    if (!window || window->pid == ownPid_) {
        // The program before did not stay in front; Pindeck's window itself decides nothing.
        pending_.reset();
        timer_->Disarm();
        return;
    }
    pending_ = *window;
    timer_->Arm(kSettleTime);
}

void RulesFollower::Settled() {
    Outcome outcome;
    {
        std::lock_guard lock(mutex_);
        if (!pending_) {
            return;
        }
        const ForegroundWindow window = std::move(*pending_);
        pending_.reset();
        outcome = SettleLocked(window);
    }
    CarryOut(outcome);
}

RulesFollower::Outcome RulesFollower::SettleLocked(const ForegroundWindow& window) {
    Outcome outcome;
    outcome.window = window;
    if (heldFor_ && !SameProgram(*heldFor_, window)) {
        heldFor_.reset();
    }
    front_ = window;
    outcome.tellInputBlocked =
        window.inputBlocked && toldBlocked_.insert(AsciiLowered(window.executable)).second;
    if (!heldFor_ && !runtime_.State().EditingProfiles()) {
        DecideLocked(outcome);
    }
    return outcome;
}

void RulesFollower::DecideLocked(Outcome& outcome) {
    Tambo::AppRules rules = rules_();
    if (lastRules_ != rules) {
        // Changed rules may name other profiles, or the same ones at other positions.
        toldMissing_.clear();
        lastRules_ = rules;
    }
    const Tambo::ProfileManager& profiles = runtime_.Profiles();
    Tambo::RuleDecision decision = Tambo::DecideProfile(
        rules, outcome.window,
        [&profiles](const std::u16string& name) { return !profiles.IsNameFree(name); });
    for (const std::size_t position : decision.skippedRules) {
        const Tambo::AppRule& rule = rules.rules[position];
        if (toldMissing_.emplace(position, rule.profile).second) {
            outcome.missing.push_back({position, rule.executable, rule.profile});
        }
    }
    if (decision.kind == Tambo::RuleDecision::Kind::kSwitch) {
        outcome.decision = std::move(decision);
    }
}

void RulesFollower::CarryOut(const Outcome& outcome) {
    ProgramState& state = runtime_.State();
    if (outcome.tellInputBlocked) {
        state.ReportInputBlocked({outcome.window.executable});
    }
    for (const RuleProfileMissing& missing : outcome.missing) {
        state.ReportRuleProfileMissing(missing);
    }
    if (!outcome.decision || state.ActiveProfileName() == outcome.decision->profile) {
        return;
    }
    {
        // A choice by hand made since the decision wins over it.
        std::lock_guard lock(mutex_);
        if (heldFor_) {
            return;
        }
    }
    if (state.SelectProfile(outcome.decision->profile, ChangeSource::kRule) && switched_) {
        switched_({outcome.window, outcome.decision->profile, outcome.decision->rule});
    }
}

void RulesFollower::OnProgramEvent(const ProgramEvent& event) {
    // Only choices by hand are looked at: the follower's own switches (kRule) are told on the
    // timer's thread while it holds no lock, and must not take one here either way.
    const auto* changed = std::get_if<ActiveProfileChanged>(&event);
    if (!changed || !IsChoiceByHand(*changed)) {
        return;
    }
    std::lock_guard lock(mutex_);
    // The program in front is the one still settling, if any.
    heldFor_ = pending_ ? pending_ : front_;
}

}  // namespace Pindeck
