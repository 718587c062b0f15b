#pragma once

#include <memory>

#include "gameEntities/Enemy.h"
#include "resourcesPreloader.h"

namespace platform {
class Runtime;
}

namespace game {

// A goblin the boss ship drops through a trapdoor. It falls like a falling
// goblin towards its aim point, scores nothing and laughs when it is shot.
class MiniGoblin : public Enemy {
public:
    static constexpr int type = 9;

    // A mini goblin at (x, y) heading for (aimX, aimY) at its speed times the
    // multiplier, not yet in any layer; the controller gives it its launch impulse.
    // Nothing without its sheet.
    static std::shared_ptr<MiniGoblin> create(platform::Runtime& runtime,
                                              const SpriteFactory& sheet, double x, double y,
                                              double aimX, double aimY, double speedMultiplier);

protected:
    void struckBy(const Entity& rocket) override;

private:
    MiniGoblin(platform::Runtime& runtime, std::shared_ptr<platform::AnimatedSprite> sprite);
};

}  // namespace game
