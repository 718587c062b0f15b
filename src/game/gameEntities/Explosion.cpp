/*
 * Shows a blast: picks its sound and sheet from what caused it, puts the animated sprite in the
 * caller's layer and, for a scoring kill, adds a points label held inside the visible screen. The
 * sprite's "end" event then removes both, so the caller has nothing to clean up after a blast that
 * plays out.
 */
#include "gameEntities/Explosion.h"

#include <algorithm>

#include "controllers/soundController.h"
#include "gameEntities/Entity.h"
#include "libs/imageCells.h"
#include "platform/core/Runtime.h"
#include "platform/sprite/SpriteLibrary.h"

namespace game {
namespace {

constexpr ImageCells kPointsLabels{
    .path = "assets/images/points.png", .cellWidth = 80, .cellHeight = 20, .perRow = 5};

}  // namespace

Explosion::Explosion(platform::Runtime& runtime, ResourcesPreloader& preloader)
    : runtime_(runtime),
      blast_(preloader.getSprite("assets.effects.blast")),
      fireBlast_(preloader.getSprite("assets.effects.fireBlast")) {}

// Matches exact values only and counts cells from 1: 50 gives cell 3, while an unlisted value such
// as 75 falls back to cell 1.
int Explosion::pointsFrame(double points) {
    if (points == 25) return 2;
    if (points == 50) return 3;
    if (points == 100) return 4;
    if (points == 1000) return 5;
    return 1;
}

std::pair<double, double> Explosion::pointsPlace(const platform::Screen& screen, double x,
                                                 double y) {
    // The visible area reaches past the content area by the letterbox margins.
    const double halfW = kPointsLabels.cellWidth / 2, halfH = kPointsLabels.cellHeight / 2;
    // With a content width of 320 and an `originX` of -20, the visible span is -20 to 340, so the
    // centre of an 80 wide label stays between 20 and 300.
    const double left = screen.originX, right = screen.contentWidth - screen.originX;
    const double top = screen.originY, bottom = screen.contentHeight - screen.originY;
    return {std::clamp(x, left + halfW, right - halfW), std::clamp(y, top + halfH, bottom - halfH)};
}

std::shared_ptr<platform::AnimatedSprite> Explosion::create(platform::Group& layer,
                                                            const Entity* entity,
                                                            const ExplosionOptions& options) {
    // 1. The kind, and its sound.
    const bool byFireBlast = options.killedBy == "fireBlast";
    std::optional<int> sound;
    // The fire blast is tested first and so wins over "boss". Without an entity it has no sound,
    // as the sound id comes from the entity.
    if (byFireBlast) {
        if (entity) sound = entity->explosionSoundB;
    } else if (options.initBy == "boss") {
        sound = options.type == "wind" ? sound_config::Boss_wind : sound_config::Boss_impact;
    } else if (entity) {
        sound = entity->explosionSoundA;
    }
    if (sound) playSoundEvent(runtime_.events(), *sound);

    // 2. The blast where it happened.
    auto sprite = runtime_.sprites().create(byFireBlast ? fireBlast_ : blast_);
    // The sound has already been requested by now, so a blast without a picture is still heard.
    // The caller must be ready for null.
    if (!sprite) return nullptr;
    sprite->x = options.x;
    sprite->y = options.y;

    // 3. What the kill was worth, above and to the right of the blast, but kept
    // whole on screen: goblins die right under the top edge too.
    std::shared_ptr<platform::Sprite> label;
    if (entity && entity->earned && !entity->isMinigoblin) {
        const auto [x, y] = pointsPlace(runtime_.screen(), sprite->x + sprite->width() / 2,
                                        sprite->y - sprite->height() / 2);
        label = layer.insert(
            createCellSprite(runtime_.screen(), kPointsLabels, pointsFrame(entity->points), x, y));
    }

    // 4. Played once, then gone with its label.
    layer.insert(sprite);
    // The sprite keeps this listener, so a strong pointer to itself in the capture would form a
    // cycle and keep it alive. The label can be held strongly.
    std::weak_ptr<platform::AnimatedSprite> weakSprite = sprite;
    sprite->addEventListener("sprite",
                             platform::makeListener([weakSprite, label](const platform::Event& e) {
                                 if (e.as<platform::SpriteEvent>()->phase != "end") return false;
                                 if (auto blast = weakSprite.lock()) blast->removeSelf();
                                 if (label) label->removeSelf();
                                 return true;
                             }));
    // Started only after the listener is attached, so the "end" that clears the blast can't be
    // missed.
    sprite->play(sprite->sequence());
    return sprite;
}

}  // namespace game
