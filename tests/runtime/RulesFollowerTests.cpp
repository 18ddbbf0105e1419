// The rules follower: the program in front, once it has stayed there, chooses the profile through
// the program state; choices by hand, editing and Pindeck's own windows hold it back, and what
// the rules cannot do is told once.

#include <gtest/gtest.h>

#include <algorithm>
#include <condition_variable>
#include <cstddef>
#include <memory>
#include <mutex>
#include <ostream>
#include <string>
#include <thread>
#include <variant>
#include <vector>

#include "ForegroundReports.h"
#include "ManualSettleTimer.h"
#include "ProgramEventLog.h"
#include "RuntimeFixture.h"
#include "ScriptedForegroundWatcher.h"
#include "engine/platform/Text.h"
#include "runtime/RulesFollower.h"
#include "runtime/ThreadSettleTimer.h"

namespace {

using namespace std::chrono_literals;
using Pindeck::ActiveProfileChanged;
using Pindeck::ChangeSource;
using Pindeck::InputBlockedByProgram;
using Pindeck::ProgramEvent;
using Pindeck::ProgramState;
using Pindeck::RuleProfileMissing;
using Pindeck::RulesFollower;
using Tambo::AppRule;
using Tambo::AppRules;
using Tambo::platform::ForegroundWindow;
using test_support::ManualSettleTimer;
using test_support::ScriptedForegroundWatcher;

constexpr std::uint32_t kOwnPid = 4242;

const ForegroundWindow kXterm{u"xterm", u"XTerm", u"shell", 100};
const ForegroundWindow kXtermOtherWindow{u"xterm", u"XTerm", u"another shell", 100};
const ForegroundWindow kSecondXterm{u"xterm", u"XTerm", u"shell", 101};  // another process
const ForegroundWindow kXcalc{u"xcalc", u"XCalc", u"Calculator", 200};
const ForegroundWindow kGimp{u"gimp", u"Gimp", u"Image", 300};  // no rule names it
const ForegroundWindow kAdmin{u"admin.exe", u"Admin", u"Admin", 400, /*inputBlocked=*/true};
const ForegroundWindow kAdminAgain{u"ADMIN.EXE", u"Admin", u"Admin", 401, true};
// Pindeck's own window; a rule for its executable must not count either.
const ForegroundWindow kOwn{u"pindeck", u"pindeck", u"Pindeck", kOwnPid};

AppRule Rule(std::u16string executable, std::u16string profile) {
    AppRule rule;
    rule.executable = std::move(executable);
    rule.profile = std::move(profile);
    return rule;
}

// xterm -> Range, xcalc -> Course, pindeck -> Course; gimp has none.
AppRules StandardRules() {
    AppRules rules;
    rules.rules = {Rule(u"xterm", u"Range"), Rule(u"xcalc", u"Course"),
                   Rule(u"pindeck", u"Course")};
    return rules;
}

// What observers are told, as lines that read well in a failed test's message.
class ToldEvents : public test_support::ProgramEventLog {
public:
    using ProgramEventLog::ProgramEventLog;

    // "Range by rule", "Course by hand": the profile changes, in order.
    std::vector<std::string> Switches() const {
        std::vector<std::string> lines;
        for (const auto& changed : Of<ActiveProfileChanged>()) {
            lines.push_back(Tambo::Utf16ToUtf8(changed.name) +
                            (changed.source == ChangeSource::kRule ? " by rule" : " by hand"));
        }
        return lines;
    }
    // "rule 3 gimp -> Gone" per missing profile told.
    std::vector<std::string> Missing() const {
        std::vector<std::string> lines;
        for (const auto& missing : Of<RuleProfileMissing>()) {
            lines.push_back("rule " + std::to_string(missing.rule) + " " +
                            Tambo::Utf16ToUtf8(missing.executable) + " -> " +
                            Tambo::Utf16ToUtf8(missing.profile));
        }
        return lines;
    }
    std::vector<std::string> Blocked() const {
        std::vector<std::string> lines;
        for (const auto& blocked : Of<InputBlockedByProgram>()) {
            lines.push_back(Tambo::Utf16ToUtf8(blocked.executable));
        }
        return lines;
    }

    bool WaitForSwitches(std::size_t count) {
        return WaitFor<ActiveProfileChanged>(count, std::chrono::seconds(10));
    }
};

// One thing that happens while the follower follows.
struct Step {
    enum class Kind { kFront, kElapse, kByHand, kEditing, kReevaluate, kRules, kExpectActive };
    Kind kind = Kind::kElapse;
    ForegroundWindow window{};
    std::chrono::milliseconds time{};
    std::u16string profile{};
    bool editing = false;
    AppRules rules{};
};

Step Front(const ForegroundWindow& window) {
    Step step;
    step.kind = Step::Kind::kFront;
    step.window = window;
    return step;
}
Step Elapse(std::chrono::milliseconds time) {
    Step step;
    step.time = time;
    return step;
}
Step Settle() {
    return Elapse(RulesFollower::kSettleTime);
}
Step ByHand(std::u16string profile) {
    Step step;
    step.kind = Step::Kind::kByHand;
    step.profile = std::move(profile);
    return step;
}
Step Editing(bool editing) {
    Step step;
    step.kind = Step::Kind::kEditing;
    step.editing = editing;
    return step;
}
Step Reevaluate() {
    Step step;
    step.kind = Step::Kind::kReevaluate;
    return step;
}
Step Rules(AppRules rules) {
    Step step;
    step.kind = Step::Kind::kRules;
    step.rules = std::move(rules);
    return step;
}
Step ExpectActive(std::u16string profile) {
    Step step;
    step.kind = Step::Kind::kExpectActive;
    step.profile = std::move(profile);
    return step;
}

struct FollowCase {
    const char* name;
    AppRules rules;
    std::vector<Step> steps;  // "Range" active at the start
    std::vector<std::string> switches;
    std::vector<std::string> missing = {};
    std::vector<std::string> blocked = {};
    ForegroundWindow atStart = kXterm;
};

// A failing case is named, not dumped.
void PrintTo(const FollowCase& c, std::ostream* out) {
    *out << c.name;
}

AppRules WithFallback(std::u16string fallback) {
    AppRules rules = StandardRules();
    rules.fallback = std::move(fallback);
    return rules;
}

// gimp -> Gone (rule 3), then gimp -> Course (rule 4).
AppRules WithMissingProfile() {
    AppRules rules = StandardRules();
    rules.rules.push_back(Rule(u"gimp", u"Gone"));
    rules.rules.push_back(Rule(u"gimp", u"Course"));
    return rules;
}

// The same rule 3, without rule 4 after it.
AppRules WithoutFallbackRule() {
    AppRules rules = WithMissingProfile();
    rules.rules.pop_back();
    return rules;
}

const FollowCase kFollowCases[] = {
    {"TheProgramInFrontAtTheStartCounts",
     StandardRules(),
     {Elapse(299ms), ExpectActive(u"Range"), Elapse(1ms)},
     {"Course by rule"},
     {},
     {},
     kXcalc},
    {"AChangeCountsOnceItsProgramStayedForTheSettleTime",
     StandardRules(),
     {Settle(), Front(kXcalc), Elapse(299ms), ExpectActive(u"Range"), Elapse(1ms)},
     {"Course by rule"}},
    {"AltTabbingPastAProgramSwitchesNothing",
     StandardRules(),
     {Settle(), Front(kXcalc), Elapse(299ms), Front(kXterm), Elapse(100ms), Front(kGimp), Settle()},
     {}},
    {"ALaterChangeStartsTheWaitAnew",
     StandardRules(),
     {Settle(), Front(kGimp), Elapse(200ms), Front(kXcalc), Elapse(200ms), ExpectActive(u"Range"),
      Elapse(100ms)},
     {"Course by rule"}},
    {"PindecksOwnWindowSwitchesNothingAndCancelsTheWaitBeforeIt",
     StandardRules(),
     {Settle(), Front(kXcalc), Elapse(200ms), Front(kOwn), Settle(), Settle()},
     {}},
    {"AProfileAlreadyActiveIsLeftAlone",
     StandardRules(),
     {Settle(), Front(kGimp), Settle(), Front(kXterm), Settle()},
     {}},
    {"NoMatchingRuleAndNoFallbackKeepsTheProfile",
     StandardRules(),
     {Settle(), Front(kXcalc), Settle(), Front(kGimp), Settle()},
     {"Course by rule"}},
    {"NoMatchingRuleSwitchesToTheFallback",
     WithFallback(u"Course"),
     {Settle(), Front(kGimp), Settle()},
     {"Course by rule"}},
    {"AFallbackNamingNoProfileKeepsTheProfile",
     WithFallback(u"Gone"),
     {Settle(), Front(kGimp), Settle()},
     {}},
    {"AChoiceByHandHoldsWhileTheProgramStaysInFront",
     StandardRules(),
     {Settle(), ByHand(u"Course"), Front(kOwn), Settle(), Front(kXterm), Settle(),
      Front(kXtermOtherWindow), Settle(), Reevaluate(), Settle()},
     {"Course by hand"}},
    {"AChoiceByHandEndsWhenAnotherProgramHasSettledInFront",
     StandardRules(),
     {Settle(), ByHand(u"Course"), Front(kGimp), Elapse(100ms), Front(kXterm), Settle(),
      ExpectActive(u"Course"), Front(kGimp), Settle(), Front(kXterm), Settle()},
     {"Course by hand", "Range by rule"}},
    {"AnotherProcessOfTheSameExecutableIsAnotherProgram",
     StandardRules(),
     {Settle(), ByHand(u"Course"), Front(kSecondXterm), Settle()},
     {"Course by hand", "Range by rule"}},
    {"AChoiceByHandWhileAChangeSettlesHoldsForThatProgram",
     StandardRules(),
     {Settle(), Front(kXcalc), Elapse(100ms), ByHand(u"Range"), Settle(), Front(kOwn),
      Front(kXcalc), Settle()},
     {"Range by hand"}},
    {"NoRuleSwitchesWhileProfilesAreEdited",
     StandardRules(),
     {Settle(), Editing(true), Front(kXcalc), Settle(), ExpectActive(u"Range"), Editing(false),
      Reevaluate(), Settle()},
     {"Course by rule"}},
    {"AfterEditingTheProgramGoneBackToDecides",
     StandardRules(),
     {Settle(), Editing(true), Front(kXcalc), Settle(), Front(kOwn), Editing(false), Settle(),
      ExpectActive(u"Range"), Front(kXcalc), Settle()},
     {"Course by rule"}},
    {"ARuleNamingAMissingProfileIsSkippedAndToldOnce",
     WithMissingProfile(),
     {Settle(), Front(kGimp), Settle(), Front(kXterm), Settle(), Front(kGimp), Settle()},
     {"Course by rule", "Range by rule", "Course by rule"},
     {"rule 3 gimp -> Gone"}},
    {"AMissingProfileIsToldAgainOnceTheRulesChanged",
     WithMissingProfile(),
     {Settle(), Front(kGimp), Settle(), Front(kXterm), Settle(), Rules(WithoutFallbackRule()),
      Front(kGimp), Settle(), Front(kXterm), Settle(), Front(kGimp), Settle()},
     {"Course by rule", "Range by rule"},
     {"rule 3 gimp -> Gone", "rule 3 gimp -> Gone"}},
    {"AProgramThatDropsInputIsToldOncePerExecutable",
     StandardRules(),
     {Settle(), Front(kAdmin), Elapse(100ms), Front(kXterm), Settle(), Front(kAdmin), Settle(),
      Front(kXterm), Settle(), Front(kAdminAgain), Settle()},
     {},
     {},
     {"admin.exe"}},
};

class RulesFollowerTest : public test_support::RuntimeTest,
                          public ::testing::WithParamInterface<FollowCase> {
protected:
    void SetUp() override {
        folder.Write("profile_data.json", test_support::kTwoProfiles);
        folder.Write("user_session_data.json", R"({"selected_profile":"Range"})");
        runtime = MakeRuntime();
        runtime->LoadSavedState();
    }

    AppRules CurrentRules() {
        std::lock_guard lock(rulesMutex);
        return rules;
    }

    std::unique_ptr<Pindeck::Runtime> runtime;
    ScriptedForegroundWatcher watcher;
    std::mutex rulesMutex;
    AppRules rules;  // guarded by rulesMutex
};

TEST_P(RulesFollowerTest, FollowsTheProgramInFront) {
    const FollowCase& c = GetParam();
    rules = c.rules;
    watcher.Bring(c.atStart);  // before watching: no report
    auto timer = std::make_unique<ManualSettleTimer>();
    ManualSettleTimer& time = *timer;
    ProgramState& state = runtime->State();
    ToldEvents told(state);
    RulesFollower follower(
        watcher, *runtime, [this] { return CurrentRules(); }, kOwnPid, std::move(timer));
    follower.Start();
    for (std::size_t i = 0; i < c.steps.size(); ++i) {
        const Step& step = c.steps[i];
        switch (step.kind) {
            case Step::Kind::kFront:
                watcher.Bring(step.window);
                break;
            case Step::Kind::kElapse:
                time.Elapse(step.time);
                break;
            case Step::Kind::kByHand:
                ASSERT_TRUE(state.SelectProfile(step.profile, ChangeSource::kUser));
                break;
            case Step::Kind::kEditing:
                state.SetEditingProfiles(step.editing);
                break;
            case Step::Kind::kReevaluate:
                follower.Reevaluate();
                break;
            case Step::Kind::kRules: {
                std::lock_guard lock(rulesMutex);
                rules = step.rules;
                break;
            }
            case Step::Kind::kExpectActive:
                EXPECT_EQ(Tambo::Utf16ToUtf8(state.ActiveProfileName()),
                          Tambo::Utf16ToUtf8(step.profile))
                    << "at step " << i;
                break;
        }
    }
    EXPECT_EQ(told.Switches(), c.switches);
    EXPECT_EQ(told.Missing(), c.missing);
    EXPECT_EQ(told.Blocked(), c.blocked);
}

INSTANTIATE_TEST_SUITE_P(Cases, RulesFollowerTest, ::testing::ValuesIn(kFollowCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The follower on its own thread, as the program runs it: a change reported on the watcher's
// thread switches once it has settled, the switch is saved and told with why it happened, and
// Stop ends the watching.
TEST_F(RulesFollowerTest, SwitchesOnItsOwnThreadAndStopEndsTheWatching) {
    rules = StandardRules();
    watcher.Bring(kXterm);
    ToldEvents told(runtime->State());
    std::mutex switchesMutex;
    std::condition_variable switched;
    std::vector<RulesFollower::RuleSwitch> switches;
    RulesFollower follower(
        watcher, *runtime, [this] { return CurrentRules(); }, kOwnPid);
    follower.Start([&](const RulesFollower::RuleSwitch& done) {
        {
            std::lock_guard lock(switchesMutex);
            switches.push_back(done);
        }
        switched.notify_all();
    });
    ASSERT_TRUE(watcher.Watching());

    std::thread([this] { watcher.Bring(kXcalc); }).join();
    ASSERT_TRUE(told.WaitForSwitches(1));
    EXPECT_EQ(told.Switches(), std::vector<std::string>{"Course by rule"});
    {
        // The follower's own report comes after the observers' on the same thread.
        std::unique_lock lock(switchesMutex);
        ASSERT_TRUE(switched.wait_for(lock, 10s, [&] { return !switches.empty(); }));
        ASSERT_EQ(switches.size(), 1u);
        EXPECT_EQ(switches[0].window, kXcalc);
        EXPECT_EQ(switches[0].profile, u"Course");
        EXPECT_EQ(switches[0].rule, 1u);
    }
    runtime->FlushSaves();
    EXPECT_EQ(folder.Read("user_session_data.json"), R"({"selected_profile":"Course"})");

    follower.Stop();
    follower.Stop();
    EXPECT_FALSE(watcher.Watching());
}

TEST(ThreadSettleTimer, RunsOncePerArmingOnItsOwnThread) {
    std::mutex mutex;
    std::condition_variable ran;
    std::vector<std::thread::id> threads;
    const auto timer = Pindeck::MakeThreadSettleTimer("settle-test");
    timer->Start([&] {
        {
            std::lock_guard lock(mutex);
            threads.push_back(std::this_thread::get_id());
        }
        ran.notify_all();
    });
    for (std::size_t count = 1; count <= 2; ++count) {
        timer->Arm(1ms);
        std::unique_lock lock(mutex);
        ASSERT_TRUE(ran.wait_for(lock, 10s, [&] { return threads.size() >= count; }));
    }
    timer->Stop();
    timer->Stop();
    ASSERT_EQ(threads.size(), 2u);
    EXPECT_NE(threads[0], std::this_thread::get_id());
    EXPECT_EQ(threads[0], threads[1]);
}

}  // namespace
