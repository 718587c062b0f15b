#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <utility>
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

// Many timers, counted and repeating, several falling due in the same tick and
// at the same millisecond: each tick must fire exactly the ones due, earliest
// due time first and the oldest first on a tie, as a plain scan would.
TEST_F(TimerTest, ACrowdOfTimersFiresInDueTimeThenCreationOrder) {
    struct Def {
        Millis delay;
        int iterations;
    };
    const std::vector<Def> defs = {{100, 3}, {100, 1}, {33, 0},  {250, 2}, {0, 1},   {100, 0},
                                   {67, 4},  {500, 1}, {34, 0},  {250, 1}, {1, 2},   {99, 3},
                                   {100, 2}, {66, 0},  {400, 1}, {33, 5},  {200, 0}, {16, 7}};
    std::vector<std::pair<long long, std::size_t>> fired;  // tick, index
    for (std::size_t i = 0; i < defs.size(); ++i) {
        timers.performWithDelay(
            defs[i].delay, [this, i, &fired](const TimerEvent&) {
                fired.emplace_back(h.rt().tickCount(), i);
            },
            defs[i].iterations);
    }
    h.ticks(40);

    // The same rule, worked out by scanning every timer at every tick.
    struct Model {
        Millis due;
        int left;  // 0: for ever
    };
    std::vector<Model> model;
    for (const Def& d : defs) model.push_back({d.delay, d.iterations});
    std::vector<std::pair<long long, std::size_t>> want;
    for (long long tick = 1; tick <= 40; ++tick) {
        const Millis now = platform::tickTime(tick);
        std::vector<std::pair<Millis, std::size_t>> due;
        for (std::size_t i = 0; i < model.size(); ++i) {
            if (model[i].left >= 0 && model[i].due <= now) due.emplace_back(model[i].due, i);
        }
        std::sort(due.begin(), due.end());
        for (const auto& [at, i] : due) {
            want.emplace_back(tick, i);
            model[i].due = at + defs[i].delay;
            if (model[i].left > 0 && --model[i].left == 0) model[i].left = -1;
        }
    }
    EXPECT_EQ(fired, want);
}

TEST_F(TimerTest, EqualDueTimesKeepCreationOrderThroughPausesAndRestarts) {
    std::vector<int> order;
    std::vector<platform::TimerHandle> handles;
    for (int i = 0; i < 4; ++i) {
        handles.push_back(timers.performWithDelay(300, [&order, i](const TimerEvent&) {
            order.push_back(i);
        }));
    }
    h.ticks(3);  // 100 ms: 200 left for each
    // Paused and resumed in reverse, between ticks: all still due at 300.
    for (int i = 3; i >= 0; --i) timers.pause(handles[static_cast<std::size_t>(i)]);
    for (int i = 3; i >= 0; --i) timers.resume(handles[static_cast<std::size_t>(i)]);
    h.ticks(6);
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3}));
}

TEST_F(TimerTest, TimersRestartedOverAndOverLeaveNothingBehind) {
    // A removal delay started again every tick, as a goblin struck over and over does.
    platform::TimerHandle pending;
    int fired_count = 0;
    for (int i = 0; i < 2000; ++i) {
        if (pending) timers.cancel(pending);
        pending = timers.performWithDelay(60'000, [&](const TimerEvent&) { ++fired_count; });
        h.ticks(1);
    }
    EXPECT_EQ(timers.activeCount(), 1u);
    h.advance(60'000);
    EXPECT_EQ(fired_count, 1);
    EXPECT_EQ(timers.activeCount(), 0u);
}

TEST_F(TimerTest, UnknownHandlesAreIgnored) {
    EXPECT_FALSE(timers.cancel({}).has_value());
    EXPECT_FALSE(timers.pause({12345}).has_value());
    auto t = timers.performWithDelay(10, record);
    h.ticks(1);
    EXPECT_FALSE(timers.cancel(t).has_value());  // ended timers are gone
}

}  // namespace
