// The recorder's repeating timer on a thread: ticks one after another, stops that wait for a
// tick in progress, and stops and destruction from inside its own tick.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "Gate.h"
#include "WaitUntil.h"
#include "platform/desktop/ThreadRepeatingTimer.h"

namespace {

using namespace std::chrono_literals;
using test_support::WaitUntil;

constexpr auto kPeriod = 5ms;

TEST(ThreadTimer, StopFromItsOwnTickReturnsAtOnceAndAStartAfterItNeverOverlapsTicks) {
    std::atomic<int> ticks = 0;
    std::atomic<int> inTick = 0;
    std::atomic<int> mostAtOnce = 0;
    std::unique_ptr<Tambo::platform::RepeatingTimer> timer;
    timer = platform_desktop::ThreadTimerFactory()(kPeriod, [&] {
        mostAtOnce = std::max(mostAtOnce.load(), ++inTick);
        if (++ticks == 1) {
            timer->Stop();  // as the recorder's receiver does from its notification
        }
        --inTick;
    });
    timer->Start();
    ASSERT_TRUE(WaitUntil([&] { return ticks == 1 && !timer->Running(); }));
    timer->Start();  // while the stopped worker may still be finishing
    ASSERT_TRUE(WaitUntil([&] { return ticks >= 10; }));
    timer->Stop();
    const int afterStop = ticks;
    timer->Start();
    timer->Stop();
    timer->Stop();
    EXPECT_LE(ticks, afterStop + 1);
    EXPECT_EQ(mostAtOnce, 1);
}

TEST(ThreadTimer, EveryStopWaitsForTheTickInProgress) {
    std::atomic<int> order = 0;
    std::atomic<int> tickEnded = 0;
    test_support::Gate tickStarted;
    test_support::Gate releaseTick;
    auto timer = platform_desktop::ThreadTimerFactory()(kPeriod, [&] {
        if (tickEnded != 0) {
            return;
        }
        tickStarted.Open();
        releaseTick.Wait();
        tickEnded = ++order;
    });
    timer->Start();
    tickStarted.Wait();
    std::atomic<int> firstReturned = 0;
    std::atomic<int> secondReturned = 0;
    std::atomic<int> stopping = 0;
    std::jthread first([&] {
        ++stopping;
        timer->Stop();
        firstReturned = ++order;
    });
    std::jthread second([&] {
        ++stopping;
        timer->Stop();
        secondReturned = ++order;
    });
    ASSERT_TRUE(WaitUntil([&] { return stopping == 2; }));
    releaseTick.Open();
    first.join();
    second.join();
    EXPECT_GT(firstReturned, tickEnded);
    EXPECT_GT(secondReturned, tickEnded);
}

TEST(ThreadTimer, MayBeDestroyedFromItsOwnTick) {
    std::atomic<bool> destroying = false;
    std::atomic<bool> destroyed = false;
    std::unique_ptr<Tambo::platform::RepeatingTimer> timer;
    timer = platform_desktop::ThreadTimerFactory()(kPeriod, [&] {
        if (!destroying.exchange(true)) {
            timer.reset();
            destroyed = true;
        }
    });
    timer->Start();
    EXPECT_TRUE(WaitUntil([&] { return destroyed.load(); }));
}

}  // namespace
