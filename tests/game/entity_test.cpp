#include "gameEntities/Entity.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "gameEntities/playWorld.h"
#include "harness/Harness.h"
#include "platform/core/Runtime.h"
#include "platform/display/Shapes.h"
#include "platform/physics/PhysicsWorld.h"

namespace game {
namespace {

TEST(ScaleToSpeedTest, TheLargerComponentGetsTheSpeed) {
    struct Case {
        const char* label;
        double toX, fromX, toY, fromY, speed;
        double a, b;
    };
    const Case cases[] = {
        {"straight below", 100, 100, 300, 100, 5, 0, 5},
        {"300 across, 200 down", 400, 100, 300, 100, 5, 5, 10.0 / 3},
        {"100 left, 400 up", 100, 200, 0, 400, 2, -0.5, -2},
        // Not the Euclidean length: a diagonal is faster than a straight line.
        {"diagonal", 50, 0, 50, 0, 3, 3, 3},
        {"already there", 10, 10, 20, 20, 3, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const Impulse i = scaleToSpeed(c.toX, c.fromX, c.toY, c.fromY, c.speed);
        EXPECT_NEAR(i.a, c.a, 1e-12);
        EXPECT_NEAR(i.b, c.b, 1e-12);
    }
}

// An entity that keeps what it was told of.
struct Listening : Entity {
    explicit Listening(platform::Runtime& runtime) : Entity(runtime) {}
    void hear() { listenForCollisions(); }
    void onCollision(Entity& other) override { partners.push_back(&other); }
    std::vector<const Entity*> partners;
};

class EntityTest : public ::testing::Test {
protected:
    harness::Harness h{{.resourceDirectory = VELLOMIRE_SOURCE_DIR}};
    platform::GroupPtr layer = platform::Group::create();

    void SetUp() override {
        startPlayWorld(h.rt());
        h.rt().stage().insert(layer);
    }

    template <typename T>
    std::shared_ptr<T> sensorAt(std::shared_ptr<T> object, double x, double y,
                                platform::BodyType type = platform::BodyType::Static) {
        object->x = x;
        object->y = y;
        layer->insert(object);
        h.rt().physics().addBody(object, {.type = type,
                                          .shape = platform::ShapeKind::Box,
                                          .width = 20,
                                          .height = 20,
                                          .isSensor = true});
        return object;
    }
};

TEST_F(EntityTest, OnlyPartnersWithAnIdentityAreHeard) {
    auto listener =
        sensorAt(std::make_shared<Listening>(h.rt()), 100, 100, platform::BodyType::Dynamic);
    listener->hear();
    listener->hear();  // once is enough: no contact is told twice
    auto named = sensorAt(std::make_shared<Listening>(h.rt()), 105, 100);
    named->name = "enemy";
    auto nameless = sensorAt(std::make_shared<Listening>(h.rt()), 95, 100);
    sensorAt(platform::Rect::create({.width = 20, .height = 20}), 100, 105)->name = "boss";
    h.ticks(2);
    EXPECT_EQ(listener->partners, (std::vector<const Entity*>{named.get()}));
}

TEST_F(EntityTest, DestroyMarksOnceItsDelayHasPassed) {
    // Ticks of 1000/30 ms: the third one is at 100 ms.
    auto entity = std::make_shared<Listening>(h.rt());
    entity->destroy();
    h.ticks(2);
    EXPECT_FALSE(entity->toDel);
    h.ticks(1);
    EXPECT_TRUE(entity->toDel);

    // A second call starts the wait again: due at 600 ms, not 400.
    auto later = std::make_shared<Listening>(h.rt());
    later->destroy(300);
    h.ticks(6);
    later->destroy(300);
    h.ticks(8);
    EXPECT_FALSE(later->toDel);
    h.ticks(1);
    EXPECT_TRUE(later->toDel);
}

TEST_F(EntityTest, ThePlayWorldHasNoGravityAndThirtyUnitsPerMetre) {
    // Whatever world was running before, a game gets its own settings.
    stopPlayWorld(h.rt());
    h.rt().physics().start({.unitsPerMetre = 10, .gravityY = 9.8});
    startPlayWorld(h.rt());
    auto box = sensorAt(std::make_shared<Listening>(h.rt()), 100, 100, platform::BodyType::Dynamic);
    const platform::BodyRef body = h.rt().physics().bodyOf(*box);
    EXPECT_NEAR(body.mass(), 20.0 / 30 * 20.0 / 30, 1e-6);  // 20 units square, density 1
    h.ticks(30);
    EXPECT_DOUBLE_EQ(box->x, 100);
    EXPECT_DOUBLE_EQ(box->y, 100);

    // One impulse of 1 on a body of 1 kg: 1 m/s, 30 units in a second.
    body.applyLinearImpulse(body.mass(), 0);
    h.ticks(30);
    EXPECT_NEAR(box->x, 130, 1e-3);
}

TEST_F(EntityTest, ThePlayWorldPausesResumesAndStartsAfresh) {
    auto box = sensorAt(std::make_shared<Listening>(h.rt()), 100, 100, platform::BodyType::Dynamic);
    h.rt().physics().bodyOf(*box).setLinearVelocity(30, 0);
    h.ticks(30);
    EXPECT_NEAR(box->x, 130, 1e-3);

    pausePlayWorld(h.rt());
    h.ticks(30);
    EXPECT_NEAR(box->x, 130, 1e-3);
    resumePlayWorld(h.rt());
    h.ticks(30);
    EXPECT_NEAR(box->x, 160, 1e-3);  // with the speed it had

    // A new game has a world of its own, without the last one's bodies.
    startPlayWorld(h.rt());
    EXPECT_EQ(h.rt().physics().bodyCount(), 0u);
    EXPECT_TRUE(h.rt().physics().isRunning());

    stopPlayWorld(h.rt());
    resumePlayWorld(h.rt());
    EXPECT_FALSE(h.rt().physics().isStarted());
}

}  // namespace
}  // namespace game
