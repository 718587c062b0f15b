/*
 * Makes the goblins that the boss ship drops and decides what a rocket's hit does to them. create
 * takes speed and body values from the enemy table, works out the impulse towards the aim point
 * and stores it without applying it, then adds the body and starts the falling animation. struckBy
 * later takes life away and marks the goblin for deletion.
 */
#include "gameEntities/MiniGoblin.h"

#include <string>
#include <utility>

#include "configurations/enemy_config.h"
#include "configurations/sound_config.h"
#include "platform/core/Runtime.h"
#include "platform/sprite/SpriteBody.h"
#include "platform/sprite/SpriteLibrary.h"

namespace game {

MiniGoblin::MiniGoblin(platform::Runtime& runtime, std::shared_ptr<platform::AnimatedSprite> sprite)
    : Enemy(runtime, type, EnemyPath::Falling, std::move(sprite), nullptr) {}

std::shared_ptr<MiniGoblin> MiniGoblin::create(platform::Runtime& runtime,
                                               const SpriteFactory& sheet, double x, double y,
                                               double aimX, double aimY, double speedMultiplier) {
    if (!sheet) return nullptr;
    // The enemy table must have a row for this type, since the result is read at once.
    const enemy_config::EnemyType& row = *enemy_config::find(type);
    auto sprite = runtime.sprites().create(sheet);
    std::shared_ptr<MiniGoblin> goblin(new MiniGoblin(runtime, sprite));
    goblin->insert(sprite);

    goblin->name = std::string(entityNames::enemy);
    goblin->life = 1;
    goblin->isMinigoblin = true;
    goblin->points = row.points;
    goblin->onScreen = false;
    goblin->speed = row.speed * speedMultiplier;
    // Keeps the table's speed without the multiplier: for a row speed of 100 and a multiplier of
    // 1.5, speed is 150 and originSpeed 100.
    goblin->originSpeed = row.speed;
    goblin->startX = x;
    goblin->startY = y;
    goblin->targetX = aimX;
    goblin->targetY = aimY;
    // Uses the multiplied speed, so speed must be set before this line.
    const Impulse impulse = scaleToSpeed(aimX, x, aimY, y, goblin->speed);
    goblin->a = impulse.a;
    goblin->b = impulse.b;
    goblin->x = x;
    goblin->y = y;

    auto body = platform::bodyFromSet(sprite->sheet(), "falling", 0.5,
                                      {.type = platform::BodyType::Dynamic,
                                       .density = row.density,
                                       .friction = row.friction,
                                       .bounce = row.bounce,
                                       .isSensor = true,
                                       .isFixedRotation = true,
                                       .category = bodyKinds::enemy,
                                       .collidesWith = bodyKinds::enemyTouches});
    // Without a "falling" shape the goblin is still returned, but has no body to be hit.
    if (body) runtime.physics().addBody(goblin, *body);
    goblin->finishCreation();
    sprite->play("falling");
    return goblin;
}

void MiniGoblin::struckBy(const Entity& rocket) {
    // Once on the home it belongs to the home, as any goblin.
    if (killedBy == "home") return;
    // A goblin already marked loses no more life and does not laugh twice. Two cursed hits of 0.5
    // take its life from 1 to 0.5 to 0, and the second one marks it.
    if (!toDel) {
        life -= rocket.power;
        // A cursed rocket's half leaves it standing, unmarked.
        if (life <= 0) {
            // The random offset is added to the first laugh's id, so the laughs must keep
            // consecutive ids.
            requestSound(sound_config::Minions_laught1 + runtime().random().between(0, 2));
            toDel = true;
        }
    }
    if (rocket.isFireBlast) killedBy = "fireBlast";
}

}  // namespace game
