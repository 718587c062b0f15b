/*
 * Puts a pickup on the play layer and runs it through three stages: a fade-in without a body, a
 * timed wait with a sensor body, and a fade-out that removes it from its layer. Each stage starts
 * the next from its completion callback. The handles of the running tween and timer are kept, so
 * an early disappearance, game over or destruction can cut the chain. The pause flag carries over
 * from the first stage to the second, because no timer exists until the fade-in ends.
 */
#include "gameEntities/Powerup.h"

#include <algorithm>
#include <string>

#include "configurations/powerup_config.h"
#include "platform/core/Runtime.h"
#include "platform/display/Shapes.h"
#include "platform/physics/PhysicsWorld.h"

namespace game {
namespace {

constexpr double W = 480, H = 320;

// An id without a case of its own gets the fire blast picture.
const char* lookOf(int powerupId) {
    switch (powerupId) {
        case powerup_config::SLOW_MOTION: return "assets/effects/powerUpSlowMotion.png";
        case powerup_config::MEGA_BLAST: return "assets/effects/powerUpMegaBlast.png";
        default: return "assets/effects/powerUpFireBlast.png";
    }
}

}  // namespace

std::shared_ptr<Powerup> Powerup::create(platform::Runtime& runtime, platform::Group& playLayer,
                                         int powerupId, platform::Point position) {
    std::shared_ptr<Powerup> pickup(new Powerup(runtime, powerupId));
    auto look = platform::Image::create({.path = lookOf(powerupId), .width = size, .height = size});
    pickup->insert(look);
    // A whole look's width and height away from the edges, not just half of it.
    pickup->x = std::clamp(position.x, look->width(), W - look->width());
    // With a look 46 high, y stays within 46 to 274, so a position at 300 becomes 274.
    pickup->y = std::clamp(position.y, look->height(), H - look->height());
    pickup->name = std::string(entityNames::powerup);
    // Rockets read the power-up id back from here when they strike it.
    pickup->id = std::to_string(powerupId);
    pickup->alpha = 0;
    playLayer.insert(pickup);

    // Weak, so that the callback does not itself keep the pickup alive.
    std::weak_ptr<Powerup> weak = pickup;
    pickup->tween_ = runtime.tweens().to(
        pickup, {.time = fadeInTime, .alpha = 1, .onComplete = [weak](platform::DisplayObject&) {
                     if (auto self = weak.lock()) self->fadedIn();
                 }});
    return pickup;
}

Powerup::~Powerup() {
    cancelTimer();
    cancelTween();
}

// Needs a shared_ptr that already owns the pickup, so neither the constructor nor the destructor
// may call it.
std::shared_ptr<Powerup> Powerup::self() {
    return std::static_pointer_cast<Powerup>(shared_from_this());
}

void Powerup::fadedIn() {
    tween_.reset();
    runtime().physics().addBody(self(), {.type = platform::BodyType::Static,
                                         .shape = platform::ShapeKind::Bounds,
                                         .isSensor = true,
                                         .category = bodyKinds::pickup,
                                         .collidesWith = bodyKinds::pickupTouches});
    std::weak_ptr<Powerup> weak = self();
    timer_ = runtime().timers().performWithDelay(waitTime, [weak](const platform::TimerEvent&) {
        if (auto pickup = weak.lock()) {
            // This timer has already fired; its handle is dropped so that performDisapear does not
            // cancel it.
            pickup->timer_.reset();
            pickup->performDisapear();
        }
    });
    // Paused while it was still fading in: the wait must not run on during the pause.
    if (paused_) runtime().timers().pause(*timer_);
}

void Powerup::performDisapear() {
    // Without this, a pickup taken during the wait would start a second fade-out when the timer
    // ran out.
    cancelTimer();
    cancelTween();
    tween_ = runtime().tweens().to(
        self(), {.time = fadeOutTime, .alpha = 0, .onComplete = [](platform::DisplayObject& gone) {
                     gone.removeSelf();
                 }});
}

void Powerup::deinit() {
    cancelTimer();
    cancelTween();
}

void Powerup::pause() {
    paused_ = true;
    // During the fade-in there is no timer, so only the flag is set and the tween runs on.
    if (timer_) runtime().timers().pause(*timer_);
}

void Powerup::resume() {
    paused_ = false;
    if (timer_) runtime().timers().resume(*timer_);
}

void Powerup::cancelTimer() {
    if (timer_) runtime().timers().cancel(*timer_);
    // An empty handle makes a repeated call do nothing, as when the destructor follows deinit.
    timer_.reset();
}

void Powerup::cancelTween() {
    if (tween_) runtime().tweens().cancel(*tween_);
    tween_.reset();
}

}  // namespace game
