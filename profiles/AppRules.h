#pragma once

#include <cstddef>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/ForegroundWatcher.h"

namespace Tambo {

// One automatic-profile rule: when the window in front belongs to this program (and, when given,
// has this window class and a title containing this text), the named profile becomes active.
struct AppRule {
    // The executable's file name, compared without regard to ASCII case ("GSPro.exe" equals
    // "gspro.EXE"; "gspro" does not equal "gspro.exe").
    std::u16string executable;
    // Equal to the window's class, case and all.
    std::optional<std::u16string> windowClass;
    // Found in the window's title without regard to letter case.
    std::optional<std::u16string> titleContains;
    std::u16string profile;
    // Before a press of the profile plays, a window of this program is brought to the front
    // (see GuardRule).
    bool bringToFront = false;
    // Members of the rule's object in app_rules.json that this program does not know, written
    // back as they were read (a JSON object).
    nlohmann::json otherMembers = nlohmann::json::object();

    bool operator==(const AppRule&) const = default;
};

// The rules in the order they are tried, and what happens when none matches.
struct AppRules {
    std::vector<AppRule> rules;
    // The profile to switch to when no rule matches; no value keeps the current profile.
    std::optional<std::u16string> fallback;
    // Top-level members of app_rules.json that this program does not know (a JSON object).
    nlohmann::json otherMembers = nlohmann::json::object();

    bool operator==(const AppRules&) const = default;
};

// Whether the rule applies to the window (its profile is not looked at).
bool RuleMatches(const AppRule& rule, const platform::ForegroundWindow& window);

// The position of the first rule that applies to the window; empty when none does.
std::optional<std::size_t> MatchingRule(const AppRules& rules,
                                        const platform::ForegroundWindow& window);

// The profile's guard: the first rule from the top that names the profile and brings its
// program to the front; empty when there is none.
const AppRule* GuardRule(const AppRules& rules, std::u16string_view profile);

// What to do about the window in front.
struct RuleDecision {
    enum class Kind { kKeep, kSwitch };

    Kind kind = Kind::kKeep;
    std::u16string profile;           // the profile to switch to (kSwitch only)
    std::optional<std::size_t> rule;  // the rule that chose it; empty for the fallback
    // Rules that applied but name a profile that does not exist, in order: they were passed
    // over, so the caller can tell the user about each once.
    std::vector<std::size_t> skippedRules;
    // No rule chose, and the fallback names a profile that does not exist (so: keep).
    bool fallbackMissing = false;

    bool operator==(const RuleDecision&) const = default;
};

using ProfileExists = std::function<bool(const std::u16string& name)>;

// The first applying rule whose profile exists chooses; rules naming a missing profile are passed
// over. Without such a rule the fallback is chosen when it is set and exists; otherwise the
// current profile is kept.
RuleDecision DecideProfile(const AppRules& rules, const platform::ForegroundWindow& window,
                           const ProfileExists& profileExists);

// Equal without regard to the case of ASCII letters; other characters must be equal.
bool EqualIgnoringAsciiCase(std::u16string_view a, std::u16string_view b);
// Whether `text` contains `part` without regard to letter case (the letters of the Latin, Greek
// and Cyrillic alphabets, one-to-one; no locale rules).
bool ContainsIgnoringCase(std::u16string_view text, std::u16string_view part);

}  // namespace Tambo
