/*
 * Runs the moving decorations that UiObjects makes, birds, the ready-go sign and drifting clouds,
 * against a simulated clock and checks where they stand at given times. Birds and the sign move by
 * tweens held in transitions(), which pause() and resume() stop and continue; the clouds move by
 * an enterFrame listener between start() and stop(). SetUp loads the resources before it builds
 * UiObjects. Tests advance the clock by milliseconds or by ticks, and timing checks allow for a
 * tween that ends on the first tick after its due time.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <optional>

#include "harness/Harness.h"
#include "libs/uiObjects.h"
#include "platform/display/Shapes.h"
#include "resourcesPreloader.h"

using game::BirdOptions;
using game::CloudLayer;
using game::UiObjects;
using platform::Millis;

namespace {

constexpr Millis kTick = 1000 / 30 + 1;  // the longest tick

struct UiObjectsTest : ::testing::Test {
    harness::Harness h{{.resourceDirectory = VELLOMIRE_SOURCE_DIR}};
    game::ResourcesPreloader preloader{h.rt()};
    std::unique_ptr<UiObjects> ui;
    platform::GroupPtr backdrop = platform::Group::create();

    void SetUp() override {
        ASSERT_TRUE(preloader.preload());
        ui = std::make_unique<UiObjects>(h.rt(), preloader);
    }
};

TEST_F(UiObjectsTest, ABirdFliesAtOnceFromItsStartToEndXOverAndOver) {
    auto bird = backdrop->insert(
        ui->newBird({.x = -50, .y = 100, .scale = 1.2, .endX = 570, .speedK = 0.1}));
    ASSERT_TRUE(bird);
    EXPECT_EQ(bird->sequence(), "bird");
    EXPECT_TRUE(bird->isPlaying());
    EXPECT_EQ(bird->xScale, 1.2);
    EXPECT_EQ(bird->yScale, 1.2);
    EXPECT_EQ(bird->x, -50);
    EXPECT_EQ(bird->y, 100);

    h.advance(1500);
    // At speedK 0.1 a flight takes 3000 ms, so 1500 ms cover half of the 620 units: -50 + 310 =
    // 260.
    EXPECT_NEAR(bird->x, 260, 1e-9);
    h.advance(1500);  // the first flight ends and the second begins where the first did
    EXPECT_EQ(bird->x, -50);
    h.advance(1500);
    EXPECT_NEAR(bird->x, 260, 1e-9);
    EXPECT_EQ(ui->transitions().goingOn(), 1);
}

TEST_F(UiObjectsTest, ABirdResumesWhereItStoodAndReachesEndXAfterTheRestOfItsFlight) {
    // The rest of the flight is 2000 ms, so one pause is shorter than it and two are longer than a
    // whole flight. A resume that counted the paused time as flown would show.
    for (const Millis pauseLength : {Millis{100}, Millis{7000}, Millis{120000}}) {
        SCOPED_TRACE(pauseLength);
        auto bird = backdrop->insert(ui->newBird({.x = -50, .y = 80, .endX = 550, .speedK = 0.1}));
        h.advance(1000);
        ui->pause();
        const double stoppedAt = bird->x;
        h.advance(pauseLength);
        EXPECT_EQ(bird->x, stoppedAt);
        ui->resume();
        const Millis resumedAt = h.rt().now();

        // The flight ends on the tick where the bird is put back at its start.
        double last = bird->x;
        Millis endedAt = 0;
        // The 5000 ms limit ends the loop if the bird does not move on; endedAt then stays 0 and
        // the checks below fail.
        while (endedAt == 0 && h.rt().now() < resumedAt + 5000) {
            h.ticks(1);
            if (bird->x < last) {
                endedAt = h.rt().now();
            } else {
                EXPECT_GT(bird->x, stoppedAt);
                last = bird->x;
            }
        }
        EXPECT_GE(endedAt, resumedAt + 2000);
        EXPECT_LT(endedAt, resumedAt + 2000 + kTick);
        // A flight covers 600 units in 3000 ms, so the longest tick moves the bird 6.8 units.
        EXPECT_GT(last, 550 - 10);  // a tick away from endX at most
        EXPECT_EQ(bird->x, -50);
        ui->transitions().cancelAll();
        bird->removeSelf();
    }
}

TEST_F(UiObjectsTest, ABirdTakenOffTheDisplayStopsAtTheEndOfItsFlightAndGoes) {
    // A weak pointer lets the test see the sprite go without keeping it alive; the block below
    // drops the test's own strong one.
    std::weak_ptr<platform::AnimatedSprite> gone;
    {
        auto bird = backdrop->insert(ui->newBird({.x = 0, .endX = 100, .speedK = 0.05}));
        gone = bird;
        h.advance(500);
        bird->removeSelf();
    }
    EXPECT_FALSE(gone.expired());  // its flight still carries it
    h.advance(1100);
    EXPECT_EQ(ui->transitions().goingOn(), 0);
    EXPECT_TRUE(gone.expired());
}

TEST_F(UiObjectsTest, TheReadyGoSignEnds2500msPlusThePausedTimeAfterItStarts) {
    struct Case {
        std::optional<Millis> pauseAt;  // ms after the start
        Millis pauseLength;
    };
    // A pause while "ready" rises, while it fades, and while "go" rises.
    for (const Case c :
         {Case{std::nullopt, 0}, Case{300, 4000}, Case{1000, 1500}, Case{1600, 30000}}) {
        SCOPED_TRACE(c.pauseAt.value_or(-1));
        int done = 0;
        Millis doneAt = 0;
        const Millis startedAt = h.rt().now();
        auto sign = ui->newReadyGo([&] {
            ++done;
            doneAt = h.rt().now();
        });
        backdrop->insert(sign);
        ASSERT_EQ(sign->numChildren(), 1u);
        auto ready = std::dynamic_pointer_cast<platform::Image>(sign->childAt(0));
        ASSERT_TRUE(ready);
        EXPECT_EQ(ready->path, "assets/environments/ingame/ready.png");
        EXPECT_EQ(ready->width(), 120);
        EXPECT_EQ(ready->height(), 38);
        EXPECT_EQ(ready->x, 240);
        EXPECT_NEAR(ready->y, 320 / 1.8, 1e-9);

        Millis paused = 0;
        if (c.pauseAt) {
            h.advance(*c.pauseAt);
            ui->pause();
            const Millis pausedAt = h.rt().now();
            h.advance(c.pauseLength);
            paused = h.rt().now() - pausedAt;
            ui->resume();
        }
        // Leads to 900 ms of running time: after a pause of 4000 ms at 300, the clock stands at
        // 4300 and 600 ms are left to go.
        h.advance(900 + paused - (h.rt().now() - startedAt));
        EXPECT_NEAR(ready->y, 320 / 1.8 - 38 / 1.5, 1e-9);  // risen, now fading
        EXPECT_LT(ready->alpha, 1);

        h.rt().runUntil([&] { return done > 0; });
        EXPECT_EQ(done, 1);
        // Each of the four tweens ends on the first tick at or after its time.
        EXPECT_GE(doneAt - startedAt, 2500 + paused);
        // A late end pushes back the start of the next tween, so four in a row can add up to 4 *
        // 34 = 136 ms.
        EXPECT_LT(doneAt - startedAt, 2500 + paused + 4 * kTick);
        // The sign clears away its images but leaves the empty group to its owner, who removes it
        // below.
        EXPECT_EQ(sign->numChildren(), 0u);
        EXPECT_EQ(ui->transitions().goingOn(), 0);
        sign->removeSelf();
    }
}

TEST_F(UiObjectsTest, TheGoImageFollowsTheReadyImageAtTheSamePlace) {
    auto sign = ui->newReadyGo({});
    h.advance(1300);
    ASSERT_EQ(sign->numChildren(), 1u);
    auto go = std::dynamic_pointer_cast<platform::Image>(sign->childAt(0));
    ASSERT_TRUE(go);
    EXPECT_EQ(go->path, "assets/environments/ingame/go.png");
    EXPECT_EQ(go->width(), 60);
    EXPECT_EQ(go->height(), 36);
    EXPECT_EQ(go->x, 240);
    EXPECT_GT(go->y, 320 / 1.8 - 36 / 1.5);
    EXPECT_LT(go->y, 320 / 1.8);
}

TEST_F(UiObjectsTest, CloudsCoverTheStripEdgeToEdgeWhateverTheSpeed) {
    // A wrap comes after 570 units: 1140 ticks at 0.5 and 190 at 3.0, but no whole number at 0.7,
    // where a reset to a fixed place would open a gap.
    for (const double speed : {0.5, 0.7, 3.0}) {
        SCOPED_TRACE(speed);
        auto clouds = ui->newClouds({.speed = speed});
        const auto& copies = clouds->copies();
        for (std::size_t i = 0; i < copies.size(); ++i) {
            EXPECT_EQ(copies[i]->path, "assets/environments/main screen selection/clouds.png");
            EXPECT_EQ(copies[i]->width(), 570);
            EXPECT_EQ(copies[i]->height(), 380);
            // Placed by the top-left corner.
            EXPECT_EQ(copies[i]->contentBounds().xMin, -570.0 + 570.0 * static_cast<double>(i));
            EXPECT_EQ(copies[i]->contentBounds().yMin, 0);
        }
        clouds->start();
        int wraps = 0;
        double previousLeft = -570;
        for (int tick = 0; tick < 2500; ++tick) {
            h.ticks(1);
            std::array<double, 3> xs{};
            for (std::size_t i = 0; i < xs.size(); ++i) xs[i] = copies[i]->x;
            // The copies change places as they wrap, so their order in copies() soon differs from
            // left to right.
            std::sort(xs.begin(), xs.end());
            ASSERT_NEAR(xs[1] - xs[0], 570, 1e-6) << "tick " << tick;
            ASSERT_NEAR(xs[2] - xs[1], 570, 1e-6) << "tick " << tick;
            // The strip [left, left + 1710) always holds -570..570 and so the screen.
            ASSERT_LE(xs[0], -570);
            ASSERT_GT(xs[0], -1140);
            // The leftmost x falls from tick to tick, so a rise means that a copy went to the
            // right end.
            if (xs[0] > previousLeft) ++wraps;
            previousLeft = xs[0];
        }
        EXPECT_GE(wraps, 1);
    }
}

TEST_F(UiObjectsTest, CloudsMoveOnlyBetweenStartAndStopAndLeaveNoListener) {
    auto& events = h.rt().events();
    const std::size_t before = events.listenerCount("enterFrame");
    auto clouds = ui->newClouds({.speed = 0.5});
    h.ticks(10);
    EXPECT_EQ(clouds->copies()[1]->x, 0);  // made stopped
    EXPECT_EQ(events.listenerCount("enterFrame"), before);

    clouds->start();
    clouds->start();
    h.ticks(10);
    // Ten ticks at 0.5 make -5. A second listener from the repeated start() would make it -10.
    EXPECT_EQ(clouds->copies()[1]->x, -5);
    clouds->stop();
    EXPECT_EQ(events.listenerCount("enterFrame"), before);
    h.ticks(10);
    EXPECT_EQ(clouds->copies()[1]->x, -5);

    clouds->start();
    EXPECT_EQ(events.listenerCount("enterFrame"), before + 1);
    clouds.reset();
    EXPECT_EQ(events.listenerCount("enterFrame"), before);
    // Ticks on after the clouds were destroyed while running: a listener left behind would act on
    // a dead object.
    h.ticks(2);
}

TEST_F(UiObjectsTest, PauseAndResumeHoldTheDecorationsTweens) {
    auto bird = backdrop->insert(ui->newBird({.x = 0, .endX = 300, .speedK = 0.1}));
    h.advance(500);
    ui->pause();
    EXPECT_TRUE(ui->transitions().paused());
    const double x = bird->x;
    h.advance(1000);
    EXPECT_EQ(bird->x, x);
    ui->resume();
    EXPECT_FALSE(ui->transitions().paused());
    h.advance(500);
    // The 1000 running ms count and the paused ones do not: a third of 3000 ms gives a third of
    // the 300 units.
    EXPECT_NEAR(bird->x, 100, 1e-9);
}

}  // namespace
