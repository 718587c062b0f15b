#pragma once

#include <memory>
#include <string_view>

#include "gameEntities/Entity.h"
#include "gameEntities/HeroFlags.h"
#include "platform/display/Group.h"

namespace platform {
class Runtime;
}

namespace game {

// The projectile the hero fires at a touched point. Its look, power and speed
// are the hero's state when it leaves the muzzle: fire blast, cursed or classic.
class Rocket : public Entity {
public:
    static constexpr double size = 32;  // the image, and how far it may leave the screen
    static constexpr double radius = 16;

    // The rocket at its muzzle in the play layer, still, and deaf to contacts
    // until it is fired.
    static std::shared_ptr<Rocket> create(platform::Runtime& runtime, platform::Group& playLayer,
                                          double touchX, const HeroFlags& hero);

    // Where a rocket leaves the hero: the left muzzle for touches on the left half.
    static double muzzleX(double touchX);
    static double muzzleY();

    // Launches it towards the touched point and lets it react to what it meets.
    void fire(double x, double y);
    // Marks it once it has left the screen by more than its size.
    void isOnScreen() override;

private:
    explicit Rocket(platform::Runtime& runtime) : Entity(runtime) {}
    void onCollision(Entity& other) override;
    void sendHit(std::string_view target, Entity& item, double x, double y);

    bool fired_ = false;
};

}  // namespace game
