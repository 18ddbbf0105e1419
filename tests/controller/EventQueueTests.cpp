// The event queue between the polling thread and its consumers: events belong to the consumer
// that holds the queue, so none is lost, stolen or taken twice, whatever the timing.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/EventQueue.h"

namespace {

using Consumer = Tambo::EventQueue::Consumer;
using Tambo::ControllerEvent;

// Two consumers take events while the queue is handed from one to the other over and over, in
// the middle of the producer's appends: every event is taken once, and each consumer sees its
// share in the order it was appended. Each round ends with the other consumer holding the queue
// and taking what is left, so both take part.
TEST(EventQueue, TwoConsumersTakingTurnsTakeEveryEventExactlyOnceInOrder) {
    constexpr std::uint32_t kRounds = 40;
    constexpr std::uint32_t kEventsPerRound = 500;
    Tambo::EventQueue queue;
    Tambo::platform::StopSignal stop;
    std::mutex takenMutex;
    std::vector<std::uint32_t> takenBy[2];

    auto consume = [&](Consumer consumer, std::vector<std::uint32_t>& taken) {
        while (!stop.Requested()) {
            const std::vector<ControllerEvent> events = queue.WaitAndTake(consumer, stop);
            std::lock_guard lock(takenMutex);
            for (const ControllerEvent& event : events) {
                taken.push_back(event.code);
            }
        }
    };
    std::thread dispatcher(consume, Consumer::kDispatcher, std::ref(takenBy[0]));
    std::thread capture(consume, Consumer::kCapture, std::ref(takenBy[1]));
    std::uint32_t code = 0;
    for (std::uint32_t round = 0; round < kRounds; ++round) {
        const Consumer first = round % 2 == 0 ? Consumer::kDispatcher : Consumer::kCapture;
        const Consumer second = round % 2 == 0 ? Consumer::kCapture : Consumer::kDispatcher;
        queue.HandTo(first);
        for (std::uint32_t i = 0; i < kEventsPerRound; i += 2, code += 2) {
            if (i == kEventsPerRound / 2) {
                queue.HandTo(second);
            }
            queue.Append({{ControllerEvent::kDown, code}, {ControllerEvent::kUp, code + 1}});
        }
        ASSERT_TRUE(
            queue.WaitUntilDrained(std::chrono::steady_clock::now() + std::chrono::seconds(60)));
    }
    stop.Request();
    dispatcher.join();
    capture.join();

    std::vector<std::uint32_t> all;
    for (const auto& taken : takenBy) {
        EXPECT_TRUE(std::is_sorted(taken.begin(), taken.end()));
        EXPECT_FALSE(taken.empty());
        all.insert(all.end(), taken.begin(), taken.end());
    }
    std::sort(all.begin(), all.end());
    ASSERT_EQ(all.size(), code);
    for (std::uint32_t expected = 0; expected < code; ++expected) {
        ASSERT_EQ(all[expected], expected);
    }
}

// What arrived while one consumer held the queue and was not taken is the next holder's.
TEST(EventQueue, EventsLeftByOneHolderAreTheNextHolders) {
    Tambo::EventQueue queue;
    const Tambo::platform::StopSignal neverStopped;
    queue.HandTo(Consumer::kCapture);
    queue.Append({{ControllerEvent::kDown, 7}});
    const auto soon = [] {
        return std::chrono::steady_clock::now() + std::chrono::milliseconds(1);
    };
    EXPECT_TRUE(queue.WaitAndTake(Consumer::kDispatcher, neverStopped, soon()).empty());
    queue.HandTo(Consumer::kDispatcher);
    EXPECT_THAT(queue.WaitAndTake(Consumer::kDispatcher, neverStopped, soon()),
                ::testing::ElementsAre(ControllerEvent{ControllerEvent::kDown, 7}));
}

TEST(EventQueue, AStopEndsAWaitWithNothingTaken) {
    Tambo::EventQueue queue;
    Tambo::platform::StopSignal stop;
    std::thread stopper([&stop] { stop.Request(); });
    EXPECT_TRUE(queue.WaitAndTake(Consumer::kDispatcher, stop).empty());
    stopper.join();
}

}  // namespace
