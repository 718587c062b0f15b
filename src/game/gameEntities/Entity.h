#pragma once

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
