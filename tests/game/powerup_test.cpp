/*
 * Follows a pickup from creation to its end in a harness runtime: where it is placed, how it fades
 * in, waits and fades out, and what a rocket hit, a pause, a collection or a stop does to that
 * course. Each test makes pickups on the fixture's layer, moves the clock on, then reads alpha,
 * the parent, the physics body or the recorded hits. Times given to until() are absolute, so the
 * steps of a test must come in rising order.
 */
#include "gameEntities/Powerup.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/support/HeardHits.h"
#include "gameEntities/Rocket.h"
#include "gameEntities/playWorld.h"
#include "harness/Harness.h"
#include "platform/core/Runtime.h"
#include "platform/display/Shapes.h"
#include "platform/physics/PhysicsWorld.h"

namespace game {
namespace {

using platform::Millis;

class PowerupTest : public ::testing::Test {
protected:
    harness::Harness h{{.resourceDirectory = VELLOMIRE_SOURCE_DIR}};
    platform::GroupPtr layer = platform::Group::create();
    // Built from h's event bus, so h has to be declared before it.
    testing::HeardHits hits{h.rt().events()};

    void SetUp() override {
        startPlayWorld(h.rt());
        h.rt().stage().insert(layer);
    }

    std::shared_ptr<Powerup> make(int id, double x = 240, double y = 160) {
        return Powerup::create(h.rt(), *layer, id, {x, y});
    }
    bool hasBody(const Powerup& pickup) {
        return static_cast<bool>(h.rt().physics().bodyOf(pickup));
    }
    // A pickup that has left play has another parent or none; the test's own pointer keeps it
    // readable afterwards.
    bool inPlay(const Powerup& pickup) const { return pickup.parent() == layer; }
    void until(Millis t) {
        h.rt().runUntil([&] { return h.rt().now() >= t; });
    }
};

TEST_F(PowerupTest, EachKindHasItsLookAndStaysWholeOnScreen) {
    struct Case {
        int id;
        double x, y;
        const char* look;
        double placedX, placedY;
    };
    // Positions are held to x 46..434 and y 46..274, so 470 becomes 434 and 319 becomes 274. The
    // last case lies exactly on two limits and stays put.
    const Case cases[] = {
        {2, 10, 10, "assets/effects/powerUpSlowMotion.png", 46, 46},
        {3, 470, 319, "assets/effects/powerUpMegaBlast.png", 434, 274},
        {4, 200, 150, "assets/effects/powerUpFireBlast.png", 200, 150},
        {1, 46, 274, "assets/effects/powerUpFireBlast.png", 46, 274},  // any other id
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        auto pickup = make(c.id, c.x, c.y);
        EXPECT_EQ(pickup->name, "powerup");
        EXPECT_EQ(pickup->id, std::to_string(c.id));
        EXPECT_DOUBLE_EQ(pickup->x, c.placedX);
        EXPECT_DOUBLE_EQ(pickup->y, c.placedY);
        EXPECT_TRUE(inPlay(*pickup));
        ASSERT_EQ(pickup->numChildren(), 1u);
        const auto* look = dynamic_cast<const platform::Image*>(pickup->childAt(0).get());
        ASSERT_TRUE(look);
        EXPECT_EQ(look->path, c.look);
        EXPECT_DOUBLE_EQ(pickup->width(), 46);
        EXPECT_DOUBLE_EQ(pickup->height(), 46);
    }
}

TEST_F(PowerupTest, FadesInWithoutABodyWaitsThreeSecondsAndFadesOut) {
    auto pickup = make(2);
    EXPECT_DOUBLE_EQ(pickup->alpha, 0);
    // The fade-in ends at 500 ms, the wait at 3500 and the fade-out at 3600; the checks stand on
    // either side of those times.
    until(400);
    EXPECT_GT(pickup->alpha, 0);
    EXPECT_FALSE(hasBody(*pickup));
    until(600);
    EXPECT_DOUBLE_EQ(pickup->alpha, 1);
    EXPECT_TRUE(hasBody(*pickup));
    until(3500);
    EXPECT_TRUE(inPlay(*pickup));
    EXPECT_DOUBLE_EQ(pickup->alpha, 1);
    // Nobody took it: gone 3600 ms after it appeared.
    until(3700);
    EXPECT_FALSE(inPlay(*pickup));
    h.ticks(1);
    EXPECT_FALSE(hasBody(*pickup));
}

TEST_F(PowerupTest, ARocketPassesThroughAPickupThatIsStillFadingIn) {
    const double x = Rocket::muzzleX(100);
    auto pickup = make(2, x, 240);
    // Straight up through the pickup, which it has left well behind after 500 ms.
    auto early = Rocket::create(h.rt(), *layer, 100, {});
    early->fire(x, 0);
    // By 700 ms the pickup has its body, so an empty hit list shows that the rocket went by before
    // then.
    until(700);
    EXPECT_TRUE(hits.empty());
    EXPECT_EQ(pickup->name, "powerup");
    EXPECT_FALSE(early->toDel);

    auto late = Rocket::create(h.rt(), *layer, 100, {});
    late->fire(x, 0);
    h.ticks(3);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].target, "powerup");
    EXPECT_EQ(hits[0].id, 2);
    EXPECT_EQ(hits[0].item, pickup);
    EXPECT_EQ(pickup->name, "");
    EXPECT_TRUE(late->toDel);
}

TEST_F(PowerupTest, APauseHoldsTheWaitWhereItWas) {
    struct Case {
        Millis pauseAt;
        Millis waitLeft;  // after the resume
    };
    // Paused during the fade-in, the whole wait is still to come.
    for (const Case c : {Case{1500, 2000}, Case{200, 3000}}) {
        SCOPED_TRACE(c.pauseAt);
        // Both cases share one runtime and the clock runs on, so times are counted from here.
        const Millis made = h.rt().now();
        auto pickup = make(3);
        until(made + c.pauseAt);
        pickup->pause();
        until(made + c.pauseAt + 10000);
        EXPECT_TRUE(inPlay(*pickup));
        pickup->resume();
        const Millis resumed = h.rt().now();
        // Paused at 1500, the wait has run 1000 of its 3000 ms and 2000 remain. The 200 ms margin
        // below leaves room for the 100 ms fade-out.
        until(resumed + c.waitLeft - 100);
        EXPECT_TRUE(inPlay(*pickup));
        EXPECT_DOUBLE_EQ(pickup->alpha, 1);
        until(resumed + c.waitLeft + 200);
        EXPECT_FALSE(inPlay(*pickup));
    }
}

TEST_F(PowerupTest, ACollectedPickupFadesOutAtOnceAndAStoppedOneStaysPut) {
    auto collected = make(4, 100, 100);
    auto stopped = make(4, 300, 100);
    until(1000);
    collected->performDisapear();
    stopped->deinit();
    h.ticks(1);
    EXPECT_LT(collected->alpha, 1);
    until(1150);
    EXPECT_FALSE(inPlay(*collected));

    // Far beyond the usual 3600 ms: deinit() has ended the timed course without taking the pickup
    // off the layer.
    until(10000);
    EXPECT_TRUE(inPlay(*stopped));
    EXPECT_DOUBLE_EQ(stopped->alpha, 1);
}

}  // namespace
}  // namespace game
