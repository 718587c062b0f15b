/*
 * Flies rockets through a running play world, one tick at a time, and checks where they start, how
 * they look and move, what they hit and when they are marked for removal. The fixture starts the
 * world before a test places its targets and shoots; the ticks then move the bodies and deliver
 * the contacts. Results come back by three ways: the rocket's own fields, the state left on the
 * targets, and the list of hit events gathered from the runtime. Targets with the goblin reaction
 * also handle the contact themselves, so some outcomes depend on both handlers having run.
 */
#include "gameEntities/Rocket.h"

#include <cmath>
#include <memory>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/support/HeardHits.h"
#include "gameEntities/playWorld.h"
#include "harness/Harness.h"
#include "platform/core/Runtime.h"
#include "platform/display/Shapes.h"
#include "platform/physics/PhysicsWorld.h"

namespace game {
namespace {

constexpr double W = 480, H = 320;
// 480 / 2.2 is about 218.2 and 480 / 1.8 about 266.7. The height, 320 - 320 / 6, is also about
// 266.7, so the right muzzle has nearly equal x and y.
constexpr double kLeftMuzzle = W / 2.2, kRightMuzzle = W / 1.8, kMuzzleY = H - H / 6;

// Something a rocket meets: a sensor box (the hull a solid one) with an identity.
// As a goblin it takes the rocket's power as goblins do; otherwise it only stands.
struct Target : Entity {
    enum class Reaction { None, Goblin };

    Target(platform::Runtime& runtime, std::string identity, Reaction how)
        : Entity(runtime), reaction(how) {
        // The name is what decides how a rocket treats the target, and onScreen must be true or
        // onCollision would ignore every contact.
        name = std::move(identity);
        onScreen = true;
    }
    // Called by place() after the body is added, and for goblins only; other targets do not listen
    // at all.
    void hear() { listenForCollisions(); }

    void onCollision(Entity& other) override {
        // An attacking goblin ignores the rocket entirely: no life lost, no mark and no killedBy.
        if (reaction != Reaction::Goblin || other.name != "rocket" || !onScreen || attacking)
            return;
        // A goblin starts with life 1, so power 1 brings it to 0 and marks it, while a cursed 0.5
        // leaves it alive. Once marked it loses no more, which keeps life at 0 when another rocket
        // touches it.
        if (!toDel) {
            life -= other.power;
            if (life <= 0) toDel = true;
        }
        // Outside the block above, so a goblin that was already marked still records the fire
        // blast.
        if (other.isFireBlast) killedBy = "fireBlast";
    }

    Reaction reaction;
};

class RocketTest : public ::testing::Test {
protected:
    // Declared first because hits is built from its event dispatcher; members are destroyed in
    // reverse, so the listener goes before the harness.
    harness::Harness h{{.resourceDirectory = VELLOMIRE_SOURCE_DIR}};
    platform::GroupPtr layer = platform::Group::create();
    testing::HeardHits hits{h.rt().events()};

    void SetUp() override {
        startPlayWorld(h.rt());
        h.rt().stage().insert(layer);
    }

    // Builds a target with a body at the given centre. The name also picks the physics: "enemy"
    // gets a dynamic body and the rest static ones, and only "boss" is solid instead of a sensor.
    std::shared_ptr<Target> place(std::string name, double x, double y,
                                  Target::Reaction how = Target::Reaction::None, double width = 20,
                                  double height = 20) {
        auto target = std::make_shared<Target>(h.rt(), name, how);
        target->x = x;
        target->y = y;
        layer->insert(target);
        const bool goblin = name == "enemy";
        h.rt().physics().addBody(
            target, {.type = goblin ? platform::BodyType::Dynamic : platform::BodyType::Static,
                     .shape = platform::ShapeKind::Box,
                     .width = width,
                     .height = height,
                     .isSensor = name != "boss"});
        if (how == Target::Reaction::Goblin) target->hear();
        return target;
    }

    // The touch point x serves twice: it picks the muzzle at creation and then aims the shot. Each
    // call adds another rocket to the layer.
    std::shared_ptr<Rocket> shoot(double x, double y, HeroFlags hero = {}) {
        auto rocket = Rocket::create(h.rt(), *layer, x, hero);
        rocket->fire(x, y);
        return rocket;
    }

    // The names as the events reported them, in order of arrival. Asking the entities instead
    // would fail for a pickup, whose name is emptied when it is struck.
    std::vector<std::string> targets() const {
        std::vector<std::string> names;
        for (const HitEvent& hit : hits) names.push_back(hit.target);
        return names;
    }
};

TEST_F(RocketTest, TheTouchedHalfChoosesTheMuzzle) {
    struct Case {
        double touchX, muzzleX;
    };
    // The middle of the 480 wide screen, 240, still belongs to the left half; 241 is the first
    // whole number that goes right.
    for (const Case& c : {Case{0, kLeftMuzzle}, Case{240, kLeftMuzzle}, Case{241, kRightMuzzle},
                          Case{480, kRightMuzzle}}) {
        SCOPED_TRACE(c.touchX);
        auto rocket = Rocket::create(h.rt(), *layer, c.touchX, {});
        EXPECT_DOUBLE_EQ(rocket->x, c.muzzleX);
        EXPECT_DOUBLE_EQ(rocket->y, kMuzzleY);
        EXPECT_EQ(rocket->parent(), layer);
    }
    EXPECT_NEAR(kLeftMuzzle, 218.2, 0.05);
    EXPECT_NEAR(kRightMuzzle, 266.7, 0.05);
}

TEST_F(RocketTest, AnUnfiredRocketStaysAtItsMuzzleAndReactsToNothing) {
    auto rocket = Rocket::create(h.rt(), *layer, 100, {});
    // Placed exactly on the rocket, so only its unfired state can explain the absence of a hit.
    auto pickup = place("powerup", rocket->x, rocket->y);
    pickup->id = "2";
    h.ticks(10);
    EXPECT_DOUBLE_EQ(rocket->x, kLeftMuzzle);
    EXPECT_DOUBLE_EQ(rocket->y, kMuzzleY);
    EXPECT_TRUE(hits.empty());
    EXPECT_EQ(pickup->name, "powerup");
    EXPECT_FALSE(rocket->toDel);
}

TEST_F(RocketTest, TheHeroStateSetsLookPowerAndSpeed) {
    struct State {
        const char* image;
        double scale, power;
        bool isFireBlast;
        double speed;
    };
    const State classic{"assets/effects/classicShooting.png", 1, 1, false, 3};
    const State cursed{"assets/punishment/punishmentShooting.png", 0.5, 0.5, false, 2};
    const State fireBlast{"assets/effects/fireBlastShooting.png", 1, 1, true, 3};
    struct Case {
        const char* label;
        HeroFlags hero;
        State state;
    };
    const Case cases[] = {
        {"classic", {}, classic},
        {"cursed", {.isPunished = true}, cursed},
        {"fire blast", {.hasFireBlast = true}, fireBlast},
        {"fire blast wins over the curse", {.hasFireBlast = true, .isPunished = true}, fireBlast},
    };
    // The circle's full radius whatever the drawing scale.
    const double mass = std::numbers::pi * std::pow(16.0 / 30, 2) * 0.6;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // The touch has the muzzle's x, so the horizontal part is 0 and the whole speed goes into
        // b, negative because y grows downwards.
        auto rocket = shoot(kLeftMuzzle, 0, c.hero);  // straight up
        // Fatal on failure, since the next line takes child 0.
        ASSERT_EQ(rocket->numChildren(), 1u);
        auto image = std::dynamic_pointer_cast<platform::Image>(rocket->childAt(0));
        ASSERT_TRUE(image);
        EXPECT_EQ(image->path, c.state.image);
        // The image keeps its width of 32 even for the cursed rocket; the halving is in the
        // rocket's own xScale and yScale.
        EXPECT_DOUBLE_EQ(image->width(), 32);
        EXPECT_DOUBLE_EQ(rocket->xScale, c.state.scale);
        EXPECT_DOUBLE_EQ(rocket->yScale, c.state.scale);
        EXPECT_DOUBLE_EQ(rocket->power, c.state.power);
        EXPECT_EQ(rocket->isFireBlast, c.state.isFireBlast);
        EXPECT_DOUBLE_EQ(rocket->a, 0);
        EXPECT_DOUBLE_EQ(rocket->b, -c.state.speed);
        EXPECT_EQ(rocket->name, "rocket");
        EXPECT_TRUE(rocket->hasOwnPath);
        EXPECT_TRUE(rocket->onScreen);
        // About 0.536 in all four cases. A body that shrank with the cursed drawing would have
        // half the radius and a quarter of the mass, about 0.134.
        EXPECT_NEAR(h.rt().physics().bodyOf(*rocket).mass(), mass, 1e-5);
    }
}

TEST_F(RocketTest, TheImpulseGivesTheLargerComponentTheSpeed) {
    // The offset is 100 across and 200 up. The larger part gets the full speed, 3, and the other
    // keeps the ratio: 100 / 200 * 3 = 1.5.
    auto rocket = shoot(kRightMuzzle + 100, kMuzzleY - 200);
    EXPECT_DOUBLE_EQ(rocket->a, 1.5);
    EXPECT_DOUBLE_EQ(rocket->b, -3);
    // Applied once: with no gravity it then flies straight at a constant speed.
    const platform::BodyRef body = h.rt().physics().bodyOf(*rocket);
    // Turns an impulse into a velocity in screen units: 30 / 0.536 is about 56, so the expected
    // velocity is about 84 across and 168 up.
    const double unitsPerKg = 30 / body.mass();
    for (int tick = 0; tick < 3; ++tick) {
        // Read before each tick, so an impulse applied again on a later tick would show as a
        // growing velocity.
        const platform::Point v = body.getLinearVelocity();
        EXPECT_NEAR(v.x, 1.5 * unitsPerKg, 1e-3);
        EXPECT_NEAR(v.y, -3 * unitsPerKg, 1e-3);
        h.ticks(1);
    }
    EXPECT_LT(rocket->y, kMuzzleY);
    // The path keeps the slope of the aim, 100 / -200 = -0.5.
    EXPECT_NEAR((rocket->x - kRightMuzzle) / (rocket->y - kMuzzleY), -0.5, 1e-4);
}

TEST_F(RocketTest, AClassicRocketDamagesBothGoblinsItMeetsInOneStep) {
    // With a width of 20 and centres 14 to each side, the inner edges lie 4 from the rocket's
    // line. Its radius of 16 overlaps both, and the symmetry makes both contacts fall in the same
    // step.
    auto left = place("enemy", kLeftMuzzle - 14, 180, Target::Reaction::Goblin);
    auto right = place("enemy", kLeftMuzzle + 14, 180, Target::Reaction::Goblin);
    auto rocket = shoot(kLeftMuzzle, 0);
    // Stops at the first life lost on either side, so the checks below see the state right after
    // that step; the cap of 60 ends the loop if nothing is met.
    for (int tick = 0; tick < 60 && left->life == 1 && right->life == 1; ++tick) h.ticks(1);
    // Its mark does not stop it within the step: both take its power.
    EXPECT_DOUBLE_EQ(left->life, 0);
    EXPECT_DOUBLE_EQ(right->life, 0);
    EXPECT_TRUE(left->toDel && right->toDel);
    EXPECT_TRUE(rocket->toDel);
    ASSERT_EQ(targets(), (std::vector<std::string>{"enemy", "enemy"}));
    // Both events carry the same name, so only the items show that two different goblins were hit.
    EXPECT_NE(hits[0].item, hits[1].item);
    for (const HitEvent& hit : hits) {
        EXPECT_DOUBLE_EQ(hit.x, hit.item->x);
        EXPECT_DOUBLE_EQ(hit.y, hit.item->y);
        EXPECT_FALSE(hit.id);
    }
    // Marked, it flies on until the sweep takes it.
    const double y = rocket->y;
    h.ticks(1);
    EXPECT_LT(rocket->y, y);
}

TEST_F(RocketTest, AFireBlastRocketIsStoppedOnlyByTheBossHull) {
    // The targets stand in the order the rocket meets them on its way up from y 266.7: 220, 170,
    // 120, then the hull.
    auto goblin = place("enemy", kLeftMuzzle, 220, Target::Reaction::Goblin);
    auto princess = place("fakeEnemy", kLeftMuzzle + 5, 170);
    auto pickup = place("powerup", kLeftMuzzle - 5, 120);
    pickup->id = "4";
    // Centred at y 40 and 61 high, the hull ends at 70.5, where the rocket strikes it from below.
    auto hull = place("boss", W / 2, 40, Target::Reaction::None, 340, 61);
    auto rocket = shoot(kLeftMuzzle, 0, {.hasFireBlast = true});

    std::optional<platform::Point> struckAt;
    for (int tick = 0; tick < 60 && !struckAt; ++tick) {
        // Checked before each tick, so a rocket used up by the goblin, the princess or the pickup
        // is noticed at once.
        EXPECT_FALSE(rocket->toDel) << "at tick " << tick;
        h.ticks(1);
        if (!hits.empty() && hits.back().target == "boss") struckAt = {rocket->x, rocket->y};
    }
    ASSERT_TRUE(struckAt);
    EXPECT_TRUE(rocket->toDel);
    // The goblin is absent from the list: killed by fire blast, it gives no hit event.
    EXPECT_EQ(targets(), (std::vector<std::string>{"fakeEnemy", "powerup", "boss"}));

    EXPECT_TRUE(goblin->toDel);
    EXPECT_EQ(goblin->killedBy, "fireBlast");
    EXPECT_EQ(hits[0].item, princess);
    EXPECT_DOUBLE_EQ(hits[0].x, princess->x);
    EXPECT_EQ(hits[1].item, pickup);
    // The pickup's id is the text "4" and arrives in the event as the number 4.
    EXPECT_EQ(hits[1].id, 4);
    EXPECT_EQ(pickup->name, "");
    // The blast goes where the rocket struck the hull, not at the hull's centre.
    EXPECT_EQ(hits[2].item, hull);
    EXPECT_DOUBLE_EQ(hits[2].x, struckAt->x);
    EXPECT_DOUBLE_EQ(hits[2].y, struckAt->y);
    // The hull's centre is at 40, so this asks for more than 70, close to its lower edge.
    EXPECT_GT(hits[2].y, hull->y + 30);
    EXPECT_FALSE(hits[2].id);
}

TEST_F(RocketTest, WhatARocketMeetsDecidesTheHitAndWhetherItIsUsedUp) {
    using enum Target::Reaction;
    // The target's state just before the shot; the defaults describe a fresh goblin with life 1.
    struct Partner {
        double life = 1;
        bool attacking = false;
        std::optional<std::string> killedBy;
        bool marked = false;
    };
    // What must hold afterwards. An empty hit means that no event may arrive, and the defaults
    // mean that nothing changed.
    struct Outcome {
        std::optional<std::string> hit;
        bool rocketUsedUp = false;
        double life = 1;
        bool marked = false;
    };
    struct Case {
        const char* label;
        std::string name;
        Target::Reaction reaction;
        HeroFlags hero;
        Partner before;
        Outcome after;
    };
    // A hit is expected for a goblin that is marked, unless fire blast or the home killed it. The
    // cursed rocket takes 0.5 from a life of 1: it is used up, yet there is no hit because the
    // goblin lives. A nameless target stands for a princess already struck, and the rocket passes
    // it.
    const Case cases[] = {
        {"a goblin killed by an earlier contact",
         "enemy",
         Goblin,
         {},
         {.life = 0, .marked = true},
         {.hit = "enemy", .rocketUsedUp = true, .life = 0, .marked = true}},
        {"a goblin a cursed rocket leaves alive",
         "enemy",
         Goblin,
         {.isPunished = true},
         {},
         {.rocketUsedUp = true, .life = 0.5}},
        {"an attacking goblin", "enemy", Goblin, {}, {.attacking = true}, {}},
        {"a goblin burnt by fire blast",
         "enemy",
         Goblin,
         {},
         {.life = 0, .killedBy = "fireBlast", .marked = true},
         {.life = 0, .marked = true}},
        // Its own handler marks it; the rocket takes the mark back.
        {"a goblin on the home", "enemy", Goblin, {}, {.killedBy = "home"}, {.life = 0}},
        {"a princess", "fakeEnemy", None, {}, {}, {.hit = "fakeEnemy", .rocketUsedUp = true}},
        {"a princess gone", "", None, {}, {}, {}},
        {"the boss", "boss", None, {}, {}, {.hit = "boss", .rocketUsedUp = true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Events, entities and world are reset for each case; otherwise an earlier target or a
        // rocket still flying could add to the result.
        hits.clear();
        layer->removeAll();
        startPlayWorld(h.rt());
        auto target = place(c.name, kLeftMuzzle, 200, c.reaction);
        target->life = c.before.life;
        target->attacking = c.before.attacking;
        target->killedBy = c.before.killedBy;
        target->toDel = c.before.marked;
        auto rocket = shoot(kLeftMuzzle, 0, c.hero);
        // Long enough for the cursed rocket too, which has speed 2 instead of 3.
        h.ticks(30);
        // Without this the cases that expect no hit would also pass for a rocket that never
        // reached its target.
        ASSERT_LT(rocket->y, 170);  // past it
        EXPECT_EQ(rocket->toDel, c.after.rocketUsedUp);
        EXPECT_DOUBLE_EQ(target->life, c.after.life);
        EXPECT_EQ(target->toDel, c.after.marked);
        if (!c.after.hit) {
            EXPECT_TRUE(hits.empty());
            continue;
        }
        ASSERT_EQ(hits.size(), 1u);
        EXPECT_EQ(hits[0].target, *c.after.hit);
        EXPECT_EQ(hits[0].item, target);
    }
}

TEST_F(RocketTest, APickupStruckByTwoRocketsInOneStepGivesOneHit) {
    auto pickup = place("powerup", kLeftMuzzle, 180);
    pickup->id = "2";
    // Two rockets from one muzzle with one aim fly on top of each other and reach the pickup in
    // the same step. The first contact empties its name, so the second finds nothing to hit.
    auto first = shoot(kLeftMuzzle, 0);
    auto second = shoot(kLeftMuzzle, 0);
    h.ticks(20);
    ASSERT_EQ(targets(), (std::vector<std::string>{"powerup"}));
    EXPECT_EQ(hits[0].id, 2);
    EXPECT_EQ(hits[0].item, pickup);
    EXPECT_DOUBLE_EQ(hits[0].x, pickup->x);
    EXPECT_DOUBLE_EQ(hits[0].y, pickup->y);
    EXPECT_EQ(pickup->name, "");
    // The rocket that came second met nothing it knows and flies on.
    EXPECT_NE(first->toDel, second->toDel);
}

TEST_F(RocketTest, ARocketIsMarkedOnceItIsOffScreenByMoreThanItsSize) {
    struct Case {
        const char* label;
        double touchX, touchY;
    };
    // The side shots aim only 5 above the muzzle. They rise about 6 while crossing to x -32 or
    // 512, so they leave by the side and not by the top.
    for (const Case& c : {Case{"top", kLeftMuzzle, 0}, Case{"left", 0, kMuzzleY - 5},
                          Case{"right", W, kMuzzleY - 5}}) {
        SCOPED_TRACE(c.label);
        auto rocket = shoot(c.touchX, c.touchY);
        bool marked = false;
        for (int tick = 0; tick < 200 && !marked; ++tick) {
            h.ticks(1);
            // The margin equals the image's width of 32, and a rocket exactly on it does not count
            // as beyond.
            const bool beyond = rocket->y < -32 || rocket->x < -32 || rocket->x > W + 32;
            // Called for its effect, not its answer: it sets toDel. Comparing on each tick catches
            // a mark that comes too early as well as one too late.
            rocket->isOnScreen();
            marked = rocket->toDel;
            ASSERT_EQ(marked, beyond) << "at x " << rocket->x << ", y " << rocket->y;
        }
        EXPECT_TRUE(marked);
    }
}

}  // namespace
}  // namespace game
