/*
 * Checks how tweens move a display object's properties over time, and when their completion
 * callbacks run. Tests start tweens through the service, step the harness clock by hand and read
 * the object's fields between steps, so the expected values can be worked out exactly. Cancelling,
 * pausing and releasing the target are tried both between steps and from inside callbacks.
 */
#include <gtest/gtest.h>

#include "harness/Harness.h"
#include "platform/display/Shapes.h"
#include "platform/tween/TweenService.h"

using platform::Easing;
using platform::Rect;

namespace {

// The harness must stay the first member, because tweens and box are initialised from it.
struct TweenTest : ::testing::Test {
    harness::Harness h;
    platform::TweenService& tweens = h.rt().tweens();
    std::shared_ptr<Rect> box = h.rt().stage().insert(Rect::create({.width = 10, .height = 10}));
};

TEST_F(TweenTest, EasingsMoveFromTheStartToTheTargetOverTheTime) {
    struct Case {
        Easing easing;
        double atHalf;  // x after 500 of 1000 ms, from 0 to 100
    };
    for (const Case& c :
         {Case{Easing::Linear, 50}, Case{Easing::InQuad, 25}, Case{Easing::OutQuad, 75}}) {
        // A fresh harness for each easing starts its clock anew, apart from the fixture's.
        harness::Harness local;
        auto r = local.rt().stage().insert(Rect::create({}));
        bool done = false;
        local.rt().tweens().to(r, {.time = 1000,
                                   .transition = c.easing,
                                   .x = 100.0,
                                   .onComplete = [&](platform::DisplayObject&) { done = true; }});
        local.advance(500);
        EXPECT_NEAR(r->x, c.atHalf, 1e-9) << static_cast<int>(c.easing);
        EXPECT_FALSE(done);
        local.advance(500);
        // Exact on purpose: the last step must land on the target itself, with no rounding left
        // over.
        EXPECT_EQ(r->x, 100);
        EXPECT_TRUE(done);
    }
}

TEST_F(TweenTest, EveryPropertyMovesAndUntouchedOnesStay) {
    box->y = 7;
    tweens.to(
        box,
        {.time = 100, .x = 10.0, .alpha = 0.0, .rotation = 90.0, .xScale = 2.0, .yScale = -1.0});
    h.advance(100);
    EXPECT_EQ(box->x, 10);
    EXPECT_EQ(box->y, 7);
    EXPECT_EQ(box->alpha, 0);
    EXPECT_EQ(box->rotation, 90);
    EXPECT_EQ(box->xScale, 2);
    EXPECT_EQ(box->yScale, -1);
}

TEST_F(TweenTest, DelayedTweenStartsFromTheValuesItFindsWhenItBegins) {
    tweens.to(box, {.time = 100, .delay = 200, .x = 100.0});
    h.advance(100);
    box->x = 50;  // moved by someone else during the delay
    h.advance(100);
    EXPECT_EQ(box->x, 50);
    h.ticks(1);  // 233 ms: a third of the way
    // 33 of the 100 ms have run, giving 66.5. A start value taken when the tween was made, 0,
    // would give 33 instead.
    EXPECT_NEAR(box->x, 50 + 50 * 0.33, 1e-9);
}

TEST_F(TweenTest, CancelledTweensNeverCompleteEvenWhenCancelledInAnOnCompleteChain) {
    int completions = 0;
    platform::TweenHandle second;
    tweens.to(box, {.time = 100, .x = 10.0, .onComplete = [&](platform::DisplayObject&) {
                        ++completions;
                        second = tweens.to(
                            box, {.time = 100,
                                  .x = 20.0,
                                  .onComplete = [&](platform::DisplayObject&) { ++completions; }});
                        // The second tween is cancelled inside the callback that made it, so x
                        // stays at 10 and never heads for 20.
                        EXPECT_TRUE(tweens.cancel(second));
                    }});
    auto third = tweens.to(
        box,
        {.time = 300, .y = 30.0, .onComplete = [&](platform::DisplayObject&) { ++completions; }});
    h.advance(150);
    tweens.cancel(third);
    h.advance(1000);
    // Just the first tween counts: the second was cancelled at birth and the third halfway through
    // its 300 ms.
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(box->x, 10);
    EXPECT_LT(box->y, 30);
    EXPECT_EQ(tweens.activeCount(), 0u);
}

// Both tweens last 50 ms and so end on the same tick. The one made first completes first, and its
// cancel must still stop the other's callback. The handle is captured by reference because it is
// filled in afterwards.
TEST_F(TweenTest, OnCompleteCanCancelATweenThatWouldCompleteInTheSameTick) {
    bool laterCompleted = false;
    platform::TweenHandle later;
    tweens.to(box, {.time = 50, .x = 1.0, .onComplete = [&](platform::DisplayObject&) {
                        tweens.cancel(later);
                    }});
    later = tweens.to(box, {.time = 50, .y = 1.0, .onComplete = [&](platform::DisplayObject&) {
                                laterCompleted = true;
                            }});
    h.advance(100);
    EXPECT_FALSE(laterCompleted);
}

TEST_F(TweenTest, PauseHoldsProgressAndResumeContinues) {
    auto t = tweens.to(box, {.time = 1000, .x = 100.0});
    h.advance(500);
    tweens.pause(t);
    h.advance(2000);
    EXPECT_NEAR(box->x, 50, 1e-9);
    tweens.resume(t);
    h.advance(200);
    // 500 ms before the pause and 200 ms after it make 70 of 100; the 2000 ms between don't count.
    EXPECT_NEAR(box->x, 70, 1e-9);
}

TEST_F(TweenTest, ATweenOfAnObjectNobodyHoldsEndsQuietly) {
    bool done = false;
    {
        // This is the sole owner, and the object is not on the stage, so it dies with the block.
        // If the tween kept it alive, onComplete would run and set done.
        auto loose = Rect::create({});
        tweens.to(loose, {.time = 100, .x = 5.0, .onComplete = [&](platform::DisplayObject&) {
                              done = true;
                          }});
    }
    h.advance(200);
    EXPECT_FALSE(done);
    EXPECT_EQ(tweens.activeCount(), 0u);
}

}  // namespace
