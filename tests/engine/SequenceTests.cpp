// Playing sequences: order, pauses, independent detached plays and lifetime.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "EventText.h"
#include "WaitUntil.h"
#include "engine/MakeCommand.h"
#include "engine/Sequence.h"
#include "platform/fake/RecordingPlatform.h"

namespace {

using test_support::EventLines;
using ::testing::ElementsAre;

std::shared_ptr<Tambo::Sequence> SequenceOf(const std::shared_ptr<Tambo::CommandContext>& context,
                                            std::initializer_list<const char*> codes) {
    std::vector<Tambo::CommandPtr> commands;
    for (const char* code : codes) {
        commands.push_back(Tambo::MakeCommand(context, code));
    }
    return std::make_shared<Tambo::Sequence>(u"test", commands);
}

// Waits until the recording holds `count` events; plays run on their own threads.
bool WaitForEvents(const platform_fake::RecordingPlatform& platform, std::size_t count) {
    return test_support::WaitUntil([&] { return platform.Events().size() >= count; });
}

TEST(SequencePlay, PausesAfterEveryCommandIncludingTheLast) {
    platform_fake::RecordingPlatform platform;
    const auto context = platform.MakeContext();
    context->timings.actionsMs = 100;
    SequenceOf(context, {"KC 65", "SL 500", "KC 66"})->PlayNow();
    EXPECT_THAT(EventLines(platform),
                ElementsAre("send key vk=65 scan=30 flags=0", "pause 150 ms",
                            "send key vk=65 scan=30 flags=2", "pause 100 ms", "pause 500 ms",
                            "pause 100 ms", "send key vk=66 scan=48 flags=0", "pause 150 ms",
                            "send key vk=66 scan=48 flags=2", "pause 100 ms"));
}

TEST(SequencePlay, RunPlaysOnAnotherThreadAndKeepsTheSequenceAlive) {
    platform_fake::RecordingPlatform platform({1920, 1080, true});
    const auto context = platform.MakeContext();
    context->timings.pressReleaseMs = 30;
    std::weak_ptr<Tambo::Sequence> watcher;
    {
        auto sequence = SequenceOf(context, {"KC 65"});
        watcher = sequence;
        sequence->Run();
        sequence->Run();  // a second, overlapping play
    }
    // The caller dropped its reference at once; the plays still finish.
    ASSERT_TRUE(WaitForEvents(platform, 2 * 4));
    const auto lines = EventLines(platform);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "send key vk=65 scan=30 flags=0"), 2);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "send key vk=65 scan=30 flags=2"), 2);
    EXPECT_TRUE(test_support::WaitUntil([&] { return watcher.expired(); }))
        << "the finished plays released the sequence";
}

TEST(SequencePlay, ActionsPauseIsReadAtEachPause) {
    platform_fake::RecordingPlatform platform;
    const auto context = platform.MakeContext();
    // A setting changed while a sequence plays applies to its next pause.
    struct ChangingCommand : Tambo::ICommand {
        explicit ChangingCommand(std::shared_ptr<Tambo::CommandContext> c)
            : ICommand(std::move(c), u"XX") {}
        std::u16string GetDescription() const override { return {}; }
        void Execute() override { context_->timings.actionsMs = 7; }
        void Press() override {}
        void Release() override {}
    };
    Tambo::Sequence sequence(u"s", {std::make_shared<ChangingCommand>(context)});
    sequence.PlayNow();
    EXPECT_THAT(EventLines(platform), ElementsAre("pause 7 ms"));
}

TEST(SequenceCodes, JoinAndListTheCodes) {
    platform_fake::RecordingPlatform platform;
    const auto context = platform.MakeContext();
    EXPECT_EQ(SequenceOf(context, {"KC 65", "SL 500"})->GetCodes(), u"KC 65SL 500");
    EXPECT_THAT(SequenceOf(context, {"DU 162 77", "SC"})->GetCodeList(),
                ElementsAre("DU 162 77", "SC"));
    const Tambo::Sequence empty(u"", {});
    EXPECT_EQ(empty.GetCodes(), u"");
    EXPECT_TRUE(empty.GetCodeList().empty());
}

// The end of the program: StopPlays ends a play at its next command or pause.
TEST(SequencePlay, StoppingEndsAPlayInItsPauseAndNothingNewIsPressed) {
    platform_fake::RecordingPlatform platform({1920, 1080, /*waitPauses=*/true});
    const auto context = platform.MakeContext();
    const auto sequence = SequenceOf(context, {"DK 160", "SL 60000", "UK 160", "KC 65"});
    sequence->Run();
    ASSERT_TRUE(test_support::WaitUntil([&] {
        return std::ranges::count(EventLines(platform), std::string("pause 60000 ms")) == 1;
    }));
    context->StopPlays();
    ASSERT_TRUE(context->WaitForPlaysToEnd(std::chrono::seconds(20)));
    // The Shift that DK 160 pressed is still held: the play ended before UK 160.
    EXPECT_THAT(EventLines(platform),
                ElementsAre("send key vk=160 scan=42 flags=1", "pause 0 ms", "pause 60000 ms"));
    EXPECT_TRUE(context->HoldsInput());

    // Once stopped, a command presses nothing; releasing what is held still goes out.
    SequenceOf(context, {"KC 66"})->PlayNow();
    context->ReleaseHeldInput();
    EXPECT_EQ(EventLines(platform).back(), "send key vk=160 scan=42 flags=2");
    EXPECT_FALSE(context->HoldsInput());
}

TEST(SequencePlay, WaitingForPlaysCountsEveryRunningPlay) {
    platform_fake::RecordingPlatform platform({1920, 1080, /*waitPauses=*/true});
    const auto context = platform.MakeContext();
    const auto sequence = SequenceOf(context, {"SL 60000"});
    sequence->Run();
    sequence->Run();
    EXPECT_FALSE(context->WaitForPlaysToEnd(std::chrono::milliseconds(0)));
    context->StopPlays();
    EXPECT_TRUE(context->WaitForPlaysToEnd(std::chrono::seconds(20)));
}

// A change of profile: the plays running now end and what they hold is released, while the
// program goes on playing: a play started afterwards runs to its end, pauses included.
TEST(SequencePlay, EndingTheRunningPlaysReleasesTheirKeysAndLeavesLaterPlaysAlone) {
    platform_fake::RecordingPlatform platform({1920, 1080, /*waitPauses=*/true});
    const auto context = platform.MakeContext();
    context->timings.pressReleaseMs = 0;
    SequenceOf(context, {"DK 160", "SL 60000", "UK 160"})->Run();
    ASSERT_TRUE(test_support::WaitUntil([&] {
        return std::ranges::count(EventLines(platform), std::string("pause 60000 ms")) == 1;
    }));
    EXPECT_TRUE(context->EndRunningPlays(std::chrono::seconds(20)));
    EXPECT_TRUE(context->WaitForPlaysToEnd(std::chrono::milliseconds(0)));
    EXPECT_FALSE(context->HoldsInput());
    EXPECT_EQ(EventLines(platform).back(), "send key vk=160 scan=42 flags=2");

    SequenceOf(context, {"SL 30", "KC 66"})->Run();
    ASSERT_TRUE(context->WaitForPlaysToEnd(std::chrono::seconds(20)));
    EXPECT_THAT(EventLines(platform),
                ::testing::IsSupersetOf({"pause 30 ms", "send key vk=66 scan=48 flags=0"}));
    EXPECT_FALSE(context->PlaysStopped());
}

// After the program's stop nothing plays again, not even in a new round.
TEST(SequencePlay, EndingThePlaysAfterTheStopKeepsEveryPlayStopped) {
    platform_fake::RecordingPlatform platform({1920, 1080, /*waitPauses=*/true});
    const auto context = platform.MakeContext();
    context->StopPlays();
    context->EndRunningPlays(std::chrono::seconds(20));
    SequenceOf(context, {"KC 66"})->Run();
    ASSERT_TRUE(context->WaitForPlaysToEnd(std::chrono::seconds(20)));
    EXPECT_TRUE(platform.Events().empty());
}

}  // namespace
