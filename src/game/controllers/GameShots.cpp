// The share of the game that turns touches into rockets, answers hits, keeps
// the score and the clock, and writes the end record.
#include <cmath>

#include "App.h"
#include "configurations/gameConfiguration.h"
#include "controllers/Game.h"
#include "controllers/soundController.h"
#include "gameEntities/Explosion.h"
#include "gameEntities/Hero.h"
#include "gameEntities/Rocket.h"
#include "libs/numbers.h"
#include "platform/core/Runtime.h"
#include "platform/input/InputEvents.h"

namespace game {
namespace {

constexpr double H = 320;
// Touches below this line land on the home and its buttons, not in the sky.
constexpr double kFiringLine = H / 1.2;

std::string twoDigits(int n) {
    return (n < 10 ? "0" : "") + std::to_string(n);
}

}  // namespace

std::string clockText(int minutes, int seconds) {
    return twoDigits(minutes) + ":" + twoDigits(seconds);
}

nlohmann::json toJson(const GameRecord& record) {
    nlohmann::json j{{"rockets", record.rockets},         {"enemies", record.enemies},
                     {"accuracy", record.accuracy},       {"totalScore", record.totalScore},
                     {"worldNumber", record.worldNumber}, {"time", record.time}};
    if (record.instanceId) j["instanceId"] = *record.instanceId;
    if (record.configId) j["configId"] = *record.configId;
    return j;
}

GameRecord Game::record() const {
    return {.rockets = shots_,
            .enemies = kills_,
            .accuracy = kills_ > 0 ? accuracy_ : 0,
            .totalScore = score_,
            .worldNumber = modeNumber_,
            .instanceId = instanceId,
            .configId = configId,
            .time = clock()};
}

bool Game::onTouch(const platform::Event& event) {
    if (gameState != "play") return false;
    const auto& touch = *event.as<platform::TouchEvent>();
    if (touch.phase == platform::TouchPhase::Began) {
        if (touchFreeze_ || touch.y >= kFiringLine) return false;
        fire(touch.x, touch.y);
        hero_->shoot(touch.x);
        if (!bossFight_) ++shots_;
        return true;
    }
    // The release of the touch that pressed a button lets the next one fire.
    if (touchFreeze_) touchFreeze_ = false;
    return false;
}

void Game::fire(double x, double y) {
    if (static_cast<int>(rockets_.size()) >= GameConfiguration::ROCKETS_ON_SCREEN ||
        !hero_->canShoot) {
        return;  // no rocket, and so no sound
    }
    auto rocket = Rocket::create(app_.runtime, *play_, x, *hero_);
    rocket->fire(x, y);
    rockets_.push_back(rocket);
    int first = sound_config::Standard_fire1;
    if (hero_->hasFireBlast) {
        first = sound_config::Fire_blast1;
    } else if (hero_->isPunished) {
        first = sound_config::Cursed_shot1;
    }
    playSoundEvent(app_.runtime.events(), first + app_.runtime.random().between(0, 2));
}

bool Game::onHit(const platform::Event& event) {
    const auto& hit = *event.as<HitEvent>();
    if (hit.target == "fakeEnemy") {
        hero_->activatePunishment();
        playSoundEvent(app_.runtime.events(), sound_config::Punishment);
    } else if (hit.target == "boss") {
        explosions_.push_back(app_.explosion->create(*play_, hit.item.get(),
                                                     {.x = hit.x, .y = hit.y, .killedBy = "boss"}));
    } else if (hit.target == "powerup") {
        collectPowerup(hit);
    }
    // "enemy": scored when the sweep removes it.
    return true;
}

void Game::scoreRemovedEnemy(Entity& enemy) {
    // 1. A goblin standing on the home is no kill.
    if (!enemy.attacking) {
        ++kills_;
        rawScore_ += enemy.points;
    }
    // 2. What this kill earned shows over its explosion.
    const long long before = score_;
    recomputeScore();
    enemy.earned = static_cast<double>(std::llabs(score_ - before));
    // 3. One that reached the home just goes.
    if (enemy.killedBy != "home") explode(enemy);
}

void Game::explode(Entity& entity) {
    explosions_.push_back(app_.explosion->create(
        *play_, &entity, {.x = entity.x, .y = entity.y, .killedBy = entity.killedBy}));
}

void Game::recomputeScore(std::optional<double> addition) {
    if (kills_ > 0) {
        // Kills without a counted shot (a continue's blast before any touch) keep the
        // accuracy at 0 rather than infinite.
        accuracy_ = shots_ > 0 ? static_cast<double>(kills_) / static_cast<double>(shots_) : 0;
        if (addition) rawScore_ += *addition;
        score_ = static_cast<long long>(std::llround(std::abs(rawScore_)));
    } else {
        score_ = 0;
    }
}

void Game::addPoints(double points) {
    recomputeScore(points);
    refreshScore();
}

void Game::refreshScore() {
    if (scoreDisplay_) scoreDisplay_->setText(score_);
}

void Game::tickClock() {
    if (++seconds_ == 60) {
        ++minutes_;
        seconds_ = 0;
    }
    clockDisplay_->setText(clock());
}

}  // namespace game
