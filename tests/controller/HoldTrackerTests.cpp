// The state machine of the slots with a hold action, by a table of button steps on a clock of the
// test's own: what plays, and when.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/HoldTracker.h"

namespace {

using Tambo::HoldTracker;
using Tambo::SequencePtr;
using namespace std::chrono_literals;

constexpr auto kHoldTime = 500ms;

struct Step {
    enum Kind { kDown, kUp, kRepeat, kTick, kSwitchProfile };
    Kind kind;
    int atMs;
    std::uint32_t code = 0;
};

Step Down(std::uint32_t code, int atMs) {
    return {Step::kDown, atMs, code};
}
Step Up(std::uint32_t code, int atMs) {
    return {Step::kUp, atMs, code};
}
Step Repeat(std::uint32_t code, int atMs) {
    return {Step::kRepeat, atMs, code};
}
Step Tick(int atMs) {
    return {Step::kTick, atMs};
}
Step SwitchProfile(int atMs) {
    return {Step::kSwitchProfile, atMs};
}

SequencePtr Named(const std::string& name) {
    return std::make_shared<Tambo::Sequence>(std::u16string(name.begin(), name.end()),
                                             std::vector<Tambo::CommandPtr>{});
}

// What plays: "tap N" or "hold N", with the time it played at.
std::vector<std::string> Play(const std::vector<Step>& steps) {
    HoldTracker tracker;
    const char profiles[2] = {};  // two profiles, told apart by their addresses
    const void* active = &profiles[0];
    const auto start = HoldTracker::Clock::time_point{};
    std::vector<std::string> played;
    const auto record = [&](const SequencePtr& sequence, int atMs) {
        played.push_back(std::string(sequence->name.begin(), sequence->name.end()) + " @" +
                         std::to_string(atMs));
    };
    for (const Step& step : steps) {
        const auto now = start + std::chrono::milliseconds(step.atMs);
        const std::string code = std::to_string(step.code);
        switch (step.kind) {
            case Step::kDown:
                tracker.Down(step.code, active, Named("tap " + code), Named("hold " + code), now,
                             kHoldTime);
                break;
            case Step::kUp:
                // (A press dropped by a profile switch is no longer tracked: its up plays
                // nothing of it.)
                if (const SequencePtr tap = tracker.Up(step.code, active)) {
                    record(tap, step.atMs);
                }
                EXPECT_FALSE(tracker.Tracks(step.code));
                break;
            case Step::kRepeat:
                // A repeat of a tracked button plays nothing: the dispatcher drops it.
                EXPECT_TRUE(tracker.Tracks(step.code));
                break;
            case Step::kTick:
                for (const SequencePtr& hold : tracker.TakeDue(now, active)) {
                    record(hold, step.atMs);
                }
                break;
            case Step::kSwitchProfile:
                active = active == &profiles[0] ? &profiles[1] : &profiles[0];
                break;
        }
    }
    return played;
}

TEST(HoldTracker, ATableOfPressesSaysWhatPlaysAndWhen) {
    struct Case {
        const char* what;
        std::vector<Step> steps;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"a tap plays the slot's own sequence on release",
         {Down(4, 0), Tick(16), Up(4, 120)},
         {"tap 4 @120"}},
        {"a hold plays the hold action at the hold time, and nothing on release",
         {Down(4, 0), Tick(499), Tick(500), Repeat(4, 530), Tick(560), Up(4, 900)},
         {"hold 4 @500"}},
        {"released just before the hold time: a tap",
         {Down(4, 0), Up(4, 499), Tick(500)},
         {"tap 4 @499"}},
        {"still down at the hold time: the hold, even when the tick comes late",
         {Down(4, 0), Tick(650), Up(4, 660)},
         {"hold 4 @650"}},
        {"a profile switch during a hold drops it",
         {Down(4, 0), SwitchProfile(100), Tick(600), Up(4, 700)},
         {}},
        {"a profile switch before a short release drops the tap",
         {Down(4, 0), SwitchProfile(50), Up(4, 100)},
         {}},
        {"two buttons held at once, each at its own time",
         {Down(4, 0), Down(6, 100), Tick(500), Tick(600), Up(6, 650), Up(4, 700)},
         {"hold 4 @500", "hold 6 @600"}},
        {"two buttons due in the same tick play in the order they went down",
         {Down(6, 0), Down(4, 10), Tick(800), Up(4, 810), Up(6, 820)},
         {"hold 6 @800", "hold 4 @800"}},
        {"a tap while a hold action plays",
         {Down(4, 0), Tick(500), Down(6, 510), Up(6, 530), Up(4, 900)},
         {"hold 4 @500", "tap 6 @530"}},
        {"the same button again after a hold",
         {Down(4, 0), Tick(500), Up(4, 600), Down(4, 700), Up(4, 750)},
         {"hold 4 @500", "tap 4 @750"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Play(c.steps), c.expected);
    }
}

TEST(HoldTracker, SaysWhenTheNextHoldIsDueAndForgetsEverythingWhenDropped) {
    HoldTracker tracker;
    const int profile = 0;
    const auto start = HoldTracker::Clock::time_point{};
    EXPECT_EQ(tracker.NextDue(), std::nullopt);
    tracker.Down(4, &profile, Named("tap"), Named("hold"), start + 100ms, kHoldTime);
    tracker.Down(6, &profile, Named("tap"), Named("hold"), start, kHoldTime);
    EXPECT_EQ(tracker.NextDue(), start + 500ms);
    EXPECT_EQ(tracker.TakeDue(start + 500ms, &profile).size(), 1u);
    EXPECT_EQ(tracker.NextDue(), start + 600ms);  // the one played is no longer due
    tracker.DropAll();
    EXPECT_FALSE(tracker.Tracks(4));
    EXPECT_EQ(tracker.NextDue(), std::nullopt);
    EXPECT_EQ(tracker.Up(4, &profile), nullptr);
}

}  // namespace
