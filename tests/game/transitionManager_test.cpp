/*
 * Checks the registry that pauses, resumes and cancels a group of tweens together. Each test adds
 * tweens to the registry, moves the harness clock and compares object positions, completions and
 * the registry's own counts. Pausing stops the live tweens and resuming starts them again with
 * their remaining time, so the tests follow that time closely. Entry ids start again at 1 after a
 * successful cancelAll, which is why some tests hold on to old entries.
 */
#include <gtest/gtest.h>

#include <memory>

#include "harness/Harness.h"
#include "libs/transitionManager.h"
#include "platform/display/Shapes.h"

using game::TransitionManager;
using game::TransitionParams;
using platform::Millis;
using platform::TweenDef;

namespace {

struct TransitionManagerTest : ::testing::Test {
    harness::Harness h;
    std::unique_ptr<TransitionManager> registry = TransitionManager::create(h.rt());
    std::shared_ptr<platform::Rect> box = platform::Rect::create({.width = 10, .height = 10});
    int completions = 0;

    // A tween of the box's x to 300 that counts its completions.
    std::shared_ptr<TransitionParams> slide(Millis time) {
        // Shared, so a test can keep the record and see the registry change its time.
        return std::make_shared<TransitionParams>(TransitionParams{
            .tween = {.time = time, .x = 300, .onComplete = [this](platform::DisplayObject&) {
                          ++completions;
                      }}});
    }
};

TEST_F(TransitionManagerTest, ResumingRestartsFromWhereTheObjectStoppedWithTheTimeLeft) {
    auto params = slide(3000);
    registry->add(box, params);
    EXPECT_TRUE(params->alreadyAddedTransitionCallback);

    h.advance(1000);
    ASSERT_TRUE(registry->pauseAll());
    EXPECT_EQ(registry->pausedSince(), 1000);
    const double stoppedAt = box->x;
    // The movement is linear: a third of 3000 ms covers a third of 300.
    EXPECT_NEAR(stoppedAt, 100, 1e-9);
    h.advance(4000);
    EXPECT_EQ(box->x, stoppedAt);
    ASSERT_TRUE(registry->resumeAll());
    // 3000 - 1000 = 2000 ms left; the 4000 ms spent paused do not count.
    EXPECT_EQ(params->tween.time, 2000);  // changed in the caller's own record
    EXPECT_EQ(registry->db().size(), 1u);
    h.ticks(1);
    EXPECT_GT(box->x, stoppedAt);
    // 200 units in 2000 ms is 0.1 per ms, so one frame moves the box a little over 3. A restart
    // from the beginning or a jump ahead would fall outside these limits.
    EXPECT_LT(box->x, stoppedAt + 5);

    // With the tick above this makes 500 ms of running, so the second pause falls at 1000 + 4000 +
    // 500 = 5500.
    h.advance(467);
    ASSERT_TRUE(registry->pauseAll());
    ASSERT_EQ(registry->pausedSince(), 5500);
    h.advance(10000);
    ASSERT_TRUE(registry->resumeAll());
    // The second pause takes its 500 ms from the 2000 already shortened, not from the first 3000.
    EXPECT_EQ(params->tween.time, 1500);

    h.advance(1400);
    EXPECT_EQ(completions, 0);
    EXPECT_LT(box->x, 300);
    h.advance(100);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(box->x, 300);
    EXPECT_EQ(registry->goingOn(), 0);
    EXPECT_TRUE(registry->db().empty());
}

TEST_F(TransitionManagerTest, PausingTwiceOrResumingUnpausedChangesNothing) {
    const auto entry = registry->add(box, slide(3000));
    // Kept to show that a refused resume leaves the same tween running.
    const auto running = entry->transition;
    EXPECT_FALSE(registry->resumeAll());
    EXPECT_EQ(entry->transition, running);
    EXPECT_EQ(h.rt().tweens().activeCount(), 1u);  // not started a second time

    h.advance(500);
    ASSERT_TRUE(registry->pauseAll());
    h.advance(500);
    EXPECT_FALSE(registry->pauseAll());
    EXPECT_TRUE(registry->paused());
    // The refused second pause must not move the start of the pause to 1000, or the time left
    // would come out wrong.
    EXPECT_EQ(registry->pausedSince(), 500);
    ASSERT_TRUE(registry->resumeAll());
    // 3000 - 500 = 2500, counted up to the first pause.
    EXPECT_EQ(registry->db().at(1)->params->tween.time, 2500);
}

TEST_F(TransitionManagerTest, CancelAllOnAPausedRegistryLeavesItUnpausedEmptyAndSilent) {
    auto other = platform::Rect::create({});
    registry->add(box, slide(600));
    registry->add(other, slide(900));
    h.advance(300);
    ASSERT_TRUE(registry->pauseAll());

    EXPECT_TRUE(registry->cancelAll());
    EXPECT_FALSE(registry->paused());
    EXPECT_EQ(registry->pausedSince(), 0);
    EXPECT_EQ(registry->goingOn(), 0);
    // The next id to be given out, back at its starting value.
    EXPECT_EQ(registry->transitionId(), 1);
    EXPECT_TRUE(registry->db().empty());
    EXPECT_FALSE(registry->resumeAll());
    h.advance(3000);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(h.rt().tweens().activeCount(), 0u);
}

TEST_F(TransitionManagerTest, CancelAllWithNoLiveEntryKeepsThePause) {
    registry->add(box, slide(100));
    h.advance(200);  // completed, so forgotten
    ASSERT_EQ(registry->goingOn(), 0);
    ASSERT_TRUE(registry->pauseAll());

    // With nothing to cancel it returns false and resets nothing: the pause, its time and the id
    // counter all stay.
    EXPECT_FALSE(registry->cancelAll());
    EXPECT_TRUE(registry->paused());
    EXPECT_EQ(registry->pausedSince(), 200);
    EXPECT_EQ(registry->transitionId(), 2);
}

TEST_F(TransitionManagerTest, ACompletionThatAddsATweenIsCountedBeforeItsOwnEntryGoes) {
    int countInsideCompletion = -1;
    std::function<void()> again;
    int flights = 0;
    again = [&] {
        // Each tween's completion starts the next one on the same box, so the chain goes on until
        // the registry is destroyed.
        registry->add(
            box,
            TweenDef{.time = 200, .x = box->x + 10, .onComplete = [&](platform::DisplayObject&) {
                         ++flights;
                         again();
                         // 2 are counted here: the finishing entry, which is still registered, and
                         // the one just added.
                         countInsideCompletion = registry->goingOn();
                     }});
    };
    again();
    h.advance(1000);
    // 1000 / 200 would give 5 flights; 4 leaves room for ends that fall on whole frames.
    EXPECT_GE(flights, 4);
    EXPECT_EQ(countInsideCompletion, 2);
    EXPECT_EQ(registry->goingOn(), 1);
    ASSERT_EQ(registry->db().size(), 1u);
    // Every flight took one id and the running tween has the next. After 4 flights the live entry
    // is 5 and the next id is 6.
    EXPECT_EQ(registry->db().begin()->first, flights + 1);
    EXPECT_EQ(registry->transitionId(), flights + 2);
}

TEST_F(TransitionManagerTest, ATweenAddedDuringAPauseRunsAtOnceAndIsStoppedByCancelAll) {
    auto later = platform::Rect::create({});
    registry->add(box, slide(600));
    ASSERT_TRUE(registry->pauseAll());
    registry->add(later, slide(600));
    h.advance(300);
    EXPECT_GT(later->x, 0);
    EXPECT_EQ(box->x, 0);

    // The resume restarts only what the pause stopped.
    ASSERT_TRUE(registry->resumeAll());
    // Still the full 600 although 300 ms have passed, because this tween was never stopped and so
    // its time was not rewritten.
    EXPECT_EQ(registry->db().at(2)->params->tween.time, 600);
    h.advance(400);
    // later has run 300 + 400 ms and is done, while box has had 400 of its 600.
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(later->x, 300);

    ASSERT_TRUE(registry->pauseAll());
    registry->add(later, slide(600));
    // Covers both kinds at once: box is stopped by the pause and later is running in spite of it.
    EXPECT_TRUE(registry->cancelAll());
    h.advance(1000);
    EXPECT_EQ(completions, 1);
}

TEST_F(TransitionManagerTest, AnEntryCancelledStopsAndOneRemovedRunsOnUncounted) {
    auto other = platform::Rect::create({});
    // Holds id 1, the same number that fresh gets further down.
    const auto stale = registry->add(box, slide(3000));
    ASSERT_TRUE(registry->cancelAll());
    auto cancelled = registry->add(box, slide(300));
    auto removed = registry->add(other, slide(300));
    cancelled->cancel();
    // Removing drops the entry but lets the tween play to its end, whereas cancelling stops it.
    removed->remove();
    EXPECT_EQ(registry->goingOn(), 0);
    EXPECT_TRUE(registry->db().empty());

    // Ids start again after a cancelAll: neither the removed tween's end nor an
    // entry forgotten long ago may take the new entry 1 with them.
    registry->add(box, slide(3000));
    ASSERT_TRUE(registry->cancelAll());
    const auto fresh = registry->add(box, slide(3000));
    ASSERT_EQ(registry->db().begin()->first, 1);
    // The numbers match but the entries differ, so cancelling by id alone would take fresh away.
    stale->cancel();
    h.advance(400);
    // The one completion comes from the removed tween; the cancelled one stays silent.
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(other->x, 300);
    EXPECT_EQ(registry->goingOn(), 1);
    EXPECT_EQ(registry->db().at(1), fresh);
}

TEST_F(TransitionManagerTest, AGoneRegistryLeavesNoTweenBehind) {
    auto entry = registry->add(box, slide(300));
    // Destroying the registry stops its live tweens without calling their completions.
    registry.reset();
    EXPECT_EQ(h.rt().tweens().activeCount(), 0u);
    h.advance(600);
    EXPECT_EQ(completions, 0);
    // The entry outlives the registry here, so it must not reach back into it.
    entry->cancel();  // harmless once the registry has gone
}

}  // namespace
