#include "gameEntities/Rocket.h"

#include <charconv>
#include <optional>
#include <string>

#include "platform/core/Runtime.h"
#include "platform/display/Shapes.h"
#include "platform/physics/PhysicsWorld.h"

namespace game {
namespace {

constexpr double W = 480, H = 320;

struct RocketState {
    const char* image;
    double scale, power, speed;
    bool isFireBlast;
};

constexpr RocketState kFireBlast{"assets/effects/fireBlastShooting.png", 1, 1, 3, true};
constexpr RocketState kCursed{"assets/punishment/punishmentShooting.png", 0.5, 0.5, 2, false};
constexpr RocketState kClassic{"assets/effects/classicShooting.png", 1, 1, 3, false};

// Fire blast wins over a curse that is still running.
const RocketState& stateOf(const HeroFlags& hero) {
    if (hero.hasFireBlast) return kFireBlast;
    if (hero.isPunished) return kCursed;
    return kClassic;
}

// A pickup carries its power-up id as its display id.
std::optional<int> powerupIdOf(const Entity& pickup) {
    int value = 0;
    const char* first = pickup.id.data();
    const char* last = first + pickup.id.size();
    const auto [end, error] = std::from_chars(first, last, value);
    if (error != std::errc{} || end != last) return std::nullopt;
    return value;
}

}  // namespace

double Rocket::muzzleX(double touchX) {
    return touchX <= W / 2 ? W / 2.2 : W / 1.8;
}

double Rocket::muzzleY() {
    return H - H / 6;
}

std::shared_ptr<Rocket> Rocket::create(platform::Runtime& runtime, platform::Group& playLayer,
                                       double touchX, const HeroFlags& hero) {
    const RocketState& state = stateOf(hero);
    std::shared_ptr<Rocket> rocket(new Rocket(runtime));
    rocket->insert(platform::Image::create({.path = state.image, .width = size, .height = size}));
    rocket->xScale = rocket->yScale = state.scale;
    rocket->x = muzzleX(touchX);
    rocket->y = muzzleY();

    rocket->name = std::string(entityNames::rocket);
    rocket->power = state.power;
    rocket->speed = state.speed;
    rocket->isFireBlast = state.isFireBlast;
    rocket->hasOwnPath = true;
    rocket->onScreen = true;

    playLayer.insert(rocket);
    // The circle keeps its full radius when the rocket is drawn smaller: a cursed
    // rocket is weaker, not harder to land.
    runtime.physics().addBody(rocket, {.type = platform::BodyType::Dynamic,
                                       .shape = platform::ShapeKind::Circle,
                                       .radius = radius,
                                       .density = 0.6,
                                       .friction = 0.5,
                                       .bounce = 0.1,
                                       .isSensor = true,
                                       .isFixedRotation = true,
                                       .category = bodyKinds::rocket,
                                       .collidesWith = bodyKinds::rocketTouches});
    return rocket;
}

void Rocket::fire(double touchX, double touchY) {
    if (fired_) return;
    fired_ = true;
    const Impulse impulse = scaleToSpeed(touchX, x, touchY, y, speed);
    a = impulse.a;
    b = impulse.b;
    runtime().physics().bodyOf(*this).applyLinearImpulse(a, b, platform::Point{x, y});
    listenForCollisions();
}

void Rocket::isOnScreen() {
    if (y < -size || x < -size || x > W + size) toDel = true;
}

void Rocket::sendHit(std::string_view target, Entity& item, double atX, double atY) {
    HitEvent hit;
    hit.target = std::string(target);
    hit.x = atX;
    hit.y = atY;
    if (target == entityNames::powerup) hit.id = powerupIdOf(item);
    hit.item = std::static_pointer_cast<Entity>(item.shared_from_this());
    runtime().events().dispatchEvent(hit);
}

void Rocket::onCollision(Entity& other) {
    if (other.name == entityNames::enemy) {
        // A goblin standing on the home, or already burnt by fire blast, does not stop a rocket.
        if (!other.attacking && !other.killedBy) {
            // The goblin's own handler does the damage; this only reports a kill it already took.
            if (other.life <= 0) sendHit(entityNames::enemy, other, other.x, other.y);
            if (!isFireBlast) toDel = true;
        }
        // A goblin at the home leaves by the home's path, not as a kill.
        if (other.killedBy == "home") other.toDel = false;
    } else if (other.name == entityNames::powerup) {
        // Struck once only, even by a second rocket in the same step.
        other.name.clear();
        sendHit(entityNames::powerup, other, other.x, other.y);
        if (!isFireBlast) toDel = true;
    } else if (other.name == entityNames::fakeEnemy) {
        sendHit(entityNames::fakeEnemy, other, other.x, other.y);
        if (!isFireBlast) toDel = true;
    } else if (other.name == entityNames::boss) {
        // The blast shows where the rocket struck the long hull.
        sendHit(entityNames::boss, other, x, y);
        toDel = true;
    }
}

}  // namespace game
