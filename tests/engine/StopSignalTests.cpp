#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <thread>

#include "engine/platform/StoppableThread.h"
#include "engine/platform/StopSignal.h"

namespace Tambo {
namespace {

using namespace std::chrono_literals;
using platform::StopSignal;

// Generous: only reached when a wake-up is lost.
constexpr auto kDeadline = 30s;

TEST(StopSignal, AWaitWithoutDeadlineWakesWhenAnotherThreadRequestsTheStop) {
    StopSignal stop;
    std::future<bool> waiter = std::async(std::launch::async, [&stop] {
        return stop.WaitUntil(std::chrono::steady_clock::time_point::max());
    });
    stop.Request();
    ASSERT_EQ(waiter.wait_for(kDeadline), std::future_status::ready);
    EXPECT_TRUE(waiter.get());
}

TEST(StopSignal, WaitsEndAtTheirDeadlineWithoutARequest) {
    StopSignal stop;
    const auto before = std::chrono::steady_clock::now();
    EXPECT_FALSE(stop.WaitFor(20ms));
    EXPECT_GE(std::chrono::steady_clock::now() - before, 20ms);
    EXPECT_FALSE(stop.WaitUntil(std::chrono::steady_clock::now() - 1s));
    EXPECT_FALSE(stop.Requested());
}

TEST(StopSignal, AnOverlongDurationDoesNotOverflowIntoAnEarlyReturn) {
    StopSignal stop;
    std::future<bool> waiter = std::async(std::launch::async, [&stop] {
        return stop.WaitFor(std::chrono::steady_clock::duration::max());
    });
    // The waiter must still be waiting after a moment (an overflowed deadline lies in the past).
    EXPECT_EQ(waiter.wait_for(100ms), std::future_status::timeout);
    stop.Request();
    ASSERT_EQ(waiter.wait_for(kDeadline), std::future_status::ready);
    EXPECT_TRUE(waiter.get());
}

TEST(StopSignal, CallbacksRunOnceOnRequestAndAtOnceWhenAlreadyRequested) {
    StopSignal stop;
    int early = 0;
    int late = 0;
    {
        StopSignal::Subscription subscription = stop.OnRequest([&early] { ++early; });
        stop.Request();
        stop.Request();
        EXPECT_TRUE(stop.Requested());
        StopSignal::Subscription after = stop.OnRequest([&late] { ++late; });
        EXPECT_EQ(late, 1);
    }
    EXPECT_EQ(early, 1);
    EXPECT_TRUE(stop.WaitFor(0s));
}

TEST(StopSignal, ADestroyedSubscriptionNoLongerRuns) {
    StopSignal stop;
    int calls = 0;
    {
        StopSignal::Subscription subscription = stop.OnRequest([&calls] { ++calls; });
    }
    StopSignal::Subscription kept = stop.OnRequest([&calls] { calls += 10; });
    stop.Request();
    EXPECT_EQ(calls, 10);
}

TEST(StoppableThread, DestructionStopsAndJoinsTheBody) {
    std::atomic<bool> sawStop{false};
    {
        StoppableThread thread([&sawStop](const StopSignal& stop) {
            while (!stop.WaitFor(1h)) {
            }
            sawStop = true;
        });
        EXPECT_TRUE(thread.Running());
    }
    EXPECT_TRUE(sawStop);
}

TEST(StoppableThread, RestartingGivesTheNewBodyAFreshSignal) {
    StoppableThread thread([](const StopSignal& stop) { stop.WaitFor(1h); });
    std::promise<bool> requestedAtStart;
    std::future<bool> seen = requestedAtStart.get_future();
    thread.Start([&requestedAtStart](const StopSignal& stop) {
        requestedAtStart.set_value(stop.Requested());
        stop.WaitFor(1h);
    });
    ASSERT_EQ(seen.wait_for(kDeadline), std::future_status::ready);
    EXPECT_FALSE(seen.get());
    thread.StopAndJoin();
    EXPECT_FALSE(thread.Running());
}

}  // namespace
}  // namespace Tambo
