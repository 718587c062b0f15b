// The share of the game that makes power-up pickups where goblins die, lights
// the home's buttons when one is shot, and runs slow motion, mega blast and
// fire blast when a lit button is pressed.
#include "App.h"
#include "configurations/gameConfiguration.h"
#include "configurations/powerup_config.h"
#include "controllers/Game.h"
#include "controllers/soundController.h"
#include "gameEntities/Boss.h"
#include "gameEntities/Explosion.h"
#include "gameEntities/Hero.h"
#include "gameEntities/Home.h"
#include "gameEntities/Powerup.h"
#include "libs/random.h"
#include "platform/core/Runtime.h"

namespace game {
namespace {

// A kind made into a pickup waits this long before it can be made again.
constexpr platform::Millis kReadinessDelay = 3000;
// A press right after another is refused for this long.
constexpr platform::Millis kActivationGuard = 200;
constexpr platform::Millis kSlowMotionDelay = 100;
constexpr platform::Millis kMegaBlastDelay = 150;
constexpr int kFirstKind = powerup_config::SLOW_MOTION;

}  // namespace

Game::Powerups::~Powerups() {
    cancelTimers();
    if (listener) app.runtime.events().removeEventListener("powerup", listener);
}

void Game::Powerups::cancelTimers() {
    auto& timers = app.runtime.timers();
    for (auto* timer : {&activationGuardTimer, &slowMotionTimer, &fireBlastTimer, &slowMotionDelay,
                        &megaBlastDelay}) {
        if (*timer) timers.cancel(*timer);
        *timer = {};
    }
    for (auto& kind : kinds) {
        if (kind.readinessTimer) timers.cancel(kind.readinessTimer);
        kind.readinessTimer = {};
    }
}

std::shared_ptr<Powerup> Game::pickup(int kind) const {
    const int index = kind - kFirstKind;
    if (index < 0 || index >= static_cast<int>(powerups_.kinds.size())) return nullptr;
    return powerups_.kinds[static_cast<std::size_t>(index)].pickup;
}

Game::PowerupKind* Game::powerupKind(int kind) {
    const int index = kind - kFirstKind;
    if (index < 0 || index >= static_cast<int>(powerups_.kinds.size())) return nullptr;
    return &powerups_.kinds[static_cast<std::size_t>(index)];
}

void Game::resetPowerups() {
    auto& p = powerups_;
    p.cancelTimers();
    for (auto& kind : p.kinds) kind = {};
    p.due = false;
    p.activationAllowed = true;
}

void Game::resetPickupsMade() {
    for (auto& kind : powerups_.kinds) kind.made = 0;
}

bool Game::bossIsReady() const {
    return bossFight_ && app_.boss && app_.boss->isReady();
}

void Game::tryPowerupPickup(double x, double y) {
    auto& p = powerups_;
    // 1. Not for the first kill, nor while a boss is about.
    if (kills_ <= 1 || bossFight_) return;
    // 2. Looked at on every removal, also one that did not count as a kill.
    if (kills_ % GameConfiguration::POWERUP_APPEARS_FACTOR == 0) p.due = true;
    if (!p.due) return;
    // 3. A fresh draw every time; a kind that cannot be made leaves the pickup owed.
    const auto& types = levelValues_.powerup_types;
    if (types.empty()) return;
    const int i = static_cast<int>(app_.randomLibrary->random(1, static_cast<double>(types.size()),
                                                              randomStreams::generatePowerup));
    const int k = types[static_cast<std::size_t>(i - 1)];
    PowerupKind* kind = powerupKind(k);
    if (!kind || kind->made >= levelValues_.powerups_max || !kind->ready) return;
    // A lit button already holds this power-up.
    const auto& thumbs = home_->powerupThumbs;
    const auto thumb = static_cast<std::size_t>(k - kFirstKind);
    if (thumb < thumbs.size() && thumbs[thumb]->alpha >= Home::buttonOpacityOn) return;

    kind->ready = false;
    after(kind->readinessTimer, kReadinessDelay, [this, k] {
        PowerupKind* again = powerupKind(k);
        again->readinessTimer = {};
        again->ready = true;
    });
    kind->pickup = Powerup::create(app_.runtime, *play_, k, {x, y});
    p.due = false;
    ++kind->made;
}

void Game::collectPowerup(const HitEvent& hit) {
    if (hit.id) {
        if (home_) home_->activatePowerupAvailability(*hit.id);
        if (PowerupKind* kind = powerupKind(*hit.id)) kind->ready = false;
    }
    playSoundEvent(app_.runtime.events(), sound_config::Power_up);
    if (auto pickup = std::dynamic_pointer_cast<Powerup>(hit.item)) pickup->performDisapear();
}

bool Game::onPowerup(const platform::Event& event) {
    const auto* press = event.as<PowerupEvent>();
    auto& p = powerups_;
    if (!press || gameState != "play" || !p.activationAllowed || !home_ || home_->lives.empty()) {
        // A refused press lets the guard go: the next one is taken.
        p.activationAllowed = true;
        return false;
    }
    // 1. The pressing touch fires nothing.
    touchFreeze_ = true;
    p.activationAllowed = false;
    // 2. The effect.
    if (press->id == "slowMotion") {
        after(p.slowMotionDelay, kSlowMotionDelay, [this] {
            powerups_.slowMotionDelay = {};
            slowMotionStart();
        });
    } else if (press->id == "megaBlast") {
        after(p.megaBlastDelay, kMegaBlastDelay, [this] {
            powerups_.megaBlastDelay = {};
            megaBlast(false);
        });
    } else if (press->id == "fireBlast") {
        fireBlastStart();
    }
    // 3. The button is spent.
    home_->deactivatePowerupAvailability(press->num + 1);
    // 4. The guard.
    ++powerupActivations_;
    after(p.activationGuardTimer, kActivationGuard, [this] {
        powerups_.activationGuardTimer = {};
        powerups_.activationAllowed = true;
    });
    return true;
}

void Game::slowMotionStart() {
    auto& p = powerups_;
    // 1. A renewal only starts the time again: the enemies are slowed already.
    if (p.slowMotionTimer) {
        hero_->deactivateSlowMotion();
        cancel(p.slowMotionTimer);
    } else {
        speedMultiplier_ = GameConfiguration::survivor_mode.enemy_speed_multiplier / 2;
        for (const auto& enemy : enemies_) enemy->performSlowMotion();
    }
    // 2. A boss not yet in place keeps its speed.
    if (bossIsReady()) app_.boss->changeSpeed(speedMultiplier_);
    // 3. to 5.
    hero_->activateSlowMotion(*foreground_);
    playSoundEvent(app_.runtime.events(), sound_config::Slow_motion_in);
    if (PowerupKind* kind = powerupKind(powerup_config::SLOW_MOTION)) kind->ready = true;
    // 6. and 7.
    after(p.slowMotionTimer, powerup_config::SLOW_MOTION_DELAY, [this] { slowMotionEnd(); });
    addPoints(1);
}

void Game::slowMotionEnd() {
    powerups_.slowMotionTimer = {};
    speedMultiplier_ = GameConfiguration::survivor_mode.enemy_speed_multiplier;
    for (const auto& enemy : enemies_) enemy->cancelSlowMotion();
    if (bossIsReady()) app_.boss->changeSpeed(speedMultiplier_);
    hero_->deactivateSlowMotion();
    playSoundEvent(app_.runtime.events(), sound_config::Slow_motion_out);
}

void Game::megaBlast(bool fromContinue) {
    // 1. Everything on screen, in order, up to a goblin standing on the home.
    for (std::size_t i = 0; i < enemies_.size(); ++i) {
        Entity& enemy = *enemies_[i];
        if (!enemy.onScreen) continue;
        if (enemy.name == entityNames::fakeEnemy) hero_->activatePunishment();
        if (!enemy.killedBy) {
            explosions_.push_back(app_.explosion->create(
                *play_, &enemy, {.x = enemy.x, .y = enemy.y, .type = "megaBlast"}));
            // The sweep removes and scores it.
            enemy.destroy();
        } else if (*enemy.killedBy == "home") {
            // The game is being lost: the blast goes no further and costs nothing more.
            return;
        }
        // One burnt by fire blast goes by itself.
    }
    // 2. to 7.
    if (bossIsReady()) app_.boss->removeLives(10);
    hero_->runMegaBlast();
    if (!fromContinue && home_) home_->disableMegaBlast();
    playSoundEvent(app_.runtime.events(), sound_config::Mega_blast);
    if (PowerupKind* kind = powerupKind(powerup_config::MEGA_BLAST)) kind->ready = true;
    addPoints(1);
}

void Game::fireBlastStart() {
    auto& p = powerups_;
    // 1. A renewal starts the time again.
    if (PowerupKind* kind = powerupKind(powerup_config::FIRE_BLAST)) kind->ready = true;
    hero_->activateFireBlast();
    playSoundEvent(app_.runtime.events(), sound_config::Fire_blast_on);
    after(p.fireBlastTimer, powerup_config::FIRE_BLAST_DELAY, [this] { fireBlastEnd(); });
    addPoints(1);
}

void Game::fireBlastEnd() {
    playSoundEvent(app_.runtime.events(), sound_config::Fire_blast_off);
    powerups_.fireBlastTimer = {};
    hero_->deactivateFireBlast();
}

}  // namespace game
