#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "platform/display/Group.h"
#include "platform/sprite/AnimatedSprite.h"
#include "resourcesPreloader.h"

namespace platform {
class Runtime;
struct Screen;
}  // namespace platform

namespace game {

class Entity;

struct ExplosionOptions {
    double x = 0, y = 0;
    // "fireBlast" from the entity, or "boss" for a rocket striking the hull.
    std::optional<std::string> killedBy;
    // "boss" for the boss fight's own blasts.
    std::optional<std::string> initBy;
    // "wind" for the boss's gusts; "megaBlast" for its victims (no look of its own).
    std::optional<std::string> type;
};

// The blast that shows a kill or a blow of the boss fight, with its sound and,
// for a kill that earned points, the points it was worth.
class Explosion {
public:
    // Takes the two blast sheets from the preloader.
    Explosion(platform::Runtime& runtime, ResourcesPreloader& preloader);

    // The playing blast in `layer`; it removes itself (and its points label) at
    // the end of its set. `entity` is what exploded, or nothing for the boss's own
    // blasts. The caller may pause and play it with the game.
    std::shared_ptr<platform::AnimatedSprite> create(platform::Group& layer, const Entity* entity,
                                                     const ExplosionOptions& options);

    // The cell of the points labels that shows a kill's value.
    static int pointsFrame(double points);
    // Where a points label meant for (x, y) goes: moved just enough to show whole
    // on the visible screen.
    static std::pair<double, double> pointsPlace(const platform::Screen& screen, double x,
                                                 double y);

private:
    platform::Runtime& runtime_;
    SpriteFactory blast_, fireBlast_;
};

}  // namespace game
