// The share of the game that freezes it and brings it back: pause, the resume
// countdown, and the application's own events.
#include <algorithm>

#include "App.h"
#include "controllers/Game.h"
#include "controllers/soundController.h"
#include "gameEntities/Boss.h"
#include "gameEntities/Entity.h"
#include "gameEntities/Hero.h"
#include "gameEntities/Powerup.h"
#include "gameEntities/Rocket.h"
#include "gameEntities/playWorld.h"
#include "libs/numbers.h"
#include "libs/uiObjects.h"
#include "platform/core/Freeze.h"
#include "platform/core/Runtime.h"
#include "platform/input/InputEvents.h"
#include "platform/services/Analytics.h"
#include "platform/sprite/AnimatedSprite.h"

namespace game {
namespace {

constexpr int kCountdownFrom = 3;

platform::AnimatedSprite* asSprite(const platform::DisplayObjectPtr& object) {
    return dynamic_cast<platform::AnimatedSprite*>(object.get());
}

}  // namespace

void Game::pauseEntities() {
    if (hero_) {
        hero_->pause();
        hero_->pausePowerUp();
    }
    if (clouds_) clouds_->stop();
    for (auto& kind : powerups_.kinds) {
        if (kind.pickup) kind.pickup->pause();
    }
    std::erase_if(explosions_, [](const platform::DisplayObjectPtr& blast) {
        return !blast || blast->wasRemoved();
    });
    for (const auto& blast : explosions_) {
        if (auto* sprite = asSprite(blast)) sprite->pause();
    }
}

void Game::resumeEntities() {
    if (hero_) {
        hero_->play();
        hero_->resumePowerUp();
    }
    if (clouds_) clouds_->start();
    for (auto& kind : powerups_.kinds) {
        if (kind.pickup) kind.pickup->resume();
    }
    for (const auto& blast : explosions_) {
        if (auto* sprite = asSprite(blast)) sprite->play();
    }
}

void Game::pause() {
    if (!isRunning() || paused_) return;
    paused_ = true;
    auto& runtime = app_.runtime;
    // 1. The ready-go sign and the other decorations.
    app_.uiObjects->pause();
    // 2. No shot from a touch.
    touchFreeze_ = true;
    // 3.
    savedState_ = gameState;
    gameState = "pause";
    // 4. The goblins' own paths keep their turn among the frame's listeners.
    for (const auto& enemy : enemies_) enemy->holdFrameHandler(true);
    // 5. The fight, the world, the entities.
    if (app_.boss) app_.boss->pause();
    pausePlayWorld(runtime);
    pauseEntities();
    // 6. Every timer of the game, with the time it has left; the entities' own
    // waits; whatever else still moves in the game's layers.
    scope_->pause();
    for (const auto& enemy : enemies_) enemy->holdDestroy(true);
    for (const auto& rocket : rockets_) rocket->holdDestroy(true);
    for (const auto& layer : {background_, play_, foreground_, hud_}) {
        freezes_.push_back(std::make_unique<platform::Freeze>(runtime, *layer));
    }
    // 7.
    holdPlayListeners(true);
    // 8.
    hud_->isVisible = false;
}

void Game::resume() {
    if (!paused_ || countdownTimer_) return;
    showCountdownDigit(kCountdownFrom);
    app_.runtime.events().dispatchEvent(SoundRequest("event", sound_config::Three_two_one, "play"));
    auto step = std::make_shared<int>(kCountdownFrom);
    scope_->every(
        countdownTimer_, countdownStep,
        [this, step] {
            if (--*step > 0) {
                showCountdownDigit(*step);
                return;
            }
            countdownTimer_ = {};
            if (countdownDigit_) countdownDigit_->removeSelf();
            countdownDigit_.reset();
            // Play goes on before the next tick's timers, as it stopped before a
            // tick's timers: a pause of any length shifts nothing.
            app_.runtime.post(scope_->guard([this] { resumePlay(); }));
        },
        kCountdownFrom);
}

void Game::showCountdownDigit(int digit) {
    if (countdownDigit_) countdownDigit_->removeSelf();
    countdownDigit_ = numbers::newCount(app_.runtime, *play_, digit);
    if (!countdownDigit_) return;
    countdownDigit_->x = app_.runtime.screen().contentWidth / 2;
    countdownDigit_->y = app_.runtime.screen().contentHeight / 2;
}

void Game::resumePlay() {
    if (!paused_) return;
    auto& runtime = app_.runtime;
    // 1.
    app_.uiObjects->resume();
    // 2.
    touchFreeze_ = false;
    // 3.
    gameState = savedState_;
    // 4.
    for (const auto& enemy : enemies_) enemy->holdFrameHandler(false);
    // 5.
    if (app_.boss) app_.boss->resume();
    resumePlayWorld(runtime);
    resumeEntities();
    // 6.
    scope_->resume();
    for (const auto& enemy : enemies_) enemy->holdDestroy(false);
    for (const auto& rocket : rockets_) rocket->holdDestroy(false);
    for (const auto& freeze : freezes_) freeze->thaw();
    freezes_.clear();
    // 7.
    holdPlayListeners(false);
    // 8.
    hud_->isVisible = true;
    paused_ = false;
}

// Held, not removed: play goes on in the same order of listeners it had.
void Game::holdPlayListeners(bool held) {
    auto& events = app_.runtime.events();
    events.holdEventListener("enterFrame", frameListener_, held);
    events.holdEventListener("touch", touchListener_, held);
}

// A game abandoned while paused: what the pause held goes with it.
void Game::dropPause() {
    for (const auto& freeze : freezes_) freeze->cancel();
    freezes_.clear();
    if (countdownDigit_) countdownDigit_->removeSelf();
    countdownDigit_.reset();
    countdownTimer_ = {};
    paused_ = false;
}

bool Game::onApplicationEvent(const platform::Event& event) {
    const auto* system = event.as<platform::SystemEvent>();
    if (!system) return false;
    switch (system->type) {
        case platform::SystemEventType::ApplicationExit:
            app_.analytics.logEvent("ApplicationExit");
            break;
        case platform::SystemEventType::ApplicationSuspend:
            app_.analytics.logEvent("ApplicationSuspended");
            break;
        case platform::SystemEventType::ApplicationResume:
            app_.analytics.logEvent("ApplicationResumed");
            app_.runtime.events().dispatchEvent(PauseGameEvent(this));
            break;
        default: break;
    }
    return false;
}

}  // namespace game
