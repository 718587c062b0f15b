/*
 * Holds what game entities share: delayed removal, collision filtering, sound requests and the
 * arithmetic of a launch impulse. Removal takes two steps: a timer sets `toDel`, and whoever owns
 * the entity takes it away later.
 */
#include "gameEntities/Entity.h"

#include <algorithm>
#include <cmath>

#include "controllers/soundController.h"
#include "platform/core/Runtime.h"
#include "platform/physics/PhysicsWorld.h"

namespace game {

// The larger component comes out as `speed` and the other keeps its proportion: offsets 30 and -40
// at speed 8 give m = 40, a divisor of 5 and the impulse (6, -8).
Impulse scaleToSpeed(double toX, double fromX, double toY, double fromY, double speed) {
    const double dx = toX - fromX, dy = toY - fromY;
    const double m = std::max(std::abs(dx), std::abs(dy));
    if (m == 0) return {};  // already there: no direction to go
    return {dx / (m / speed), dy / (m / speed)};
}

Entity::~Entity() {
    if (destroyTimer_) runtime_.timers().cancel(destroyTimer_);
}

void Entity::destroy(platform::Millis delay) {
    // A repeated call replaces the pending timer, so the latest delay counts.
    cancelDestroy();
    // The timer holds the entity weakly: one already swept away is not marked again.
    std::weak_ptr<Entity> self = std::static_pointer_cast<Entity>(shared_from_this());
    destroyTimer_ = runtime_.timers().performWithDelay(delay, [self](const platform::TimerEvent&) {
        if (auto entity = self.lock()) {
            // The timer has fired, so its handle is dropped before a later hold or cancel can use
            // it.
            entity->destroyTimer_ = {};
            entity->toDel = true;
        }
    });
}

void Entity::cancelDestroy() {
    if (destroyTimer_) runtime_.timers().cancel(destroyTimer_);
    destroyTimer_ = {};
}

void Entity::holdDestroy(bool held) {
    if (!destroyTimer_) return;
    if (held) {
        runtime_.timers().pause(destroyTimer_);
    } else {
        runtime_.timers().resume(destroyTimer_);
    }
}

void Entity::listenForCollisions() {
    // A second call changes nothing; otherwise each contact would reach `onCollision` twice.
    if (collisionListener_) return;
    collisionListener_ = platform::makeListener([this](const platform::Event& e) {
        const auto* collision = e.as<platform::CollisionEvent>();
        auto other = collision ? std::dynamic_pointer_cast<Entity>(collision->other) : nullptr;
        if (!other || other->name.empty()) return false;
        onCollision(*other);
        return true;
    });
    addEventListener("collision", collisionListener_);
}

void Entity::requestSound(int soundId) const {
    playSoundEvent(runtime_.events(), soundId);
}

}  // namespace game
