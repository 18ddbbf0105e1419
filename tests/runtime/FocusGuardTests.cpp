// The focus guard: before a press of a profile with a "bring to front" rule plays, that rule's
// program must be in front; it is brought there first, and when it cannot be nothing plays and
// that is told once for the press. With the rules follower: the guard's own bringing switches no
// profile, and any other change of the window in front lets go of what is held.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ManualSettleTimer.h"
#include "ProgramEventLog.h"
#include "RuntimeFixture.h"
#include "ScriptedForegroundWatcher.h"
#include "WaitUntil.h"
#include "runtime/RulesFollower.h"

namespace {

using namespace std::chrono_literals;
using Pindeck::ActiveProfileChanged;
using Pindeck::NothingPlayed;
using Tambo::AppRule;
using Tambo::AppRules;
using Tambo::platform::ForegroundWindow;
using test_support::ScriptedForegroundWatcher;
using test_support::WaitUntil;

const ForegroundWindow kXterm{u"xterm", u"XTerm", u"shell", 100};
const ForegroundWindow kXcalc{u"xcalc", u"XCalc", u"Calculator", 200};

const std::string kADown = "send key vk=65 scan=30 flags=0";
const std::string kAUp = "send key vk=65 scan=30 flags=2";
const std::string kShiftDown = "send key vk=160 scan=42 flags=1";
const std::string kShiftUp = "send key vk=160 scan=42 flags=2";
constexpr int kTypesA = 11;           // "Range" slot 0: A, held while the button is down
constexpr int kHoldsShift = 9;        // "Range" slot 2: Left Shift down for five seconds
constexpr int kSwitchesProfile = 10;  // "Range" slot 1: to "Course"

AppRule Rule(std::u16string executable, std::u16string profile, bool bringToFront) {
    AppRule rule;
    rule.executable = std::move(executable);
    rule.profile = std::move(profile);
    rule.bringToFront = bringToFront;
    return rule;
}

class FocusGuardTest : public test_support::PlayingRuntimeTest {
protected:
    void Guard(AppRules rules) {
        rules_ = std::move(rules);
        guard = runtime->GuardPresses(&watcher, [this] { return rules_; });
    }

    // A press of the button and its release, between two reads of the box.
    void Click(int button) { joystick->Tap(button); }

    void SetUp() override {
        PlayingRuntimeTest::SetUp();
        told = std::make_unique<test_support::ProgramEventLog>(runtime->State());
    }
    void TearDown() override { runtime->Shutdown(); }

    ScriptedForegroundWatcher watcher{kXcalc};
    std::unique_ptr<test_support::ProgramEventLog> told;
    std::shared_ptr<Pindeck::FocusGuard> guard;

private:
    AppRules rules_;
};

// Which way each case goes, the press of A always made while the window named is in front.
TEST_F(FocusGuardTest, APressPlaysWhenItsProgramIsOrComesInFront) {
    const struct {
        const char* what;
        std::vector<AppRule> rules;
        ForegroundWindow front;
        std::vector<ForegroundWindow> open;
        int bringRequests;
    } cases[] = {
        {"no rule brings a program to the front",
         {Rule(u"xterm", u"Range", false)},
         kXcalc,
         {kXterm},
         0},
        {"another profile's guard is not this one's",
         {Rule(u"xterm", u"Course", true)},
         kXcalc,
         {kXterm},
         0},
        {"the guard's program is in front", {Rule(u"xterm", u"Range", true)}, kXterm, {kXterm}, 0},
        {"another program in front: the guard's comes first",
         {Rule(u"xterm", u"Range", true)},
         kXcalc,
         {kXterm, kXcalc},
         1},
    };
    std::size_t played = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const int before = watcher.BringRequests();
        Guard(AppRules{c.rules, std::nullopt, {}});
        watcher.SetOpenWindows(c.open);
        watcher.Bring(c.front);
        Click(kTypesA);
        ++played;
        ASSERT_TRUE(WaitUntil([&] { return CountLines(kAUp) == played; }));
        EXPECT_EQ(CountLines(kADown), played);
        EXPECT_EQ(watcher.BringRequests() - before, c.bringRequests);
        EXPECT_EQ(watcher.Current(), c.bringRequests > 0 ? kXterm : c.front);
    }
    EXPECT_TRUE(told->Of<NothingPlayed>().empty());
}

// No window of the program, or one that does not come: the press and its release play nothing,
// and that is told once per press; the next press asks again.
TEST_F(FocusGuardTest, WhenTheProgramCannotComeNothingPlaysAndItIsToldOncePerPress) {
    Guard(AppRules{
        {Rule(u"launcher", u"Range", false), Rule(u"xterm", u"Range", true)}, std::nullopt, {}});
    const struct {
        const char* what;
        std::vector<ForegroundWindow> open;
        bool windowsCome;
        NothingPlayed::Reason reason;
    } cases[] = {
        {"no window of it", {kXcalc}, true, NothingPlayed::Reason::kNotRunning},
        {"its window does not come", {kXterm, kXcalc}, false, NothingPlayed::Reason::kNotInFront},
    };
    std::size_t toldSoFar = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        watcher.SetOpenWindows(c.open);
        watcher.SetWindowsComeWhenAsked(c.windowsCome);
        joystick->SetButton(kTypesA, true);
        ASSERT_TRUE(told->WaitFor<NothingPlayed>(++toldSoFar, 10s));
        const NothingPlayed nothing = told->Of<NothingPlayed>().back();
        EXPECT_EQ(nothing.program, u"xterm");
        EXPECT_EQ(nothing.reason, c.reason);
        joystick->SetButton(kTypesA, false);
    }
    // The box goes on: a press of the profile switch, which plays (xterm comes now), shows that
    // the releases before it played nothing.
    watcher.SetWindowsComeWhenAsked(true);
    Click(kSwitchesProfile);
    ASSERT_TRUE(WaitUntil([&] { return runtime->State().ActiveProfileName() == u"Course"; }));
    EXPECT_EQ(CountLines(kADown), 0u);
    EXPECT_EQ(CountLines(kAUp), 0u);
    EXPECT_EQ(told->Of<NothingPlayed>().size(), 2u);
}

// What a play holds down is let go before the focus moves: the Left Shift of a running play is
// up before the guard asks for xterm.
TEST_F(FocusGuardTest, WhatIsHeldIsReleasedBeforeTheFocusMoves) {
    Guard(AppRules{{Rule(u"xterm", u"Range", true)}, std::nullopt, {}});
    watcher.Bring(kXterm);
    watcher.SetOpenWindows({kXterm, kXcalc});
    joystick->SetButton(kHoldsShift, true);
    ASSERT_TRUE(WaitUntil([&] { return CountLines(kShiftDown) == 1; }));
    std::size_t shiftUpsWhenAsked = 99;
    watcher.OnBring([&] { shiftUpsWhenAsked = CountLines(kShiftUp); });
    watcher.Bring(kXcalc);  // no follower here: nothing else lets go of it
    Click(kTypesA);
    ASSERT_TRUE(WaitUntil([&] { return CountLines(kAUp) == 1; }));
    EXPECT_EQ(shiftUpsWhenAsked, 1u);
}

// With the rules follower: xterm's first rule would switch to "Course", but xterm brought to the
// front by the guard switches nothing; xcalc coming by itself releases the held A and settles.
TEST_F(FocusGuardTest, TheGuardsOwnBringingSwitchesNoProfile) {
    const AppRules rules{{Rule(u"xterm", u"Course", false), Rule(u"xterm", u"Range", true),
                          Rule(u"xcalc", u"Course", false)},
                         std::nullopt,
                         {}};
    Guard(rules);
    watcher.SetOpenWindows({kXterm, kXcalc});
    auto timer = std::make_unique<test_support::ManualSettleTimer>();
    test_support::ManualSettleTimer& time = *timer;
    Pindeck::RulesFollower follower(
        watcher, *runtime, [rules] { return rules; }, 4242, std::move(timer), guard);
    follower.Start();  // xcalc in front settles below: "Course" would be its profile
    time.Elapse(Pindeck::RulesFollower::kSettleTime);
    ASSERT_TRUE(WaitUntil([&] { return runtime->State().ActiveProfileName() == u"Course"; }));
    runtime->State().SelectProfile(u"Range", Pindeck::ChangeSource::kUser);

    joystick->SetButton(kTypesA, true);  // xterm comes, A goes down in it
    ASSERT_TRUE(WaitUntil([&] { return CountLines(kADown) == 1; }));
    follower.Stop();  // the guard's report of xterm has been taken
    time.Elapse(10 * Pindeck::RulesFollower::kSettleTime);
    EXPECT_EQ(runtime->State().ActiveProfileName(), u"Range");
    EXPECT_EQ(CountLines(kAUp), 0u) << "the guard's own bringing let go of the key it pressed";
    joystick->SetButton(kTypesA, false);
    ASSERT_TRUE(WaitUntil([&] { return CountLines(kAUp) == 1; }));
}

TEST_F(FocusGuardTest, AnotherWindowInFrontLetsGoOfWhatIsHeld) {
    const AppRules rules{{Rule(u"xcalc", u"Range", false)}, std::nullopt, {}};
    Guard(rules);
    watcher.Bring(kXterm);
    Pindeck::RulesFollower follower(
        watcher, *runtime, [rules] { return rules; }, 4242,
        std::make_unique<test_support::ManualSettleTimer>(), guard);
    follower.Start();
    joystick->SetButton(kTypesA, true);
    ASSERT_TRUE(WaitUntil([&] { return CountLines(kADown) == 1; }));
    watcher.Bring(kXcalc);
    EXPECT_EQ(CountLines(kAUp), 1u) << "A stayed down in the window that came to the front";
    follower.Stop();
}

}  // namespace
