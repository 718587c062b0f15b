#include <gtest/gtest.h>

#include <vector>

#include "harness/Harness.h"
#include "platform/timer/TimerService.h"

using platform::Millis;
using platform::TimerEvent;

namespace {

struct TimerTest : ::testing::Test {
    harness::Harness h;
    platform::TimerService& timers = h.rt().timers();
    std::vector<Millis> fired;
    platform::TimerCallback record = [this](const TimerEvent& e) { fired.push_back(e.time); };
};

TEST_F(TimerTest, OneShotCountedAndRepeatingFireOnTheTickAtOrAfterTheirDueTime) {
    std::vector<int> counts;
    timers.performWithDelay(100, record);  // ticks at 100
    timers.performWithDelay(
        50, [&](const TimerEvent& e) { counts.push_back(e.count); }, 3);
    auto forever = timers.performWithDelay(500, record, 0);

    h.advance(2000);
    EXPECT_EQ(counts, (std::vector<int>{1, 2, 3}));
    // 100 lands on a tick exactly; the repeating one keeps its cadence without drift.
    EXPECT_EQ(fired, (std::vector<Millis>{100, 500, 1000, 1500, 2000}));
    EXPECT_TRUE(timers.isActive(forever));
    timers.cancel(forever);
    h.advance(1000);
    EXPECT_EQ(fired.size(), 5u);
}

TEST_F(TimerTest, PausedTimerResumesWithItsRemainingTime) {
    auto t = timers.performWithDelay(3000, record);
    h.advance(1000);
    EXPECT_EQ(timers.pause(t), Millis{2000});
    h.advance(5000);
    EXPECT_TRUE(fired.empty());
    EXPECT_EQ(timers.resume(t), Millis{2000});
    h.ticks(59);  // 7966 ms
    EXPECT_TRUE(fired.empty());
    h.ticks(1);
    EXPECT_EQ(fired, (std::vector<Millis>{8000}));
}

TEST_F(TimerTest, CancelFromInsideItsOwnCallbackIsFinal) {
    int calls = 0;
    platform::TimerHandle self;
    self = timers.performWithDelay(
        100,
        [&](const TimerEvent& e) {
            ++calls;
            EXPECT_EQ(e.source, self);
            EXPECT_TRUE(timers.cancel(e.source).has_value());
            EXPECT_FALSE(timers.resume(e.source).has_value());
        },
        0);
    h.advance(1000);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(timers.isActive(self));
    EXPECT_EQ(timers.activeCount(), 0u);
}

TEST_F(TimerTest, TimerMadeInsideACallbackFiresOnALaterTick) {
    // Made from a timer's callback, and from input handled earlier in the same tick.
    std::vector<long long> ticks;
    auto startZeroDelay = [&] {
        ticks.push_back(h.rt().tickCount());
        timers.performWithDelay(0, [&](const TimerEvent&) { ticks.push_back(h.rt().tickCount()); });
    };
    timers.performWithDelay(100, [&](const TimerEvent&) { startZeroDelay(); });
    h.advance(300);
    h.rt().post(startZeroDelay);
    h.ticks(2);
    ASSERT_EQ(ticks.size(), 4u);
    EXPECT_EQ(ticks[1], ticks[0] + 1);
    EXPECT_EQ(ticks[3], ticks[2] + 1);
}

TEST_F(TimerTest, DueTimersOfOneTickRunInDueTimeOrderAndSeeEachOthersCancels) {
    std::vector<int> order;
    platform::TimerHandle third;
    timers.performWithDelay(30, [&](const TimerEvent&) { order.push_back(2); });
    timers.performWithDelay(10, [&](const TimerEvent&) {
        order.push_back(1);
        timers.cancel(third);
    });
    third = timers.performWithDelay(20, [&](const TimerEvent&) { order.push_back(3); });
    h.ticks(1);  // all three are due at the first tick (33 ms)
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
}

TEST_F(TimerTest, ATimerPausedAndResumedByAnotherWaitsForALaterTick) {
    std::vector<long long> ticks;
    platform::TimerHandle b;
    timers.performWithDelay(1000, [&](const TimerEvent&) {
        timers.pause(b);
        timers.resume(b);
    });
    b = timers.performWithDelay(1000,
                                [&](const TimerEvent&) { ticks.push_back(h.rt().tickCount()); });
    h.ticks(31);
    EXPECT_EQ(ticks, (std::vector<long long>{31}));
}

TEST_F(TimerTest, APauseTakenAndUndoneBetweenTicksShiftsNothing) {
    // Due at tick 30 (1000 ms); paused from tick 30's input to tick 40's, it
    // fires at tick 40 as if those ten ticks had not been.
    std::vector<long long> ticks;
    auto t = timers.performWithDelay(
        1000, [&](const TimerEvent&) { ticks.push_back(h.rt().tickCount()); }, 2);
    h.ticks(29);
    h.rt().post([&] { timers.pause(t); });
    h.ticks(10);
    h.rt().post([&] { timers.resume(t); });
    h.ticks(1);
    EXPECT_EQ(ticks, (std::vector<long long>{40}));
    h.ticks(30);
    EXPECT_EQ(ticks, (std::vector<long long>{40, 70}));
}

TEST_F(TimerTest, UnknownHandlesAreIgnored) {
    EXPECT_FALSE(timers.cancel({}).has_value());
    EXPECT_FALSE(timers.pause({12345}).has_value());
    auto t = timers.performWithDelay(10, record);
    h.ticks(1);
    EXPECT_FALSE(timers.cancel(t).has_value());  // ended timers are gone
}

}  // namespace
