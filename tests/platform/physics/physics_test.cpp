#include <gtest/gtest.h>

#include <box2d/box2d.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "harness/Harness.h"
#include "platform/display/Shapes.h"
#include "platform/physics/PhysicsWorld.h"

using platform::BodyDef;
using platform::BodyType;
using platform::CollisionEvent;
using platform::Event;
using platform::Rect;
using platform::ShapeKind;

namespace {

struct PhysicsTest : ::testing::Test {
    harness::Harness h;
    platform::PhysicsWorld& physics = h.rt().physics();
    std::vector<std::string> contacts;  // "<target> hit <other>"

    PhysicsTest() { physics.start({.gravityX = 0, .gravityY = 0}); }

    std::shared_ptr<Rect> box(const std::string& name, double x, double y, double size = 30) {
        auto r =
            h.rt().stage().insert(Rect::create({.x = x, .y = y, .width = size, .height = size}));
        r->name = name;
        r->addEventListener("collision", platform::makeListener([this](const Event& e) {
                                const auto& c = *e.as<CollisionEvent>();
                                contacts.push_back(c.target->name + " hit " + c.other->name);
                                return false;
                            }));
        return r;
    }
};

TEST_F(PhysicsTest, AnImpulseMovesTheObjectAtImpulseOverMass) {
    auto r = box("crate", 100, 100);  // one metre square at 30 units per metre
    auto body = physics.addBody(r, {.density = 2});
    EXPECT_NEAR(body.mass(), 2, 1e-6);
    body.applyLinearImpulse(2, -1);  // 1 m/s right, 0.5 m/s up
    h.ticks(30);
    EXPECT_NEAR(r->x, 130, 1e-3);
    EXPECT_NEAR(r->y, 85, 1e-3);
    EXPECT_NEAR(body.getLinearVelocity().x, 30, 1e-3);

    body.setLinearVelocity(0, 60);  // content units per second
    h.ticks(15);
    EXPECT_NEAR(r->y, 115, 1e-3);
}

TEST_F(PhysicsTest, ContactBeginsAreToldToBothObjectsOnceAfterTheStep) {
    auto rocket = box("rocket", 100, 200, 10);
    auto goblin = box("goblin", 100, 100);
    auto home = box("home", 100, 300);
    auto princess = box("princess", 100, 300);  // static on static: never a contact
    auto rocketBody =
        physics.addBody(rocket, {.shape = ShapeKind::Circle, .radius = 5, .isSensor = true});
    physics.addBody(goblin, {.isSensor = true, .isFixedRotation = true});
    physics.addBody(home, {.type = BodyType::Static});
    physics.addBody(princess, {.type = BodyType::Static, .isSensor = true});

    rocketBody.setLinearVelocity(0, -300);
    h.ticks(10);  // flies up into the goblin and through it
    // Both hear it, one after the other; which is first is Box2D's fixture order.
    std::sort(contacts.begin(), contacts.end());
    EXPECT_EQ(contacts, (std::vector<std::string>{"goblin hit rocket", "rocket hit goblin"}));
}

TEST_F(PhysicsTest, SettingAnObjectsPositionMovesItsBody) {
    auto a = box("a", 100, 100);
    auto b = box("b", 300, 100);
    physics.addBody(a, {.isSensor = true});
    physics.addBody(b, {.type = BodyType::Static, .isSensor = true});
    h.ticks(1);
    EXPECT_TRUE(contacts.empty());
    a->x = 310;  // as a per-frame path does
    h.ticks(1);
    EXPECT_EQ(contacts.size(), 2u);
    EXPECT_EQ(a->x, 310);
}

TEST_F(PhysicsTest, BoundsFollowTheAnchorAndBadShapesAreRefused) {
    auto wall = box("wall", 200, 100, 20);
    wall->setAnchor(0, 0);  // the rectangle spans 200..220 to the right of x
    physics.addBody(wall, {.type = BodyType::Static});
    auto probe = box("probe", 215, 110, 4);
    physics.addBody(probe, {.isSensor = true});
    h.ticks(1);
    EXPECT_EQ(contacts.size(), 2u);

    auto odd = box("odd", 0, 0);
    EXPECT_FALSE(physics.addBody(odd, {.shape = ShapeKind::Polygon, .points = {{0, 0}, {1, 1}}}));
    EXPECT_FALSE(physics.addBody(
        odd, {.shape = ShapeKind::Polygon, .points = {{0, 0}, {10, 10}, {20, 20}}}));  // a line
    EXPECT_FALSE(physics.addBody(odd, {.shape = ShapeKind::Circle}));
    // Smaller than Box2D can weld: refused rather than an abort inside Box2D.
    EXPECT_FALSE(physics.addBody(
        odd, {.shape = ShapeKind::Polygon, .points = {{0, 0}, {0.05, 0}, {0, 0.05}}}));
    EXPECT_FALSE(physics.addBody(odd, {.shape = ShapeKind::Box, .width = 0.01, .height = 0.01}));
    EXPECT_TRUE(physics.addBody(odd, {.type = BodyType::Static,
                                      .shape = ShapeKind::Polygon,
                                      .points = {{-170, -1}, {170, -1}, {172, 60}, {-172, 60}}}));
    EXPECT_FALSE(physics.addBody(odd, {}));  // one body per object
    EXPECT_TRUE(h.rt().log().contains("physics: a polygon body needs 3 to 8 points"));
}

TEST_F(PhysicsTest, RemovingBodiesAndObjectsInHandlersIsSafe) {
    auto a = box("a", 100, 100);
    auto b = box("b", 110, 100);
    auto c = box("c", 300, 100);
    physics.addBody(a, {.isSensor = true});
    physics.addBody(b, {.type = BodyType::Static});
    physics.addBody(c, {.type = BodyType::Static});
    a->addEventListener("collision", platform::makeListener([&](const Event&) {
                            physics.removeBody(*b);  // the partner is not told any more
                            return false;
                        }));
    h.ticks(1);
    EXPECT_EQ(contacts, (std::vector<std::string>{"a hit b"}));
    EXPECT_EQ(physics.bodyCount(), 2u);

    c->removeSelf();  // its body goes at the next step
    h.ticks(1);
    EXPECT_EQ(physics.bodyCount(), 1u);
    h.rt().stage().remove(*a);  // so does one its parent lets go of
    h.ticks(1);
    EXPECT_EQ(physics.bodyCount(), 0u);
}

TEST_F(PhysicsTest, ANewObjectWhereAFreedOneLivedGetsItsOwnBody) {
    for (int i = 0; i < 20; ++i) {  // the allocator hands the same memory back sooner or later
        auto r = box("crate", 100, 100);
        ASSERT_TRUE(physics.addBody(r, {})) << i;
        r->removeSelf();
        r.reset();
    }
}

TEST_F(PhysicsTest, GravitySetBeforeTheWorldStartsHolds) {
    physics.stop();
    physics.setGravity(0, 0);
    physics.start();
    auto r = box("crate", 100, 100);
    physics.addBody(r, {});
    h.ticks(30);
    EXPECT_EQ(r->y, 100);
}

TEST_F(PhysicsTest, PausedWorldHoldsStillAndStopThrowsItAway) {
    auto r = box("crate", 100, 100);
    auto body = physics.addBody(r, {});
    body.setLinearVelocity(30, 0);
    physics.pause();
    h.ticks(30);
    EXPECT_EQ(r->x, 100);
    physics.start();
    h.ticks(30);
    EXPECT_NEAR(r->x, 130, 1e-3);

    physics.stop();
    EXPECT_FALSE(body);  // an old reference does nothing
    body.setLinearVelocity(100, 0);
    physics.start();
    EXPECT_EQ(physics.bodyCount(), 0u);
    EXPECT_TRUE(physics.addBody(r, {}));  // a fresh world takes the object again
}

TEST_F(PhysicsTest, ADynamicBodyTurnsItsObjectUnlessRotationIsFixed) {
    auto spinning = box("spinning", 100, 100);
    auto fixed = box("fixed", 300, 100);
    for (const auto& [object, isFixed] : {std::pair{spinning, false}, std::pair{fixed, true}}) {
        // A push off the centre makes it turn.
        physics.addBody(object, {.isFixedRotation = isFixed})
            .applyLinearImpulse(0, 1, platform::Point{object->x + 15, object->y});
    }
    h.ticks(10);
    EXPECT_GT(std::abs(spinning->rotation), 1);
    EXPECT_EQ(fixed->rotation, 0);
}

}  // namespace

namespace {

// Two overlapping sensors touch only when each one's category is in the other's
// mask; the rest of the world (a third body) is not affected by either's filter.
TEST_F(PhysicsTest, CategoriesAndMasksDecideWhichOverlapsMakeContacts) {
    struct Case {
        std::uint16_t categoryA, masksA, categoryB, masksB;
        bool touch;
    };
    constexpr std::uint16_t all = 0xFFFF;
    for (const Case& c : {Case{1, all, 1, all, true},  // the defaults
                          Case{2, all & ~2, 2, all & ~2, false}, Case{2, all & ~2, 4, all, true},
                          Case{2, 4, 4, 2, true}, Case{2, 4, 4, 1, false},
                          Case{2, 1, 4, 2, false}, Case{8, 0, 8, all, false}}) {
        SCOPED_TRACE(::testing::Message() << c.categoryA << "/" << c.masksA << " with "
                                          << c.categoryB << "/" << c.masksB);
        physics.stop();
        physics.start({.gravityX = 0, .gravityY = 0});
        contacts.clear();
        auto a = box("a", 100, 100);
        auto b = box("b", 110, 100);
        auto plain = box("plain", 105, 100);
        physics.addBody(a, {.isSensor = true, .category = c.categoryA, .collidesWith = c.masksA});
        physics.addBody(b, {.type = BodyType::Static,
                            .isSensor = true,
                            .category = c.categoryB,
                            .collidesWith = c.masksB});
        physics.addBody(plain, {.type = BodyType::Static});
        h.ticks(2);
        const auto met = [&](const std::string& line) {
            return std::count(contacts.begin(), contacts.end(), line);
        };
        EXPECT_EQ(met("a hit b"), c.touch ? 1 : 0);
        EXPECT_EQ(met("b hit a"), c.touch ? 1 : 0);
        // The plain body, in the default category with the default mask, meets
        // whichever of the two lets the default category in.
        EXPECT_EQ(met("a hit plain"), (c.masksA & 1) ? 1 : 0);
        a->removeSelf(), b->removeSelf(), plain->removeSelf();
    }
}

}  // namespace

namespace {

// The world's own profile clock is the game's, which never reads the wall clock:
// if Box2D ever timed its islands itself again, its profile would show it here.
TEST(Box2dClock, TheLibrarysOwnStepsReadNoClock) {
    b2World world(b2Vec2(0, -10));
    for (int i = 0; i < 50; ++i) {
        b2BodyDef def;
        def.type = b2_dynamicBody;
        def.position.Set(float(i * 3), 0);
        b2PolygonShape box;
        box.SetAsBox(1, 1);
        world.CreateBody(&def)->CreateFixture(&box, 1);
    }
    for (int i = 0; i < 30; ++i) world.Step(1.0f / 30, 8, 3);
    const b2Profile& profile = world.GetProfile();
    EXPECT_EQ(profile.step, 0.0f);
    EXPECT_EQ(profile.solve, 0.0f);
    EXPECT_EQ(profile.solveInit, 0.0f);
}

}  // namespace
