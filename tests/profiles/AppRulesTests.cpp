// Automatic-profile rules: which rule applies to the window in front, and what is decided when a
// rule's profile is gone.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>

#include "profiles/AppRules.h"

namespace {

using Tambo::AppRule;
using Tambo::AppRules;
using Tambo::RuleDecision;
using Tambo::platform::ForegroundWindow;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

AppRule Rule(std::u16string executable, std::u16string profile,
             std::optional<std::u16string> windowClass = std::nullopt,
             std::optional<std::u16string> titleContains = std::nullopt) {
    AppRule rule;
    rule.executable = std::move(executable);
    rule.windowClass = std::move(windowClass);
    rule.titleContains = std::move(titleContains);
    rule.profile = std::move(profile);
    return rule;
}

ForegroundWindow Window(std::u16string executable, std::u16string windowClass = u"",
                        std::u16string title = u"") {
    return ForegroundWindow{std::move(executable), std::move(windowClass), std::move(title), 42};
}

struct MatchCase {
    const char* what;
    AppRule rule;
    ForegroundWindow window;
    bool matches;
};

TEST(AppRuleMatching, EachNarrowingAsDocumented) {
    const std::u16string gsp = u"GSPro.exe";
    const MatchCase cases[] = {
        {"same executable", Rule(u"xterm", u"P"), Window(u"xterm"), true},
        {"executable in another ASCII case", Rule(u"gspro.EXE", u"P"), Window(gsp), true},
        {"name without .exe is another file", Rule(u"gspro", u"P"), Window(gsp), false},
        {"name with .exe is another file", Rule(u"xterm.exe", u"P"), Window(u"xterm"), false},
        {"a longer name is another file", Rule(u"xterm", u"P"), Window(u"xterm2"), false},
        {"a part of the name is not the name", Rule(u"GSPro", u"P"), Window(gsp), false},
        {"non-ASCII letters of an executable are compared exactly", Rule(u"\u00c9cran.exe", u"P"),
         Window(u"\u00e9cran.exe"), false},
        {"no class given: any class", Rule(u"xterm", u"P"), Window(u"xterm", u"XTerm"), true},
        {"class equal", Rule(u"xterm", u"P", u"XTerm"), Window(u"xterm", u"XTerm"), true},
        {"class in another case", Rule(u"xterm", u"P", u"xterm"), Window(u"xterm", u"XTerm"),
         false},
        {"class only a part", Rule(u"xterm", u"P", u"XTe"), Window(u"xterm", u"XTerm"), false},
        {"empty class given matches an empty class only", Rule(u"xterm", u"P", u""),
         Window(u"xterm", u"XTerm"), false},
        {"title contains the text in another case", Rule(gsp, u"P", std::nullopt, u"round"),
         Window(gsp, u"", u"GSPro - ROUND 1"), true},
        {"title lacks the text", Rule(gsp, u"P", std::nullopt, u"range"),
         Window(gsp, u"", u"GSPro - Round 1"), false},
        {"empty title text matches any title", Rule(gsp, u"P", std::nullopt, u""),
         Window(gsp, u"", u"anything"), true},
        {"title text longer than the title", Rule(gsp, u"P", std::nullopt, u"GSPro - Round 12"),
         Window(gsp, u"", u"GSPro - Round 1"), false},
        {"Latin letters with accents",
         Rule(gsp, u"P", std::nullopt, u"caf\u00e9 \u0141\u00f3d\u017a"),
         Window(gsp, u"", u"CAF\u00c9 \u0142\u00d3D\u0179 menu"), true},
        {"Greek with final sigma",
         Rule(gsp, u"P", std::nullopt, u"\u03b3\u03ba\u03bf\u03bb\u03c6\u03c3"),
         Window(gsp, u"", u"\u0393\u039a\u039f\u039b\u03a6\u03c2"), true},
        {"Cyrillic", Rule(gsp, u"P", std::nullopt, u"\u0433\u043e\u043b\u044c\u0444 \u0451"),
         Window(gsp, u"", u"\u0413\u041e\u041b\u042c\u0424 \u0401"), true},
        {"dotted capital I is not i", Rule(gsp, u"P", std::nullopt, u"i"),
         Window(gsp, u"", u"\u0130"), false},
        {"class and title both needed: class differs", Rule(u"xterm", u"P", u"XTerm", u"vim"),
         Window(u"xterm", u"UXTerm", u"vim"), false},
        {"class and title both needed: title differs", Rule(u"xterm", u"P", u"XTerm", u"vim"),
         Window(u"xterm", u"XTerm", u"bash"), false},
        {"class and title both given and met", Rule(u"xterm", u"P", u"XTerm", u"vim"),
         Window(u"xterm", u"XTerm", u"VIM - notes"), true},
        {"executable differs though class and title fit", Rule(u"xterm", u"P", u"XTerm", u"vim"),
         Window(u"uxterm", u"XTerm", u"vim"), false},
    };
    for (const MatchCase& c : cases) {
        EXPECT_EQ(Tambo::RuleMatches(c.rule, c.window), c.matches) << c.what;
    }
}

TEST(AppRuleMatching, TheFirstApplyingRuleWins) {
    AppRules rules;
    rules.rules = {Rule(u"xterm", u"Narrow", u"XTerm", u"vim"), Rule(u"XTERM", u"Any xterm"),
                   Rule(u"xterm", u"Never reached", u"XTerm")};
    EXPECT_EQ(Tambo::MatchingRule(rules, Window(u"xterm", u"XTerm", u"vim")), 0u);
    EXPECT_EQ(Tambo::MatchingRule(rules, Window(u"xterm", u"XTerm", u"bash")), 1u);
    EXPECT_EQ(Tambo::MatchingRule(rules, Window(u"gspro.exe")), std::nullopt);
    EXPECT_EQ(Tambo::MatchingRule(AppRules{}, Window(u"xterm")), std::nullopt);
}

struct DecisionCase {
    const char* what;
    std::optional<std::u16string> fallback;
    std::set<std::u16string> existing;
    ForegroundWindow window;
    RuleDecision expected;
};

RuleDecision Switch(std::u16string profile, std::optional<std::size_t> rule,
                    std::vector<std::size_t> skipped = {}) {
    RuleDecision decision;
    decision.kind = RuleDecision::Kind::kSwitch;
    decision.profile = std::move(profile);
    decision.rule = rule;
    decision.skippedRules = std::move(skipped);
    return decision;
}

RuleDecision Keep(std::vector<std::size_t> skipped = {}, bool fallbackMissing = false) {
    RuleDecision decision;
    decision.skippedRules = std::move(skipped);
    decision.fallbackMissing = fallbackMissing;
    return decision;
}

TEST(AppRuleDecision, MissingProfilesArePassedOverAndTheFallbackOrKeepDecides) {
    // Two rules for GSPro (the first narrower), one for xterm.
    AppRules rules;
    rules.rules = {Rule(u"GSPro.exe", u"GS Range", std::nullopt, u"range"),
                   Rule(u"gspro.exe", u"GS Pro"), Rule(u"xterm", u"Shell")};
    const std::set<std::u16string> all = {u"GS Range", u"GS Pro", u"Shell", u"Home"};
    const auto range = Window(u"GSPro.exe", u"", u"Driving Range");
    const auto course = Window(u"GSPro.exe", u"", u"Course");
    const auto other = Window(u"firefox");
    const DecisionCase cases[] = {
        {"first applying rule", std::nullopt, all, range, Switch(u"GS Range", 0)},
        {"a later rule when the first does not apply", std::nullopt, all, course,
         Switch(u"GS Pro", 1)},
        {"a rule whose profile is gone is passed over",
         std::nullopt,
         {u"GS Pro", u"Shell"},
         range,
         Switch(u"GS Pro", 1, {0})},
        {"every applying rule's profile gone: fallback",
         u"Home",
         {u"Shell", u"Home"},
         range,
         Switch(u"Home", std::nullopt, {0, 1})},
        {"every applying rule's profile gone, no fallback: keep",
         std::nullopt,
         {u"Shell"},
         range,
         Keep({0, 1})},
        {"no rule applies: fallback", u"Home", all, other, Switch(u"Home", std::nullopt)},
        {"no rule applies, fallback gone: keep", u"Gone", all, other, Keep({}, true)},
        {"no rule applies, no fallback: keep", std::nullopt, all, other, Keep()},
        {"rules win over the fallback", u"Home", all, course, Switch(u"GS Pro", 1)},
    };
    for (const DecisionCase& c : cases) {
        AppRules withFallback = rules;
        withFallback.fallback = c.fallback;
        const auto exists = [&c](const std::u16string& name) { return c.existing.contains(name); };
        EXPECT_EQ(Tambo::DecideProfile(withFallback, c.window, exists), c.expected) << c.what;
    }
}

TEST(AppRuleDecision, AsksOnlyAboutTheProfilesItNeeds) {
    AppRules rules;
    rules.rules = {Rule(u"a", u"A"), Rule(u"b", u"B"), Rule(u"b", u"B2")};
    rules.fallback.emplace(u"F");
    std::vector<std::u16string> asked;
    const auto exists = [&asked](const std::u16string& name) {
        asked.push_back(name);
        return true;
    };
    Tambo::DecideProfile(rules, Window(u"b"), exists);
    EXPECT_THAT(asked, ElementsAre(u"B"));
    asked.clear();
    Tambo::DecideProfile(rules, Window(u"c"), exists);
    EXPECT_THAT(asked, ElementsAre(u"F"));
    asked.clear();
    rules.fallback.reset();
    EXPECT_EQ(Tambo::DecideProfile(rules, Window(u"c"), exists), Keep());
    EXPECT_THAT(asked, IsEmpty());
}

// A profile's guard is the first rule from the top that names it and has the flag.
TEST(AppRuleGuard, TheFirstFlaggedRuleNamingTheProfile) {
    AppRules rules;
    rules.rules = {Rule(u"launcher", u"Course"), Rule(u"xterm", u"Range"),
                   Rule(u"GSPro.exe", u"Course"), Rule(u"other.exe", u"Course")};
    EXPECT_EQ(Tambo::GuardRule(rules, u"Course"), nullptr) << "no rule has the flag";
    rules.rules[0].bringToFront = false;
    rules.rules[2].bringToFront = true;
    rules.rules[3].bringToFront = true;
    rules.rules[1].bringToFront = true;
    const struct {
        const char* what;
        std::u16string profile;
        const AppRule* guard;
    } cases[] = {
        {"the first flagged rule for the profile", u"Course", &rules.rules[2]},
        {"a profile's own rule", u"Range", &rules.rules[1]},
        {"no rule names the profile", u"Practice", nullptr},
        {"names are compared exactly", u"course", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Tambo::GuardRule(rules, c.profile), c.guard);
    }
}

}  // namespace
