#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/Clock.h"
#include "platform/display/Group.h"
#include "platform/events/Event.h"
#include "platform/timer/TimerService.h"

namespace platform {
class Runtime;
}

namespace game {

// Collision identities: an entity's `name` says what the others take it for.
// An empty name (a princess gone, a pickup already struck) is ignored by all.
namespace entityNames {
inline constexpr std::string_view enemy = "enemy";
inline constexpr std::string_view fakeEnemy = "fakeEnemy";
inline constexpr std::string_view rocket = "rocket";
inline constexpr std::string_view home = "home";
inline constexpr std::string_view powerup = "powerup";
inline constexpr std::string_view boss = "boss";
}  // namespace entityNames

// Which bodies may touch at all: only the contacts that some handler answers
// are made (rockets strike goblins, princesses, pickups and the hull; goblins
// reach the home), so goblins piling up on one another cost nothing. A body
// made without a kind keeps the physics' default category and touches all.
namespace bodyKinds {
inline constexpr std::uint16_t unsorted = 1 << 0;  // the physics' default
inline constexpr std::uint16_t enemy = 1 << 1;     // goblins, princesses, mini goblins
inline constexpr std::uint16_t rocket = 1 << 2;
inline constexpr std::uint16_t home = 1 << 3;
inline constexpr std::uint16_t pickup = 1 << 4;
inline constexpr std::uint16_t boss = 1 << 5;
// What each kind touches; each pair is named on both sides.
inline constexpr std::uint16_t enemyTouches = unsorted | rocket | home;
inline constexpr std::uint16_t rocketTouches = unsorted | enemy | pickup | boss;
inline constexpr std::uint16_t homeTouches = unsorted | enemy;
inline constexpr std::uint16_t pickupTouches = unsorted | rocket;
inline constexpr std::uint16_t bossTouches = unsorted | rocket;
// Box2D makes a contact only when both sides let the other in: a pair named on
// one side alone would silently make none.
constexpr bool agree(std::uint16_t kindA, std::uint16_t touchesA, std::uint16_t kindB,
                     std::uint16_t touchesB) {
    return ((touchesA & kindB) != 0) == ((touchesB & kindA) != 0);
}
static_assert(agree(enemy, enemyTouches, rocket, rocketTouches) &&
              agree(enemy, enemyTouches, home, homeTouches) &&
              agree(enemy, enemyTouches, pickup, pickupTouches) &&
              agree(enemy, enemyTouches, boss, bossTouches) &&
              agree(rocket, rocketTouches, home, homeTouches) &&
              agree(rocket, rocketTouches, pickup, pickupTouches) &&
              agree(rocket, rocketTouches, boss, bossTouches) &&
              agree(home, homeTouches, pickup, pickupTouches) &&
              agree(home, homeTouches, boss, bossTouches) &&
              agree(pickup, pickupTouches, boss, bossTouches));
}  // namespace bodyKinds

// The launch impulse towards a point, scaled so that its larger component is
// `speed`: a diagonal path is therefore faster than a straight one.
struct Impulse {
    double a = 0, b = 0;
};
Impulse scaleToSpeed(double toX, double fromX, double toY, double fromY, double speed);

// Anything that takes part in play: a display group (its picture inside) that
// carries a body, the fields the gameplay controller reads and writes, and the
// operations it calls. An entity never removes itself inside a collision
// handler: it sets `toDel` and the controller's sweep takes it away.
class Entity : public platform::Group {
public:
    double life = 1;
    double power = 1;  // a rocket's: life taken from an enemy per contact
    double points = 0;
    std::optional<int> explosionSoundA, explosionSoundB;
    // Enemies ignore every collision until they have come on screen.
    bool onScreen = false;
    bool toDel = false;
    std::optional<std::string> killedBy;  // "fireBlast" or "home"
    bool attacking = false;
    // Moves by itself, or must not be pushed: no launch impulse from the controller.
    bool hasOwnPath = false;
    double a = 0, b = 0;  // launch impulse
    double speed = 0, originSpeed = 0;
    double startX = 0, startY = 0, targetX = 0, targetY = 0;
    double tempX = 0;
    // The score the controller actually gave for it; the explosion shows it.
    std::optional<double> earned;
    bool isMinigoblin = false;
    bool isFireBlast = false;

    // Sets `onScreen` once the entity has come into view.
    virtual void isOnScreen() {}
    // Marks the entity for removal once `delay` ms have passed.
    virtual void destroy(platform::Millis delay = 100);
    virtual void stop() {}
    // A path that moves by itself holds still (pause, game over) and goes on later.
    virtual void stopFrameHandler() {}
    virtual void restartFrameHandler() {}
    // A pause: the path's handler keeps its turn among the frame's listeners but
    // does nothing until let go, so play goes on exactly as it would have.
    virtual void holdFrameHandler(bool /*held*/) {}
    // A pending `destroy` waits while held, with the time it had left.
    void holdDestroy(bool held);
    virtual void performSlowMotion() {}
    virtual void cancelSlowMotion() {}
    virtual void punishmentEffect() {}

    // The runtime the entity lives in.
    platform::Runtime& runtime() const { return runtime_; }

protected:
    explicit Entity(platform::Runtime& runtime) : runtime_(runtime) {}
    ~Entity() override;

    // Told of each contact that begins with another entity that has an identity.
    virtual void onCollision(Entity& /*other*/) {}
    // Starts hearing the entity's collisions; called once the entity is held by a shared_ptr.
    void listenForCollisions();
    // Asks for a sound effect from the catalogue.
    void requestSound(int soundId) const;
    // Cancels a pending `destroy`.
    void cancelDestroy();

private:
    platform::Runtime& runtime_;
    platform::Listener collisionListener_;
    platform::TimerHandle destroyTimer_;
};

// "hit": a rocket struck something worth telling the gameplay controller.
struct HitEvent : platform::Event {
    HitEvent() : Event("hit") {}
    std::string target;  // "enemy", "fakeEnemy", "powerup" or "boss"
    double x = 0, y = 0;
    std::optional<int> id;  // the power-up's, for a pickup
    std::shared_ptr<Entity> item;
};

}  // namespace game
