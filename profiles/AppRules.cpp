#include "AppRules.h"

#include <algorithm>

namespace Tambo {
namespace {

char16_t LowerAscii(char16_t c) {
    return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + 0x20) : c;
}

// Latin Extended-A pairs each capital with the small letter after it; the capital sits on the
// even code point except in 0139..0148 and 0179..017E.
char16_t LowerLatinExtendedA(char16_t c) {
    if (c == 0x0130 || c == 0x0131 || c == 0x0138 || c == 0x0149 || c == 0x017F) {
        return c;  // dotted I, dotless i, kra, n-apostrophe, long s: no simple partner
    }
    if (c == 0x0178) {
        return 0x00FF;  // Y with diaeresis; its small letter is in Latin-1
    }
    const bool capitalIsOdd = (c >= 0x0139 && c <= 0x0148) || (c >= 0x0179 && c <= 0x017E);
    const bool isCapital = (c % 2 == 1) == capitalIsOdd;
    return isCapital ? static_cast<char16_t>(c + 1) : c;
}

char16_t LowerGreek(char16_t c) {
    if (c >= 0x0391 && c <= 0x03AB && c != 0x03A2) {
        return static_cast<char16_t>(c + 0x20);
    }
    switch (c) {
        case 0x0386:
            return 0x03AC;
        case 0x0388:
        case 0x0389:
        case 0x038A:
            return static_cast<char16_t>(c + 0x25);
        case 0x038C:
            return 0x03CC;
        case 0x038E:
        case 0x038F:
            return static_cast<char16_t>(c + 0x3F);
        case 0x03C2:
            return 0x03C3;  // final sigma matches sigma
        default:
            return c;
    }
}

// One UTF-16 unit to its small letter for the common alphabets; everything else unchanged.
// One-to-one, so positions in the folded text are positions in the original.
char16_t LowerLetter(char16_t c) {
    if (c < 0x80) {
        return LowerAscii(c);
    }
    if (c >= 0x00C0 && c <= 0x00DE && c != 0x00D7) {
        return static_cast<char16_t>(c + 0x20);
    }
    if (c >= 0x0100 && c <= 0x017F) {
        return LowerLatinExtendedA(c);
    }
    if (c >= 0x0386 && c <= 0x03C2) {
        return LowerGreek(c);
    }
    if (c >= 0x0400 && c <= 0x040F) {
        return static_cast<char16_t>(c + 0x50);
    }
    if (c >= 0x0410 && c <= 0x042F) {
        return static_cast<char16_t>(c + 0x20);
    }
    return c;
}

std::u16string Lowered(std::u16string_view text) {
    std::u16string lowered(text);
    std::ranges::transform(lowered, lowered.begin(), LowerLetter);
    return lowered;
}

}  // namespace

bool EqualIgnoringAsciiCase(std::u16string_view a, std::u16string_view b) {
    return std::ranges::equal(
        a, b, [](char16_t x, char16_t y) { return LowerAscii(x) == LowerAscii(y); });
}

bool ContainsIgnoringCase(std::u16string_view text, std::u16string_view part) {
    return Lowered(text).find(Lowered(part)) != std::u16string::npos;
}

bool RuleMatches(const AppRule& rule, const platform::ForegroundWindow& window) {
    if (!EqualIgnoringAsciiCase(rule.executable, window.executable)) {
        return false;
    }
    if (rule.windowClass && *rule.windowClass != window.windowClass) {
        return false;
    }
    return !rule.titleContains || ContainsIgnoringCase(window.title, *rule.titleContains);
}

std::optional<std::size_t> MatchingRule(const AppRules& rules,
                                        const platform::ForegroundWindow& window) {
    for (std::size_t i = 0; i < rules.rules.size(); ++i) {
        if (RuleMatches(rules.rules[i], window)) {
            return i;
        }
    }
    return std::nullopt;
}

const AppRule* GuardRule(const AppRules& rules, std::u16string_view profile) {
    const auto guard = std::ranges::find_if(rules.rules, [profile](const AppRule& rule) {
        return rule.bringToFront && rule.profile == profile;
    });
    return guard != rules.rules.end() ? &*guard : nullptr;
}

RuleDecision DecideProfile(const AppRules& rules, const platform::ForegroundWindow& window,
                           const ProfileExists& profileExists) {
    RuleDecision decision;
    for (std::size_t i = 0; i < rules.rules.size(); ++i) {
        const AppRule& rule = rules.rules[i];
        if (!RuleMatches(rule, window)) {
            continue;
        }
        if (!profileExists(rule.profile)) {
            decision.skippedRules.push_back(i);
            continue;
        }
        decision.kind = RuleDecision::Kind::kSwitch;
        decision.profile = rule.profile;
        decision.rule = i;
        return decision;
    }
    if (rules.fallback) {
        if (profileExists(*rules.fallback)) {
            decision.kind = RuleDecision::Kind::kSwitch;
            decision.profile = *rules.fallback;
        } else {
            decision.fallbackMissing = true;
        }
    }
    return decision;
}

}  // namespace Tambo
