/*
 * Checks that a Scope looks after what is made through it: closing or destroying it ends that
 * work, pausing holds its timers and tweens, and work started directly on the runtime goes on. The
 * last test turns to Freeze, which picks tweens by where their target sits in the display tree,
 * not by who started them. Besides watching for callbacks, the tests read the runtime's own
 * counts, which show that closed work is released and not merely silent.
 */
#include "platform/core/Scope.h"

#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "harness/Harness.h"
#include "platform/core/Freeze.h"
#include "platform/display/Shapes.h"

namespace {

using platform::Scope;

TEST(Scope, ClosingReleasesEverythingMadeThroughItAndLeavesTheRestAlone) {
    harness::Harness h;
    auto& rt = h.rt();
    std::vector<const char*> ran;
    auto box = platform::Rect::create({.width = 10, .height = 10});
    auto scope = std::make_unique<Scope>(rt);

    scope->after(100, [&] { ran.push_back("after"); });
    scope->every(100, [&] { ran.push_back("every"); });
    scope->tween(box,
                 {.time = 1000, .x = 100, .onComplete = [&](auto&) { ran.push_back("tween"); }});
    auto listener = platform::makeListener([&](const platform::Event&) {
        ran.push_back("listener");
        return false;
    });
    scope->listen("enterFrame", listener);
    scope->listen("enterFrame", listener);  // a second installation is one
    EXPECT_EQ(scope->listenerCount(), 1u);
    // Outside the scope: goes on after it closes.
    int outside = 0;
    rt.timers().performWithDelay(500, [&](const auto&) { ++outside; });

    // One tick is 33 ms, short of the 100 ms timers and the 1000 ms tween, so the listener alone
    // has run and the rest is still pending when the scope closes.
    h.ticks(1);
    EXPECT_EQ(ran, std::vector<const char*>{"listener"});
    scope->close();
    EXPECT_FALSE(scope->isOpen());
    // The one left is the 500 ms timer made directly on rt.
    EXPECT_EQ(rt.timers().activeCount(), 1u);
    EXPECT_EQ(rt.tweens().activeCount(), 0u);
    EXPECT_EQ(rt.events().listenerCount("enterFrame"), 0u);
    // Emptied here, so that anything found later must have run after the close.
    ran.clear();
    h.advance(2000);
    EXPECT_TRUE(ran.empty());
    EXPECT_EQ(outside, 1);

    // A closed scope arms nothing.
    EXPECT_FALSE(scope->after(10, [&] { ran.push_back("late"); }));
    // The same listener was accepted while the scope was open; now it must not be installed.
    scope->listen("enterFrame", listener);
    h.advance(100);
    EXPECT_TRUE(ran.empty());
    scope->close();  // twice is harmless
}

TEST(Scope, AGuardedCallbackOutlivingItsScopeDoesNothing) {
    harness::Harness h;
    int calls = 0;
    auto scope = std::make_unique<Scope>(h.rt());
    auto bump = scope->guard([&] { ++calls; });
    auto twice = scope->guard([](int n) { return 2 * n; });
    bump();
    EXPECT_EQ(twice(4), 8);
    scope.reset();  // closed by going
    bump();
    EXPECT_EQ(calls, 1);
    // A guarded callback with a result still has to return something once its scope is gone: 0
    // here, where the open scope gave 8.
    EXPECT_EQ(twice(4), 0);
}

TEST(Scope, ArmingASlotCancelsTheTimerItStillHeld) {
    harness::Harness h;
    Scope scope(h.rt());
    int first = 0, second = 0;
    platform::TimerHandle slot;
    scope.every(slot, 100, [&] { ++first; });
    // Using the slot again drops the first timer before it has fired once, so over 1000 ms the
    // first count stays 0 and the second reaches 1000 / 100 = 10.
    scope.every(slot, 100, [&] { ++second; });
    h.advance(1000);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 10);
    EXPECT_EQ(h.rt().timers().activeCount(), 1u);
    // Takes the slot by reference and empties it as well as stopping the timer, so the handle
    // tests false afterwards.
    scope.cancel(slot);
    EXPECT_FALSE(slot);
    EXPECT_EQ(h.rt().timers().activeCount(), 0u);
}

}  // namespace

namespace {

// A pause holds what the scope runs with the time it had left, leaves alone
// what someone else paused, and a freeze does the same for what moves under a group.
TEST(ScopePause, HoldsItsTimersAndTweensAndGivesBackExactlyThose) {
    harness::Harness h;
    auto& rt = h.rt();
    Scope scope(rt);
    auto box = platform::Rect::create({.width = 10, .height = 10});
    int fired = 0;
    const auto mine = scope.after(1000, [&] { ++fired; });
    const auto heldElsewhere = scope.after(500, [&] { ++fired; });
    scope.tween(box, {.time = 1000, .x = 100});
    // Ticks fall at 466 and 500 ms, so asking for 466 stops on the last one before the timer is
    // due.
    h.advance(500 - 34);  // just before the 500 ms timer
    // Paused through the runtime and not through the scope, so resume() must later leave it
    // paused.
    rt.timers().pause(heldElsewhere);
    const double xAtPause = box->x;

    scope.pause();
    EXPECT_TRUE(scope.isPaused());
    h.advance(5000);
    EXPECT_EQ(fired, 0);
    EXPECT_EQ(box->x, xAtPause);
    scope.resume();
    EXPECT_TRUE(rt.timers().isPaused(heldElsewhere));
    EXPECT_FALSE(rt.timers().isPaused(mine));
    // At the pause, 466 ms of the 1000 had gone, so the timer and the tween each have 534 left and
    // finish within this second. A count of 2 would mean the other timer had been woken too.
    h.advance(1000);
    EXPECT_EQ(fired, 1);
    EXPECT_DOUBLE_EQ(box->x, 100);
    // Closing also ends a timer that is paused, whoever paused it.
    scope.close();
    EXPECT_FALSE(rt.timers().isActive(heldElsewhere));
}

TEST(ScopePause, AFreezeStopsTheTweensAndAnimationsUnderItsGroupOnly) {
    harness::Harness h;
    auto& rt = h.rt();
    auto root = platform::Group::create();
    auto inner = root->insert(platform::Group::create());
    auto under = inner->insert(platform::Rect::create({.width = 10, .height = 10}));
    auto outside = platform::Rect::create({.width = 10, .height = 10});
    rt.tweens().to(under, {.time = 1000, .x = 100});
    rt.tweens().to(outside, {.time = 1000, .x = 100});
    h.advance(500);
    const double xAtFreeze = under->x;
    // The one tween counted is that of the object two levels down, reached through the inner
    // group; the other object has no place under root.
    platform::Freeze freeze(rt, *root);
    EXPECT_EQ(freeze.tweenCount(), 1u);
    h.advance(2000);
    EXPECT_EQ(under->x, xAtFreeze);
    EXPECT_DOUBLE_EQ(outside->x, 100);
    freeze.thaw();
    // About 500 ms of the tween were left at the freeze, so 600 more complete it; the 2000 spent
    // frozen don't count.
    h.advance(600);
    EXPECT_DOUBLE_EQ(under->x, 100);
}

}  // namespace
