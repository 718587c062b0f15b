/*
 * Builds enemies by type, sends them down their paths and settles what happens when a rocket or
 * the home touches them. EnemyModule::create picks the sheet, draws a start away from the previous
 * one, adds the body and connects the listeners. Falling and diagonal goblins are moved by
 * impulses on their physics body, while sinusoidal goblins and the princess have x and y set by a
 * frame listener. Collisions lead to struckBy, which takes life and sets toDel, or to reachedHome,
 * where the end of the "arrived" animation starts the timed removal. The listeners use
 * shared_from_this, so they are connected once a shared_ptr owns the enemy.
 */
#include "gameEntities/Enemy.h"

#include <cmath>
#include <string>
#include <utility>

#include "configurations/sound_config.h"
#include "libs/random.h"
#include "platform/core/Runtime.h"
#include "platform/sprite/SpriteBody.h"
#include "platform/sprite/SpriteLibrary.h"

namespace game {
namespace {

// Indexed by type minus one, in step with sheets_: a new type needs its name at the matching
// place.
constexpr const char* kSheetNames[8] = {
    "assets.characters.goblinTypeA1",   "assets.characters.goblinTypeA2",
    "assets.characters.goblinTypeB1",   "assets.characters.goblinTypeB2",
    "assets.characters.goblinTypeC1",   "assets.characters.goblinTypeC2",
    "assets.characters.PrincessTypeA1", "assets.characters.PrincessTypeA2",
};
constexpr const char* kPunishmentSheet = "assets.punishment.punishment";

constexpr const char* kEnterFrame = "enterFrame";
// Besides recording the cause, this value works as a state: struckBy reads it to ignore rockets
// once the goblin has reached the home.
constexpr const char* kKilledByHome = "home";
constexpr const char* kKilledByFireBlast = "fireBlast";

// How close a new start may come to the previous one before it is drawn again.
constexpr double kFallingSpacing = 100;
constexpr double kDiagonalSpacing = 50;
constexpr double kSinusoidalSpacing = 80;
// Most candidates a start draws. A fair stream fails a hundred times in a row less
// than once in 10^16 starts; the bound is for one that never moves, which must not
// hold the game for ever: the last candidate is taken then.
constexpr int kStartTries = 100;

// A goblin "arrived" on the home attacks it for this long before it goes.
constexpr platform::Millis kAttackTime = 2000;

// The path decides more than the movement: create takes the name, life and body type from it, and
// stop and the slow motion branch on it.
EnemyPath pathOf(int type) {
    switch (type) {
        case 3:
        case 4: return EnemyPath::Diagonal;
        case 5:
        case 6: return EnemyPath::Sinusoidal;
        case 7: return EnemyPath::Princess;
        default: return EnemyPath::Falling;
    }
}

double distance(platform::Point a, platform::Point b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

}  // namespace

// ---------------------------------------------------------------------------
// The entity

Enemy::Enemy(platform::Runtime& runtime, int type, EnemyPath path,
             std::shared_ptr<platform::AnimatedSprite> sprite, SpriteFactory punishment)
    : Entity(runtime),
      type_(type),
      path_(path),
      config_(*enemy_config::find(type)),
      sprite_(std::move(sprite)),
      punishment_(std::move(punishment)) {}

// The bus outlives the enemy, so the listener is taken off here; its weak pointer would make it do
// nothing, but it would stay registered.
Enemy::~Enemy() {
    if (frameListener_) runtime().events().removeEventListener(kEnterFrame, frameListener_);
}

platform::BodyRef Enemy::body() const {
    return runtime().physics().bodyOf(*this);
}

// Until this sets onScreen, onCollision ignores everything. The threshold is half the created
// height above the top edge: with a height of 80, an enemy at y -41 is still out and one at y -39
// is in.
void Enemy::isOnScreen() {
    if (y > -createdHeight_ / 2) {
        onScreen = true;
        // Goblins are made far above the sky: their entrance plays again where it is seen.
        if (sprite_->sequence() == "falling") sprite_->play("falling");
    }
}

// Aims along the original line from start to target, not from where the goblin is now, so its
// direction survives a change of speed. The stored impulse is updated even for a stopped goblin;
// its body is left alone.
void Enemy::relaunch(double withSpeed, int times) {
    const Impulse impulse = scaleToSpeed(targetX, startX, targetY, startY, withSpeed);
    a = impulse.a;
    b = impulse.b;
    // A goblin frozen on the home stays there whatever slow motion does.
    if (stopped_) return;
    const platform::BodyRef ref = body();
    // Impulses add to the present velocity, so it is cleared first; otherwise the old speed would
    // remain under the new one.
    ref.setLinearVelocity(0, 0);
    for (int i = 0; i < times; ++i) ref.applyLinearImpulse(a, b);
}

// Physics paths leave the speed field as it is, so a second call gives the same result. Paths
// driven by frames halve the field itself, so each call must be matched by one cancelSlowMotion or
// the speed drifts.
void Enemy::performSlowMotion() {
    switch (path_) {
        case EnemyPath::Falling:
        case EnemyPath::Diagonal: relaunch(speed / 2, 1); break;
        case EnemyPath::Sinusoidal:
        case EnemyPath::Princess: speed /= 2; break;
    }
}

void Enemy::cancelSlowMotion() {
    switch (path_) {
        // Twice the base speed: the game's multiplier of 2 again, also for a goblin
        // that was made during the slow motion with half of it.
        case EnemyPath::Falling:
        // With a base speed of 4 and a multiplier of 2, speed is 8: the slow motion relaunches at
        // 4, and this applies the impulse for 4 twice.
        case EnemyPath::Diagonal: relaunch(originSpeed, 2); break;
        case EnemyPath::Sinusoidal:
        case EnemyPath::Princess: speed *= 2; break;
    }
}

// Halts a goblin at the home, with the means its path needs: a wave loses its frame listener, the
// others their velocity. stopped_ then keeps relaunch from setting a physics goblin moving again.
void Enemy::stop() {
    if (path_ == EnemyPath::Princess) return;
    // A pending removal (a mega blast's) must not take a goblin that reached the
    // home: it leaves by the home's path, unscored.
    cancelDestroy();
    stopped_ = true;
    if (path_ == EnemyPath::Sinusoidal) {
        endFrameHandler();
        return;
    }
    // Sinusoidal goblins have had this flag since create; the physics paths get it here, when
    // impulses no longer drive them.
    hasOwnPath = true;
    body().setLinearVelocity(0, 0);
}

// Rockets are refused during the attack by the attacking flag, and between touching the home and
// the attack by the killedBy test in struckBy. The princess passes the home without effect.
void Enemy::onCollision(Entity& other) {
    if (!onScreen) return;
    if (other.name == entityNames::rocket) {
        if (!attacking) struckBy(other);
    } else if (other.name == entityNames::home && path_ != EnemyPath::Princess) {
        reachedHome();
    }
}

void Enemy::struckBy(const Entity& rocket) {
    // Once on the home it belongs to the home; a late rocket changes nothing.
    if (killedBy == kKilledByHome) return;
    // A goblin starts with life 1, so a rocket of power 0.5 leaves 0.5 and shows the mark, and a
    // second one brings it to 0 and sets toDel. The princess starts at 0.5 and falls to the first.
    // Once toDel is set, further rockets take no life and show no mark.
    if (!toDel) {
        life -= rocket.power;
        if (life <= 0) {
            toDel = true;
        } else {
            punishmentEffect();
        }
    }
    // Outside the life test on purpose of order: a fire blast is recorded even if the enemy
    // survives it or was already marked for deletion.
    if (rocket.isFireBlast) killedBy = kKilledByFireBlast;
}

// stop cancels any pending removal, so it has to come before the removal that onSpriteEvent
// schedules when "arrived" ends.
void Enemy::reachedHome() {
    sprite_->play("arrived");
    killedBy = kKilledByHome;
    stop();
}

void Enemy::onSpriteEvent(const platform::SpriteEvent& event) {
    // "falling" is played once too: only the end of "arrived" starts the attack.
    if (event.phase != "end" || sprite_->sequence() != "arrived") return;
    // Set before the delayed removal so that rockets are ignored for the whole attack.
    attacking = true;
    destroy(kAttackTime);
}

void Enemy::listenForArrival() {
    // The enemy keeps this listener in spriteListener_, so a strong pointer in it would make the
    // enemy own itself and never be freed.
    std::weak_ptr<Enemy> weak = std::static_pointer_cast<Enemy>(shared_from_this());
    spriteListener_ = platform::makeListener([weak](const platform::Event& e) {
        auto self = weak.lock();
        const auto* event = e.as<platform::SpriteEvent>();
        if (self && event) self->onSpriteEvent(*event);
        return false;
    });
    sprite_->addEventListener("sprite", spriteListener_);
}

// Takes the sprite's size as it is at the call; isOnScreen and stepPrincess measure their edges
// with it. The enemy must already be owned by a shared_ptr.
void Enemy::finishCreation() {
    createdWidth_ = sprite_->width();
    createdHeight_ = sprite_->height();
    listenForCollisions();
    listenForArrival();
}

// Shows the mark of a hit that did not kill. Two listeners run it: one on the frame event moves
// the mark with the enemy, one on the mark itself cleans up when its animation ends. Without a
// sheet or a sprite there is neither mark nor sound.
void Enemy::punishmentEffect() {
    if (!punishment_) return;
    auto mark = runtime().sprites().create(punishment_, std::string("punishment"));
    if (!mark) return;
    mark->x = x;
    mark->y = y;
    // In the enemy's own layer the copied x and y mean the same place; the stage stands in when
    // the enemy has no parent.
    const platform::GroupPtr layer = parent();
    (layer ? *layer : runtime().stage()).insert(mark);
    mark->play("punishment");
    requestSound(sound_config::Cursed_shot2);

    // The mark follows the enemy while it plays, and stays put once the enemy is gone.
    platform::EventBus& events = runtime().events();
    std::weak_ptr<Enemy> weakEnemy = std::static_pointer_cast<Enemy>(shared_from_this());
    std::weak_ptr<platform::AnimatedSprite> weakMark = mark;
    auto follow = std::make_shared<platform::ListenerFn>();
    // The function refers to itself in order to unsubscribe; a strong pointer here would be a
    // cycle that keeps it alive for ever.
    std::weak_ptr<platform::ListenerFn> weakFollow = follow;
    *follow = [&events, weakEnemy, weakMark, weakFollow](const platform::Event&) {
        auto shown = weakMark.lock();
        // Covers a mark taken away before its animation ended, for instance with its layer: the
        // end event may then not come, so the follower unsubscribes itself.
        if (!shown || shown->wasRemoved()) {
            if (auto self = weakFollow.lock()) events.removeEventListener(kEnterFrame, self);
            return false;
        }
        auto enemy = weakEnemy.lock();
        if (enemy && !enemy->wasRemoved()) {
            shown->x = enemy->x;
            shown->y = enemy->y;
        }
        return false;
    };
    events.addEventListener(kEnterFrame, follow);
    mark->addEventListener(
        "sprite", platform::makeListener([&events, follow, weakMark](const platform::Event& e) {
            if (e.as<platform::SpriteEvent>()->phase != "end") return false;
            // The follower goes first, so no later frame moves a mark that has been removed.
            events.removeEventListener(kEnterFrame, follow);
            if (auto shown = weakMark.lock()) shown->removeSelf();
            return true;
        }));
}

// ---------------------------------------------------------------------------
// Paths that move by themselves

void Enemy::startFrameHandler() {
    // Tells whether the path still wants frames, apart from whether the listener is registered:
    // stopFrameHandler leaves it true so that restartFrameHandler can resume, while
    // endFrameHandler clears it and makes a restart do nothing.
    hasFrameHandler_ = true;
    std::weak_ptr<Enemy> weak = std::static_pointer_cast<Enemy>(shared_from_this());
    frameListener_ = platform::makeListener([weak](const platform::Event&) {
        if (auto self = weak.lock()) self->onFrame();
        return false;
    });
    runtime().events().addEventListener(kEnterFrame, frameListener_);
}

void Enemy::endFrameHandler() {
    hasFrameHandler_ = false;
    stopFrameHandler();
}

void Enemy::stopFrameHandler() {
    if (frameListener_) runtime().events().removeEventListener(kEnterFrame, frameListener_);
}

void Enemy::restartFrameHandler() {
    if (hasFrameHandler_ && frameListener_) {
        runtime().events().addEventListener(kEnterFrame, frameListener_);
    }
}

// Unlike stopFrameHandler, this leaves the listener registered and just marks it held;
// isFrameHandlerRunning therefore checks both conditions.
void Enemy::holdFrameHandler(bool held) {
    if (frameListener_) runtime().events().holdEventListener(kEnterFrame, frameListener_, held);
}

bool Enemy::isFrameHandlerRunning() const {
    auto& events = runtime().events();
    return frameListener_ && events.hasEventListener(kEnterFrame, frameListener_) &&
           !events.isEventListenerHeld(kEnterFrame, frameListener_);
}

void Enemy::onFrame() {
    // The object can outlive its removal from the display while something still holds it, so the
    // listener is ended here too.
    if (wasRemoved()) {
        endFrameHandler();
        return;
    }
    if (path_ == EnemyPath::Princess) {
        stepPrincess();
    } else {
        stepWave();
    }
}

// Turns a sine wave onto the direction given by waveC_ and waveS_, with tempX as the distance
// along it. Direction (0, 1) gives x = startX - w and y = startY + tempX, a descent swinging
// sideways; (1, 0) gives x = startX + tempX and y = startY + w. The sine takes tempX / frequency_
// in radians, so a larger frequency_ makes a longer wave.
void Enemy::placeOnWave() {
    const double w = amplitude_ * std::sin(tempX / frequency_);
    x = startX + tempX * waveC_ - w * waveS_;
    y = startY + tempX * waveS_ + w * waveC_;
}

// Speed is path length per frame here, not per second. The descent has no end of its own: it goes
// on until stop or a removal ends the listener.
void Enemy::stepWave() {
    tempX += speed;
    placeOnWave();
}

// She crosses towards one edge, turns once, and leaves by the side opposite to that edge. With a
// content width of 480 and a created width of 60, heading right she turns from x 420 on and is
// gone below x -60; heading left she turns at x 60 or less and is gone beyond 540.
void Enemy::stepPrincess() {
    const double contentWidth = runtime().screen().contentWidth;
    const double previousX = x;
    tempX += heading_ * speed;
    if (!turned_ && ((heading_ < 0 && previousX <= createdWidth_) ||
                     (heading_ > 0 && previousX >= contentWidth - createdWidth_))) {
        turned_ = true;
        heading_ = -heading_;
    }
    placeOnWave();
    // Being outside counts only after the turn, since she may also start beyond an edge.
    if (turned_ && (x < -createdWidth_ || x > contentWidth + createdWidth_)) {
        requestSound(sound_config::Allied_out);
        endFrameHandler();
        // With an empty name she no longer matches tests by name such as those in onCollision,
        // while toDel marks her for deletion.
        name.clear();
        toDel = true;
    }
}

// ---------------------------------------------------------------------------
// The module

EnemyModule::EnemyModule(platform::Runtime& runtime, ResourcesPreloader& preloader,
                         RandomLibrary& random)
    : runtime_(runtime), random_(random), punishment_(preloader.getSprite(kPunishmentSheet)) {
    for (std::size_t i = 0; i < sheets_.size(); ++i)
        sheets_[i] = preloader.getSprite(kSheetNames[i]);
}

// The previous start is shared by all the paths, so a diagonal start also limits the next falling
// one. The first start has nothing to be close to, and a distance equal to the spacing is
// accepted.
bool EnemyModule::tooClose(platform::Point p, double spacing) const {
    return previousStart_ && distance(p, *previousStart_) < spacing;
}

platform::Point EnemyModule::fallingStart(double width) {
    const auto stream = randomStreams::getEnemyStartPosition;
    const double third = runtime_.screen().contentWidth / 3;
    const double half = runtime_.screen().contentWidth / 2;
    platform::Point p;
    int tries = 0;
    do {
        p = {10 * random_.random(4, 31, stream), -2 * width};
    } while (tooClose(p, kFallingSpacing) && ++tries < kStartTries);
    // Away from the previous column: from the left third to the right, from the
    // right half to the left; the middle keeps its draw.
    if (previousStart_) {
        // On a content width of 480, a previous x of 100 is below 160 and the new x is drawn from
        // 300 to 400; a previous x of 310 is above 240 and it is drawn from 40 to 250; from 160 to
        // 240 the first draw stands.
        if (previousStart_->x < third) {
            p.x = 10 * random_.random(30, 40, stream);
        } else if (previousStart_->x > half) {
            p.x = 10 * random_.random(4, 25, stream);
        }
    }
    previousStart_ = p;
    return p;
}

// Picks the left or right top corner, then x on either side of that edge. The x has to be drawn
// first because y depends on it: beside the screen the goblin may start at any height of the zone,
// but over the screen it must start above the top, by at least its own height, to stay out of
// view.
platform::Point EnemyModule::diagonalStart(const enemy_config::RedZone& zone, double height) {
    const auto stream = randomStreams::getDiagonalEnemyStartPosition;
    const double w = runtime_.screen().contentWidth, h = runtime_.screen().contentHeight;
    // Both corners are as wide as the left one.
    const double zoneWidth = w / zone.leftWidthK, zoneHeight = h / zone.heightK;
    platform::Point p;
    int tries = 0;
    do {
        if (random_.random(1, 2, stream) == 2) {
            p.x = random_.random(-zoneWidth, zoneWidth, stream);
            p.y = p.x < 0 ? random_.random(0, zoneHeight, stream)
                          : random_.random(-zoneHeight, -height, stream);
        } else {
            p.x = random_.random(w - zoneWidth, w + zoneWidth, stream);
            p.y = p.x > w ? random_.random(0, zoneHeight, stream)
                          : random_.random(-zoneHeight, -height, stream);
        }
    } while (tooClose(p, kDiagonalSpacing) && ++tries < kStartTries);
    previousStart_ = p;
    return p;
}

platform::Point EnemyModule::sinusoidalStart() {
    const auto stream = randomStreams::getSinusoidalEnemyStartPosition;
    const double w = runtime_.screen().contentWidth;
    platform::Point p;
    // After a start in the left third the next must lie in the right half: on a width of 480, a
    // previous x of 100 rejects candidates below 240. When the tries run out, the last candidate
    // is kept even if it fails this.
    const auto again = [&] {
        if (!previousStart_) return false;
        return (previousStart_->x < w / 3 && p.x < w / 2) || tooClose(p, kSinusoidalSpacing);
    };
    int tries = 0;
    do {
        p = {10 * random_.random(7, 37, stream), -1.2 * runtime_.screen().contentHeight};
    } while (again() && ++tries < kStartTries);
    previousStart_ = p;
    return p;
}

// The body is a sensor, so contacts are reported but push nothing. Without a "falling" set the
// goblin is still created, but has no body to collide with. The enemy must already be owned by a
// shared_ptr.
void EnemyModule::addGoblinBody(Enemy& enemy, const enemy_config::EnemyType& config) {
    auto def = platform::bodyFromSet(enemy.sprite().sheet(), "falling", 0.5,
                                     {.type = platform::BodyType::Dynamic,
                                      .density = config.density,
                                      .friction = config.friction,
                                      .bounce = config.bounce,
                                      .isSensor = true,
                                      .isFixedRotation = true,
                                      .category = bodyKinds::enemy,
                                      .collidesWith = bodyKinds::enemyTouches});
    if (!def) {
        runtime_.log().print("Enemy: type {} has no \"falling\" set to shape its body",
                             enemy.type());
        return;
    }
    runtime_.physics().addBody(enemy.shared_from_this(), *def);
}

// Returns null, with a line in the log, for a type outside 1 to 8 or a sheet that is not loaded.
// The caller gets an enemy that is placed and listening, but not yet inserted into a layer.
std::shared_ptr<Enemy> EnemyModule::create(int type, const EnemyOptions& options) {
    if (type < 1 || type > 8) {
        runtime_.log().print("Enemy: no enemy of type {}", type);
        return nullptr;
    }
    const SpriteFactory& sheet = sheets_[static_cast<std::size_t>(type - 1)];
    if (!sheet) {
        runtime_.log().print("Enemy: the sheet {} is not loaded", kSheetNames[type - 1]);
        return nullptr;
    }
    const enemy_config::EnemyType& config = *enemy_config::find(type);
    const EnemyPath path = pathOf(type);
    const double w = runtime_.screen().contentWidth, h = runtime_.screen().contentHeight;
    const double m = options.speedMultiplier;

    // Measured as created, on the sheet's first frame, before any set is played.
    auto sprite = runtime_.sprites().create(sheet);
    std::shared_ptr<Enemy> enemy(new Enemy(runtime_, type, path, sprite, punishment_));
    enemy->createdWidth_ = sprite->width();
    enemy->createdHeight_ = sprite->height();
    enemy->insert(sprite);

    enemy->name =
        std::string(path == EnemyPath::Princess ? entityNames::fakeEnemy : entityNames::enemy);
    enemy->life = path == EnemyPath::Princess ? 0.5 : 1;
    enemy->onScreen = false;
    enemy->points = config.points;
    enemy->explosionSoundA = config.explosionAevent;
    enemy->explosionSoundB = config.explosionBevent;
    // speed carries the multiplier and originSpeed does not, which is what lets cancelSlowMotion
    // work from the base speed.
    enemy->speed = config.speed * m;
    enemy->originSpeed = config.speed;

    switch (path) {
        case EnemyPath::Falling:
        case EnemyPath::Diagonal: {
            const platform::Point start =
                path == EnemyPath::Falling
                    ? fallingStart(enemy->createdWidth_)
                    : diagonalStart(config.redZone.value_or(enemy_config::redZone),
                                    enemy->createdHeight_);
            enemy->startX = start.x;
            enemy->startY = start.y;
            if (path == EnemyPath::Falling) {
                // Start and target share the same x, so the fall is vertical.
                enemy->targetX = start.x;
            } else {
                // Across: from the left half to the right part of the home, and back.
                enemy->targetX = start.x < w / 2 ? w / 2 + w / 3 : w / 2 - w / 3;
            }
            enemy->targetY = h;
            const Impulse impulse =
                scaleToSpeed(enemy->targetX, start.x, enemy->targetY, start.y, enemy->speed);
            // The impulse is stored, not applied: nothing in create pushes the body.
            enemy->a = impulse.a;
            enemy->b = impulse.b;
            enemy->x = start.x;
            enemy->y = start.y;
            addGoblinBody(*enemy, config);
            sprite->play("falling");
            break;
        }
        case EnemyPath::Sinusoidal: {
            const platform::Point start = sinusoidalStart();
            enemy->startX = start.x;
            enemy->startY = start.y;
            enemy->targetX = start.x;
            enemy->targetY = h / 2;
            enemy->amplitude_ = config.amplitude.value_or(0);
            enemy->frequency_ = config.frequency.value_or(1);
            // Straight down towards the aim, so the wave swings sideways.
            const double dx = enemy->targetX - start.x, dy = enemy->targetY - start.y;
            // The target lies at half the height and the start 1.2 heights above the top, so with
            // a height of 480 dy is 816 and the length cannot be zero. As dx is 0, the direction
            // comes out as (0, 1).
            const double length = std::hypot(dx, dy);
            enemy->waveC_ = dx / length;
            enemy->waveS_ = dy / length;
            break;
        }
        case EnemyPath::Princess: {
            enemy->startX = options.x.value_or(0);
            enemy->startY = options.y.value_or(0);
            enemy->targetX = options.endX.value_or(enemy->startX);
            enemy->targetY = enemy->startY;
            enemy->amplitude_ = config.amplitude.value_or(0);
            enemy->frequency_ = config.frequency.value_or(1);
            // Sideways whichever side she comes from; she sets off back towards the
            // middle when she starts on the right.
            enemy->waveC_ = 1;
            enemy->waveS_ = 0;
            enemy->heading_ = enemy->startX > 0 ? -1 : 1;
            break;
        }
    }

    if (path == EnemyPath::Sinusoidal || path == EnemyPath::Princess) {
        // The path parameter starts at the start x, not at 0: the wave's first point
        // lies that far along it.
        enemy->tempX = enemy->startX;
        // A sinusoidal start at x 200, y -576 gives a first point at y -376; a princess starting
        // at x 400 first appears at x 800.
        enemy->placeOnWave();
        enemy->hasOwnPath = true;
        if (path == EnemyPath::Sinusoidal) {
            addGoblinBody(*enemy, config);
            sprite->play("falling");
        } else {
            // Static, because placeOnWave moves her and no force should; the shape comes from her
            // bounds, so the sprite has to be inserted before this.
            runtime_.physics().addBody(enemy, {.type = platform::BodyType::Static,
                                               .shape = platform::ShapeKind::Bounds,
                                               .density = config.density,
                                               .friction = config.friction,
                                               .bounce = config.bounce,
                                               .isSensor = true,
                                               .isFixedRotation = true,
                                               .category = bodyKinds::enemy,
                                               .collidesWith = bodyKinds::enemyTouches});
            sprite->play("appear");
        }
        enemy->startFrameHandler();
    }

    enemy->listenForCollisions();
    enemy->listenForArrival();
    return enemy;
}

}  // namespace game
