/*
 * Plays the boss fight from the distant ship to the return of the game music. BossShip moves
 * through its phases by itself: a finished tween or a timer's beat starts the next step, and
 * running out of lives breaks into the arrival or the fight to begin the destruction. The game
 * learns of the turning points through the callbacks in BossOptions and receives the dropped
 * goblins in the enemies list. Tweens go through one TransitionManager and timers through five
 * handles, so that pause(), resume() and stop() can reach them. Boss owns the current ship and its
 * registry and forwards the game's calls to them.
 */
#include "gameEntities/Boss.h"

#include <algorithm>
#include <string>
#include <utility>

#include "controllers/soundController.h"
#include "gameEntities/Explosion.h"
#include "gameEntities/MiniGoblin.h"
#include "libs/imageCells.h"
#include "libs/random.h"
#include "platform/core/Runtime.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/sprite/SpriteLibrary.h"

namespace game {
namespace {

namespace cfg = bossConfiguration;
namespace timing = bossConfiguration::timing;
using cfg::H;
using cfg::W;
using platform::Image;

// The ship, in the ship group's coordinates.
constexpr double kHullWidth = 360, kHullHeight = 158;
constexpr double kHullX = W / 2, kHullY = H / 4.1;
constexpr double kRopeY = H / 8.5;
constexpr double kEyeY = H / 3.2;
// Negative, so the two crew goblins stand above the ship group's origin.
constexpr double kCrewY = -42;
constexpr double kCrewGoblin1X = W / 16, kCrewGoblin2X = W / 2.8;
constexpr double kKingY = H / 6.2;
constexpr double kPropellerY = H / 2.1;
constexpr std::array<double, 3> kPropellerX{W / 2.7, W / 2, W / 1.59};
constexpr double kBandageY = 100;
constexpr double kWreckX = W / 2.3, kWreckY = 100;
constexpr double kPointsY = H / 3;
// The hull's outline around the hull image's centre: the lower, solid part of the boat.
constexpr std::array<platform::Point, 4> kHullOutline{
    {{-170, -1}, {170, -1}, {172, 60}, {-172, 60}}};

// The ship group's height: from above the screen down to where it hovers.
constexpr double kShipHiddenY = -kHullHeight;
// From -158, the hidden height, down to -20, the group travels 138 units; disappear() takes the
// same way back.
constexpr double kShipHoverY = -20;

// The distant ship in the background layer, in front of the sky and the clouds.
constexpr std::size_t kFarAwayIndex = 2;
constexpr double kFarAwayX = W / 6, kFarAwayY = H / 6, kFarAwayEndX = W / 1.2;

// The destruction blasts along the hull, in the play layer.
constexpr double kBlastX = W / 3.42, kBlastSpacing = W / 9.6, kBlastY = H / 4;
// The departure blasts, by propeller (from 1): the middle one, the left, the right.
constexpr std::array<int, 3> kDeparturePropeller{2, 1, 3};

// The loop has a channel of its own, so that stopping it by channel cuts off no other sound.
constexpr int kPropellerChannel = 5;

constexpr ImageCells kPointsLabels{
    .path = "assets/images/points.png", .cellWidth = 80, .cellHeight = 20, .perRow = 5};

std::shared_ptr<Image> image(const char* path, double x, double y, double width, double height) {
    return Image::create({.path = path, .x = x, .y = y, .width = width, .height = height});
}

void requestMusic(platform::EventBus& events, int musicId, const char* command) {
    events.dispatchEvent(SoundRequest("music", musicId, command));
}

}  // namespace

// ---------------------------------------------------------------------------
// The ship

BossShip::BossShip(const BossDeps& deps, const BossSheets& sheets, BossOptions options,
                   const bossConfiguration::BossRow& row)
    : Entity(deps.runtime),
      deps_(deps),
      sheets_(sheets),
      options_(std::move(options)),
      row_(row),
      bossNumber_(options_.bossNumber),
      speedMultiplier_(options_.speedMultiplier.value_or(1)),
      enemies_(options_.enemies ? options_.enemies : &ownEnemies_) {}

// The timer callbacks hold the ship only weakly, so it can go while they are still scheduled. They
// are cancelled here so that they do not keep firing for nothing.
BossShip::~BossShip() {
    auto& timers = deps_.runtime.timers();
    for (auto* timer : {&arrivalTimer_, &waveTimer_, &blastTimer_, &windTimer_, &departureTimer_})
        timers.cancel(*timer);
}

// Returns null for a boss number without a row. The opening runs from here and not from the
// constructor, because its timers and tweens call shared_from_this(), which works only once a
// shared_ptr owns the ship.
std::shared_ptr<BossShip> BossShip::create(const BossDeps& deps, const BossSheets& sheets,
                                           const std::shared_ptr<TransitionManager>& transitions,
                                           platform::Group& background, platform::Group& play,
                                           BossOptions options) {
    const cfg::BossRow* row = cfg::find(options.bossNumber);
    if (!row) {
        deps.runtime.log().print("Boss: no boss number {}", options.bossNumber);
        return nullptr;
    }
    std::shared_ptr<BossShip> ship(new BossShip(deps, sheets, std::move(options), *row));
    ship->transitions_ = transitions;
    ship->background_ = std::static_pointer_cast<platform::Group>(background.shared_from_this());
    ship->play_ = std::static_pointer_cast<platform::Group>(play.shared_from_this());
    ship->start(background);
    return ship;
}

// Runs a step on each beat, with the count starting at 1. The weak reference keeps a pending timer
// from holding the ship alive, while the lock holds the ship for the length of the step. The
// caller must store the handle in one of the timer members, or pause() and stop() will miss it.
platform::TimerHandle BossShip::every(platform::Millis delay, int iterations, Step step) {
    std::weak_ptr<BossShip> weak = std::static_pointer_cast<BossShip>(shared_from_this());
    return deps_.runtime.timers().performWithDelay(
        delay,
        [weak, step = std::move(step)](const platform::TimerEvent& e) {
            if (auto self = weak.lock()) step(*self, e.count);
        },
        iterations);
}

// Adds the tween to the shared registry, so that pauseAll() and cancelAll() reach it. When the
// registry is gone the result is null and the follow-up never runs, which ends the chain of phases
// there.
TransitionManager::EntryPtr BossShip::tween(const platform::DisplayObjectPtr& object,
                                            platform::TweenDef def,
                                            std::function<void(BossShip&)> then) {
    if (then) {
        std::weak_ptr<BossShip> weak = std::static_pointer_cast<BossShip>(shared_from_this());
        def.onComplete = [weak, then = std::move(then)](platform::DisplayObject&) {
            if (auto self = weak.lock()) then(*self);
        };
    }
    auto registry = transitions_.lock();
    return registry ? registry->add(object, std::move(def)) : nullptr;
}

// Returns null when the sheet is missing, so each animated part is optional and its users test it.
// The sprite is already playing but belongs to no group yet; animatedParts_ remembers it for
// pause().
std::shared_ptr<platform::AnimatedSprite> BossShip::animated(const SpriteFactory& sheet,
                                                             const char* setName, double atX,
                                                             double atY) {
    if (!sheet) return nullptr;
    auto sprite = deps_.runtime.sprites().create(sheet, std::string(setName));
    sprite->x = atX;
    sprite->y = atY;
    sprite->play(setName);
    animatedParts_.push_back(sprite);
    return sprite;
}

void BossShip::call(const std::function<void()>& callback) {
    if (callback) callback();
}

void BossShip::blast(platform::Group& layer, double atX, double atY, bool wind) {
    // Blasts that have finished are dropped before a new one is added, so the list does not grow
    // with the length of the fight.
    std::erase_if(explosions_, [](const auto& shown) { return shown->wasRemoved(); });
    ExplosionOptions options{.x = atX, .y = atY, .initBy = "boss"};
    if (wind) options.type = "wind";
    if (auto sprite = deps_.explosion.create(layer, nullptr, options))
        explosions_.push_back(sprite);
}

void BossShip::propellerLoop(bool on) {
    // Only a change is sent on, so repeated calls neither start a second loop nor post needless
    // stops.
    if (propellerPlaying_ == on) return;
    propellerPlaying_ = on;
    requestPropeller(on);
}

void BossShip::requestPropeller(bool on) {
    // The stop names an effect that never plays: only the channel matters.
    deps_.runtime.events().dispatchEvent(SoundRequest(
        "event", on ? sound_config::Propeller : sound_config::Score_increment, on ? "play" : "stop",
        SoundOptions{.loops = -1, .channel = kPropellerChannel}));
}

// Phase 1: far away.
void BossShip::start(platform::Group& background) {
    auto& events = deps_.runtime.events();
    // The stop goes out before the play, because a music stop ends whichever track is current and
    // would otherwise silence the boss music.
    requestMusic(events, sound_config::Game_music, "stop");
    requestMusic(events, sound_config::Boss_music, "play");

    parts_.farAway = animated(sheets_.farAway, "boatFarAway", kFarAwayX, kFarAwayY);
    if (!parts_.farAway) {
        // Without the distant ship there is nothing to wait for.
        build();
        return;
    }
    // Capped by the number of children: a background holding a single child gets the ship at index
    // 1.
    background.insertAt(std::min(kFarAwayIndex, background.numChildren()), parts_.farAway);
    tween(parts_.farAway, {.time = timing::farAwayMove, .x = kFarAwayEndX},
          [](BossShip& self) { self.build(); });
}

// Phase 2: arriving.
void BossShip::build() {
    // Without the play layer there is nowhere to put the ship, and the sequence ends here.
    auto play = play_.lock();
    if (!play) return;
    phase_ = BossPhase::Arriving;

    // Order of insertion is order of drawing. The rope, the trapdoors, the crew and the king go in
    // before the hull and are partly hidden by it, while the eye and the propellers lie on top.
    parts_.rope = insert(image("assets/boss/backRope.png", W / 2, kRopeY, 226, 76));
    parts_.flash =
        insert(image("assets/boss/boatMainWhite.png", kHullX, kHullY, kHullWidth, kHullHeight));
    // The white copy of the hull waits unseen, behind the hull, until flashHull() brings it to the
    // front.
    parts_.flash->alpha = 0;
    for (std::size_t i = 0; i < cfg::trapdoor.size(); ++i) {
        const cfg::Trapdoor& door = cfg::trapdoor[i];
        auto picture = image("assets/boss/boatDoor.png", door.x, door.y, 64, 44);
        // With the anchor in its top left corner the picture turns about that corner, like a door
        // on a hinge, when swingTrapdoors() changes its rotation.
        picture->setAnchor(0, 0);
        picture->xScale = door.scale;
        picture->rotation = door.closeRotation;
        parts_.trapdoors[i] = insert(picture);
    }
    const auto place = [this](const std::shared_ptr<platform::AnimatedSprite>& sprite) {
        if (sprite) insert(sprite);
        return sprite;
    };
    parts_.crewGoblin1 = place(animated(sheets_.goblin, "fighting", kCrewGoblin1X, kCrewY));
    parts_.king = place(animated(sheets_.king, "fighting", W / 2, kKingY));
    parts_.crewGoblin2 = place(animated(sheets_.goblin, "fighting", kCrewGoblin2X, kCrewY));
    parts_.hull =
        insert(image("assets/boss/boatMain.png", kHullX, kHullY, kHullWidth, kHullHeight));
    parts_.eye = place(animated(sheets_.eye, "open", W / 2, kEyeY));
    for (std::size_t i = 0; i < kPropellerX.size(); ++i)
        parts_.propellers[i] =
            place(animated(sheets_.propeller, "turning", kPropellerX[i], kPropellerY));

    // On top of the play layer, just above the screen.
    x = 0;
    y = kShipHiddenY;
    play->insert(std::static_pointer_cast<BossShip>(shared_from_this()));
    name = std::string(entityNames::boss);
    lives = row_.lives;
    std::vector<platform::Point> outline;
    // The outline is given around the hull's centre but the body belongs to the whole ship group,
    // so each point is shifted: (-170, -1) becomes (kHullX - 170, kHullY - 1).
    for (const platform::Point& p : kHullOutline) outline.push_back({kHullX + p.x, kHullY + p.y});
    deps_.runtime.physics().addBody(shared_from_this(), {.type = platform::BodyType::Static,
                                                         .shape = platform::ShapeKind::Polygon,
                                                         .points = std::move(outline),
                                                         .category = bodyKinds::boss,
                                                         .collidesWith = bodyKinds::bossTouches});
    listenForCollisions();

    call(options_.onAppear);
    // From here on removeLives() counts. Rockets do not wait for this flag; they can hurt the ship
    // as soon as its body exists.
    ready_ = true;
    tween(shared_from_this(), {.time = timing::descent, .y = kShipHoverY});
    propellerLoop(true);

    parts_.warning = play->insert(image("assets/boss/warning.png", W / 2, H / 2, 168, 38));
    parts_.warning->alpha = 0;
    // The number of repetitions is fightBeat itself, so the beat that opens the fight is also the
    // timer's last.
    arrivalTimer_ = every(timing::arrivalBeat, timing::fightBeat,
                          [](BossShip& self, int beat) { self.arrivalBeat(beat); });
}

void BossShip::arrivalBeat(int beat) {
    // The warning flashes on and off four times, the first flash with a gust of wind.
    if (beat >= timing::firstFlashBeat && beat <= timing::goBeat && parts_.warning) {
        parts_.warning->alpha = parts_.warning->alpha > 0 ? 0 : 1;
        if (beat == timing::firstFlashBeat) windGust();
    }
    if (beat == timing::goBeat) {
        // The toggle above has just run for this beat too and may have lit the warning. It is put
        // out whatever its state, so that it does not show together with GO.
        if (parts_.warning) parts_.warning->alpha = 0;
        if (auto play = play_.lock()) {
            parts_.go = play->insert(image("assets/boss/bigGo.png", W / 2, H / 2, 88, 52));
        }
        windGust();
    }
    if (beat == timing::fightBeat) {
        // GO has shown long enough: the fight proper.
        for (auto* shown : {&parts_.go, &parts_.warning}) {
            if (*shown) (*shown)->removeSelf();
            shown->reset();
        }
        phase_ = BossPhase::Fighting;
        swingTrapdoors(true);
        startWave();
        call(options_.onGo);
    }
}

void BossShip::windGust() {
    // A gust still blowing is cut short, since the one handle can follow only one timer.
    deps_.runtime.timers().cancel(windTimer_);
    windTimer_ = every(timing::windStep, timing::windSteps, [](BossShip& self, int step) {
        auto play = self.play_.lock();
        if (!play) return;
        // Steps count from 1 and the table from 0, so step 1 blows windGusts[0]. The table needs
        // at least windSteps rows.
        for (double atX : cfg::windGusts[static_cast<std::size_t>(step - 1)])
            self.blast(*play, atX, cfg::windGustY, true);
    });
}

// Only the picture moves. Goblins are dropped by the wave timer, whatever the position of the
// doors.
void BossShip::swingTrapdoors(bool open) {
    for (std::size_t i = 0; i < cfg::trapdoor.size(); ++i) {
        if (!parts_.trapdoors[i]) continue;
        const cfg::Trapdoor& door = cfg::trapdoor[i];
        tween(parts_.trapdoors[i], {.time = timing::trapdoorSwing,
                                    .rotation = open ? door.openRotation : door.closeRotation});
    }
}

// Phase 3: fighting.
void BossShip::startWave() {
    playSoundEvent(deps_.runtime.events(), sound_config::Trapdoor_on);
    // A handle is never dropped while its timer runs: nothing could cancel it then.
    deps_.runtime.timers().cancel(waveTimer_);
    // One goblin falls per beat, and the last beat swaps the handle for a single rest timer that
    // starts the next wave. With miniGoblins at 3, drops come after 1, 2 and 3 beats, and the next
    // wave's first drop comes after waveRest plus one more waveBeat. The swap loses nothing, as
    // the old timer has no beats left. A beat that yields no goblin still counts.
    waveTimer_ = every(timing::waveBeat, row_.miniGoblins, [](BossShip& self, int dropped) {
        self.dropMiniGoblin();
        if (dropped == self.row_.miniGoblins) {
            self.waveTimer_ =
                self.every(timing::waveRest, 1, [](BossShip& ship, int) { ship.startWave(); });
        }
    });
}

void BossShip::dropMiniGoblin() {
    auto play = play_.lock();
    if (!play) return;
    // The draw runs from 1 to the number of spawn points, both included, hence door - 1 below. It
    // uses the goblins' own random stream, so draws from other streams do not shift the sequence
    // of doors.
    const auto door = static_cast<std::size_t>(deps_.random.random(
        1, static_cast<double>(cfg::spawnPoints.size()), randomStreams::createGoblins));
    const cfg::SpawnPoint& spawn = cfg::spawnPoints[door - 1];
    auto goblin = MiniGoblin::create(deps_.runtime, sheets_.miniGoblin, spawn.x, spawn.y,
                                     spawn.aimX, spawn.aimY, speedMultiplier_);
    if (!goblin) return;
    // Behind everything else in play: it drops out from under the ship.
    play->insertAt(0, goblin);
    // This is the caller's list if the options named one, and otherwise the ship's own.
    enemies_->push_back(goblin);
}

void BossShip::changeSpeed(double multiplier) {
    // Goblins take the multiplier when they are created, so a change made here touches only those
    // dropped later.
    speedMultiplier_ = multiplier;
}

void BossShip::onCollision(Entity& other) {
    // Once the destruction has begun rockets no longer count, so it cannot start twice and the
    // hull does not flash again.
    if (other.name != entityNames::rocket || destroying_) return;
    flashHull();
    // The damage depends on the rocket that struck, not on the hero's state now, which may have
    // changed since the shot.
    lives -= other.isFireBlast ? cfg::fireBlastRocketDamage : cfg::classicRocketDamage;
    if (lives <= 0) {
        startDestruction();
        playSoundEvent(deps_.runtime.events(), sound_config::Boss_final_impact);
    } else {
        playSoundEvent(deps_.runtime.events(), sound_config::Boss_impact);
    }
}

void BossShip::flashHull() {
    if (!parts_.flash) return;
    toFront(*parts_.flash);
    // A new strike starts the flash over rather than fighting the last one.
    if (flashTween_) flashTween_->cancel();
    // One tween raises the alpha to 1 and its completion starts the second, back to 0. flashTween_
    // follows whichever half is running, so a new strike can cancel either. The rise begins from
    // the present alpha, so quick hits do not make the flash jump.
    flashTween_ = tween(parts_.flash, {.time = timing::hullFlash, .alpha = 1}, [](BossShip& self) {
        self.flashTween_ = self.tween(self.parts_.flash, {.time = timing::hullFlash, .alpha = 0});
    });
}

// Takes damage that comes from outside a collision. Unlike onCollision() it neither flashes the
// hull nor plays an impact sound, and it ignores calls made before the ship has appeared.
void BossShip::removeLives(double count) {
    if (!ready_ || destroying_) return;
    lives -= count;
    if (lives <= 0) startDestruction();
}

// Phase 4: destroyed.
void BossShip::startDestruction() {
    // Set before anything else, because both ways of losing lives test it to keep this method from
    // running again.
    destroying_ = true;
    phase_ = BossPhase::Destroyed;
    // Wrecked before GO (two mega blasts on the way down): no GO and no waves any more.
    deps_.runtime.timers().cancel(arrivalTimer_);
    for (auto* shown : {&parts_.go, &parts_.warning}) {
        if (*shown) (*shown)->removeSelf();
        shown->reset();
    }
    initDestroy();
    parts_.wreck = animated(sheets_.explosion, "explode", kWreckX, kWreckY);
    // The blasts normally wait for the wreck animation. Without its sheet no end event would come,
    // so they start at once.
    if (!parts_.wreck) {
        startDestructionBlasts();
        return;
    }
    insert(parts_.wreck);
    std::weak_ptr<BossShip> weak = std::static_pointer_cast<BossShip>(shared_from_this());
    // The ship holds the wreck and the wreck holds this listener, so a strong reference would form
    // a ring that keeps all three alive. Other phases of the animation are passed over; only "end"
    // moves the destruction on.
    parts_.wreck->addEventListener("sprite",
                                   platform::makeListener([weak](const platform::Event& e) {
                                       auto self = weak.lock();
                                       if (!self || e.as<platform::SpriteEvent>()->phase != "end")
                                           return false;
                                       if (self->parts_.wreck) self->parts_.wreck->removeSelf();
                                       self->startDestructionBlasts();
                                       return true;
                                   }));
}

void BossShip::initDestroy() {
    if (parts_.eye) parts_.eye->play("closed");
    parts_.bandage = insert(image("assets/boss/bandage.png", W / 2, kBandageY, 106, 46));
    playSoundEvent(deps_.runtime.events(), sound_config::Minions_laught1);
    for (const auto& crew : {parts_.crewGoblin1, parts_.crewGoblin2}) {
        if (!crew) continue;
        // The crew is frozen on one frame. Since these sprites are no longer playing, a later
        // pause() does not record them and resume() leaves them still.
        crew->pause();
        crew->setFrame(2);
    }
    if (parts_.king) {
        parts_.king->pause();
        parts_.king->play("idle");
    }
    // The goblins already dropped go on; no more come.
    deps_.runtime.timers().cancel(waveTimer_);
}

void BossShip::startDestructionBlasts() {
    deps_.runtime.timers().cancel(blastTimer_);
    blastTimer_ = every(timing::destructionBlast, timing::destructionBlasts,
                        [](BossShip& self, int k) { self.destructionBlast(k); });
}

void BossShip::destructionBlast(int k) {
    // The blasts walk along the hull from the left: k = 1 falls on kBlastX and k = 3 two spacings
    // further right.
    if (auto play = play_.lock()) blast(*play, kBlastX + (k - 1) * kBlastSpacing, kBlastY, false);
    if (k < timing::destructionBlasts) return;
    // The game hears of the victory on the last blast, before the points label appears and while
    // the ship still hovers.
    call(options_.onDestroy);
    parts_.points =
        insert(createCellSprite(deps_.runtime.screen(), kPointsLabels,
                                Explosion::pointsFrame(cfg::destroyedPoints), W / 2, kPointsY));
    // The ship leaves only when the label has finished rising. Should this tween be cancelled, as
    // stop() does, the departure does not start.
    tween(parts_.points, {.time = timing::pointsRise, .y = kPointsY - timing::pointsRiseBy},
          [](BossShip& self) {
              if (self.parts_.points) self.parts_.points->removeSelf();
              self.swingTrapdoors(false);
              self.disappear();
          });
}

// Phase 5: leaving.
void BossShip::disappear() {
    phase_ = BossPhase::Leaving;
    playSoundEvent(deps_.runtime.events(), sound_config::Trapdoor_off);
    // The climb and the departure blasts run side by side; the end of the climb alone decides when
    // gone() is called.
    tween(shared_from_this(), {.time = timing::climb, .y = kShipHiddenY},
          [](BossShip& self) { self.gone(); });
    departureTimer_ = every(timing::departureBlast, timing::departureBlasts,
                            [](BossShip& self, int n) { self.departureBlast(n); });
}

void BossShip::departureBlast(int k) {
    // The order repeats every three blasts: k = 1 gives propeller 2, the middle one, and k = 4
    // gives it again, as (4 - 1) % 3 is 0. Propellers count from 1, hence the - 1 in the next
    // lines.
    const int propeller = kDeparturePropeller[static_cast<std::size_t>((k - 1) % 3)];
    const auto& shown = parts_.propellers[static_cast<std::size_t>(propeller - 1)];
    // A propeller whose sheet was missing has no sprite, and its planned place is used instead.
    const double atX = shown ? shown->x : kPropellerX[static_cast<std::size_t>(propeller - 1)];
    const double atY = shown ? shown->y : kPropellerY;
    // In the ship group, so that the blasts rise with it.
    blast(*this, atX, atY, false);
}

void BossShip::gone() {
    // Held here: the game lets go of the fight from inside onDisappear.
    auto self = shared_from_this();
    phase_ = BossPhase::Gone;
    // The body and the pictures are gone before the game is told, so onDisappear finds no boss
    // left in the play layer.
    dispose();
    // The loop ends after the game has heard of it, with the music change.
    const bool looping = std::exchange(propellerPlaying_, false);
    // The flag was cleared first, so if the game calls stop() from inside this callback,
    // propellerLoop(false) sees no change and the stop below is the only one sent.
    call(options_.onDisappear);
    if (looping) requestPropeller(false);
    auto& events = deps_.runtime.events();
    // Stop before play again, for the same reason as at the start of the fight.
    requestMusic(events, sound_config::Boss_music, "stop");
    requestMusic(events, sound_config::Game_music, "play");
}

void BossShip::dispose() {
    // The tweens go before the objects they move, so none is left working on a removed part.
    if (auto registry = transitions_.lock()) registry->cancelAll();
    flashTween_.reset();
    const std::initializer_list<platform::DisplayObjectPtr> parts{
        parts_.crewGoblin1,   parts_.king, parts_.eye,   parts_.propellers[0], parts_.propellers[1],
        parts_.propellers[2], parts_.hull, parts_.flash, parts_.rope};
    for (const auto& part : parts)
        if (part) part->removeSelf();
    // Wind gusts and destruction blasts sit in the play layer, not in the ship group, so
    // removeAll() below would not reach them.
    for (const auto& shown : explosions_)
        if (shown) shown->removeSelf();
    explosions_.clear();
    removeAll();
    // No invisible hull may stay behind to stop rockets above the screen.
    deps_.runtime.physics().removeBody(*this);
    removeSelf();
}

// ---------------------------------------------------------------------------
// Pause, resume, stop

void BossShip::pause() {
    // A second pause would clear pausedSprites_ and then find nothing playing, and resume() would
    // have no animations left to restart.
    if (paused_) return;
    paused_ = true;
    if (auto registry = transitions_.lock()) registry->pauseAll();
    auto& timers = deps_.runtime.timers();
    for (auto* timer : {&arrivalTimer_, &waveTimer_, &blastTimer_, &windTimer_, &departureTimer_})
        timers.pause(*timer);
    // Blasts that have gone are dropped on the way.
    std::erase_if(explosions_, [](const auto& shown) { return !shown || shown->wasRemoved(); });
    pausedSprites_.clear();
    // Only sprites that are playing are stopped and noted down, so resume() does not wake those
    // that had already come to rest.
    const auto hold = [this](const std::shared_ptr<platform::AnimatedSprite>& sprite) {
        if (sprite && sprite->isPlaying()) {
            sprite->pause();
            pausedSprites_.push_back(sprite);
        }
    };
    // animatedParts_ holds its sprites weakly; one that is gone locks to null, which hold() skips.
    for (const auto& part : animatedParts_) hold(part.lock());
    for (const auto& shown : explosions_) hold(shown);
}

// Restores only what pause() held back, and does nothing without a pause before it.
void BossShip::resume() {
    if (!paused_) return;
    paused_ = false;
    if (auto registry = transitions_.lock()) registry->resumeAll();
    auto& timers = deps_.runtime.timers();
    for (auto* timer : {&arrivalTimer_, &waveTimer_, &blastTimer_, &windTimer_, &departureTimer_})
        timers.resume(*timer);
    for (const auto& sprite : pausedSprites_) sprite->play();
    pausedSprites_.clear();
}

// Ends the tweens, the timers and the propeller loop but leaves the ship and its parts where they
// are; taking them off the screen is the work of dispose(). No callback of the options is called.
// It also works on a paused ship, whose pause ends here.
void BossShip::stop() {
    if (auto registry = transitions_.lock()) {
        registry->cancelAll();
        // An empty registry keeps its pause through cancelAll; later tweens must run.
        registry->resumeAll();
    }
    flashTween_.reset();
    auto& timers = deps_.runtime.timers();
    for (auto* timer : {&arrivalTimer_, &waveTimer_, &blastTimer_, &windTimer_, &departureTimer_}) {
        timers.cancel(*timer);
        *timer = {};
    }
    // The animations stopped by a pause go on; nothing else will restart them.
    for (const auto& sprite : pausedSprites_) sprite->play();
    pausedSprites_.clear();
    paused_ = false;
    // The loop would otherwise outlive the fight into the menus.
    propellerLoop(false);
}

// ---------------------------------------------------------------------------
// The module

Boss::Boss(BossDeps deps)
    : deps_(deps),
      sheets_{.farAway = deps.preloader.getSprite("assets.boss.boatFarAway"),
              .eye = deps.preloader.getSprite("assets.boss.boatEye"),
              .goblin = deps.preloader.getSprite("assets.boss.boatGoblin"),
              .king = deps.preloader.getSprite("assets.boss.boatKing"),
              .propeller = deps.preloader.getSprite("assets.boss.propeller"),
              .miniGoblin = deps.preloader.getSprite("assets.boss.boatMiniGoblin"),
              .explosion = deps.preloader.getSprite("assets.boss.boatExplosion")} {}

Boss::~Boss() = default;

std::shared_ptr<BossShip> Boss::init(platform::Group& background, platform::Group& play,
                                     BossOptions options) {
    // The old ship must stop while its registry still exists, because it refers to the registry
    // only weakly and could not cancel its tweens through it afterwards.
    if (ship_) ship_->stop();
    // The last fight's registry goes with what it still held.
    transitions_ = TransitionManager::create(deps_.runtime);
    // An unknown boss number leaves ship_ null, so each call forwarded below tests it first and
    // does nothing when there is no fight.
    ship_ = BossShip::create(deps_, sheets_, transitions_, background, play, std::move(options));
    return ship_;
}

void Boss::changeSpeed(double multiplier) {
    if (ship_) ship_->changeSpeed(multiplier);
}

void Boss::removeLives(double count) {
    if (ship_) ship_->removeLives(count);
}

bool Boss::isReady() const {
    // False without a ship and also while the distant one is still crossing the background; true
    // once the real ship has been built above the screen.
    return ship_ && ship_->isReady();
}

void Boss::pause() {
    if (ship_) ship_->pause();
}

void Boss::resume() {
    if (ship_) ship_->resume();
}

void Boss::stop() {
    if (ship_) ship_->stop();
}

}  // namespace game
