#include "controllers/Game.h"

#include <algorithm>

#include "App.h"
#include "configurations/gameConfiguration.h"
#include "controllers/soundController.h"
#include "gameEntities/Boss.h"
#include "gameEntities/Enemy.h"
#include "gameEntities/Hero.h"
#include "gameEntities/Home.h"
#include "gameEntities/Powerup.h"
#include "gameEntities/Rocket.h"
#include "gameEntities/playWorld.h"
#include "libs/numbers.h"
#include "libs/purchaseController.h"
#include "libs/random.h"
#include "libs/transitionManager.h"
#include "libs/uiObjects.h"
#include "platform/core/Freeze.h"
#include "platform/core/Runtime.h"
#include "platform/display/Shapes.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/sprite/SpriteLibrary.h"
#include "resourcesPreloader.h"

namespace game {
namespace {

constexpr double W = 480, H = 320;
constexpr platform::Millis kBlitzPrincessPeriod = 5000;
constexpr platform::Millis kBossRecheck = 500;
constexpr const char* kIngame = "assets/environments/ingame/";

std::string ingame(const char* file) {
    return std::string(kIngame) + file;
}

}  // namespace

Game::Game(App& app) : app_(app) {
    // The store is ready before a lost game can send the player to the shop.
    purchaseController(app_);
}

Game::~Game() {
    quiet();
    app_.runtime.events().removeEventListener("system", applicationListener_);
    // The hero's registry holds him while he flies: let go of his tweens first.
    if (hero_) hero_->cancel();
}

void Game::start(int modeNumber, platform::Group& parent, platform::DisplayObjectPtr pauseButton) {
    auto& runtime = app_.runtime;
    // Whatever an earlier game left running ends here, and its callbacks with it.
    quiet();
    scope_ = std::make_unique<platform::Scope>(runtime);
    // 1. This game's own tweens.
    modeNumber_ = modeNumber;
    transitions_ = TransitionManager::create(runtime);
    // 2. The start level and its pace.
    level_ = 1;
    enemyInterval_ = 1000;
    if (configId == "blitz") {
        level_ = GameConfiguration::blitzStartLevel;
        enemyInterval_ = 350;
        every(princessTimer_, kBlitzPrincessPeriod, [this] { princessSpawner(); });
    }
    // 3. The level's values.
    levelValues_ = game::level(level_);
    speedMultiplier_ = GameConfiguration::survivor_mode.enemy_speed_multiplier;
    // 4. The layers; 5. the world.
    startPlayWorld(runtime);
    buildLayers(parent, pauseButton);
    // 6. Empty lists and counters.
    enemies_.clear();
    rockets_.clear();
    explosions_.clear();
    shots_ = kills_ = score_ = 0;
    rawScore_ = accuracy_ = 0;
    minutes_ = seconds_ = 0;
    bossNumber_ = 1;
    princessTurn_ = 0;
    bossFight_ = false;
    touchFreeze_ = false;
    powerupActivations_ = 0;
    resetPowerups();
    // 7. Score and clock.
    buildHud();
    // 8. The home with its lives, and the hero.
    home_ =
        Home::create(runtime, *app_.preloader, *hud_, GameConfiguration::survivor_mode.LIVES_COUNT);
    hero_ = Hero::create(runtime, *app_.preloader, *play_, *foreground_);
    // 9. Ready, go: play begins when the sign has gone.
    runtime.events().dispatchEvent(SoundRequest("event", sound_config::Ready_go_jingle, "play",
                                                SoundOptions{.isJingle = true}));
    play_->insert(app_.uiObjects->newReadyGo(scope_->guard([this] { playBegins(); })));
    // 10. The layers into the scene, bottom to top.
    for (const auto& layer : {background_, play_, foreground_, hud_}) parent.insert(layer);
    if (pauseButton) hud_->insert(pauseButton);
    pauseButton_ = pauseButton;
    // 11. No level timer of an earlier game survives.
    cancel(levelTimer_);
    // The application's comings and goings, heard until the game is quit.
    if (!applicationListener_) {
        applicationListener_ = platform::makeListener(
            [this](const platform::Event& e) { return onApplicationEvent(e); });
    }
    runtime.events().addEventListener("system", applicationListener_);
    // A challenge's game has begun: the next challenge may start.
    app_.gameConfiguration.runtimeVariables.startingChallenge = false;
    runtime.events().dispatchEvent(GameStartEvent(*this));
}

void Game::buildLayers(platform::Group& parent, const platform::DisplayObjectPtr&) {
    (void)parent;
    auto& runtime = app_.runtime;
    background_ = platform::Group::create();
    play_ = platform::Group::create();
    foreground_ = platform::Group::create();
    hud_ = platform::Group::create();

    background_->insert(platform::Image::create({.path = ingame("ingameSkyBackground.png"),
                                                 .x = W / 2,
                                                 .y = H / 2,
                                                 .width = 570,
                                                 .height = 380}));
    clouds_ = app_.uiObjects->newClouds({.speed = 0.5});
    background_->insert(clouds_->group());
    clouds_->start();
    background_->insert(platform::Image::create({.path = ingame("ingameSecondPlan.png"),
                                                 .x = W / 2,
                                                 .y = H / 2,
                                                 .width = 570,
                                                 .height = 380}));

    const auto butterflies = app_.preloader->getSprite("assets.environments.ingame.butterfly");
    const struct {
        double x, y, xScale;
    } places[] = {{W / 3.5, H / 1.6, 1}, {W / 1.23, H / 1.8, -1}};
    for (const auto& place : places) {
        auto butterfly = runtime.sprites().create(butterflies, "butterfly");
        if (!butterfly) continue;
        butterfly->x = place.x;
        butterfly->y = place.y;
        butterfly->xScale = place.xScale;
        butterfly->play("butterfly");
        play_->insert(butterfly);
    }

    foreground_->insert(platform::Image::create({.path = ingame("ingame1erPlan.png"),
                                                 .x = W / 2,
                                                 .y = H / 1.08,
                                                 .width = 570,
                                                 .height = 92}));
}

void Game::buildHud() {
    auto& runtime = app_.runtime;
    // The score stays centred under its word however many digits it has.
    const double scoreX = W / 1.2;
    hud_->insert(platform::Image::create(
        {.path = ingame("scoreTxt.png"), .x = scoreX, .y = H / 10, .width = 68, .height = 26}));
    scoreDisplay_ = numbers::create(runtime, *hud_, 0LL);
    scoreDisplay_->setAlign(numbers::Align::centre);
    scoreDisplay_->x = scoreX;
    scoreDisplay_->y = H / 7.5;
    hud_->insert(platform::Image::create(
        {.path = ingame("time_text.png"), .x = W / 10, .y = H / 12, .width = 50, .height = 22}));
    clockDisplay_ = numbers::create(runtime, *hud_, std::string("00:00"));
    clockDisplay_->x = W / 35;
    clockDisplay_->y = H / 7.5;
}

void Game::playBegins() {
    // 1. Play.
    gameState = "play";
    // 2. Fresh start positions; 3. the challenge's streams.
    app_.enemyModule->initVariables();
    if (seed) app_.randomLibrary->randomSeed(*seed);
    // 4. The first goblin now, then one per interval.
    enemySpawner();
    every(enemyTimer_, enemyInterval_, [this] { enemySpawner(); });
    // 5. The diamonds a continue may spend, and the count of long games.
    readBalance();
    startBalance_ = nbDiamonds;
    after(playCounterTimer_, GameConfiguration::timeBeforeCountForDiamond, [this] { countPlay(); });
    // 6. What play listens to.
    listen("touch", touchListener_, [this](const platform::Event& e) { return onTouch(e); });
    listen("enterFrame", frameListener_, [this](const platform::Event&) {
        onFrame();
        return false;
    });
    listen("powerup", powerups_.listener,
           [this](const platform::Event& e) { return onPowerup(e); });
    listen("hit", hitListener_, [this](const platform::Event& e) { return onHit(e); });
    listen("freezScreen", freezeListener_, [this](const platform::Event& e) {
        touchFreeze_ = e.as<FreezScreenEvent>()->start;
        return true;
    });
    // 7. The clock from 00:00.
    minutes_ = seconds_ = 0;
    clockDisplay_->setText(clock());
    every(clockTimer_, 1000, [this] { tickClock(); });
    // 8. The level's length.
    after(levelTimer_, levelValues_.level_max_length, [this] { levelEnd(); });
}

void Game::enemySpawner() {
    // Every kind counts against the cap, those waiting for the sweep too.
    if (static_cast<int>(enemies_.size()) >= levelValues_.enemies_max) return;
    const auto& types = levelValues_.enemy_types;
    const int i = static_cast<int>(app_.randomLibrary->random(1, static_cast<double>(types.size()),
                                                              randomStreams::createEnemy));
    auto enemy =
        app_.enemyModule->create(types[static_cast<std::size_t>(i - 1)],
                                 {.speedMultiplier = static_cast<double>(speedMultiplier_)});
    if (!enemy) return;
    enemies_.push_back(enemy);
    play_->insert(enemy);
}

void Game::princessSpawner() {
    const auto& types = levelValues_.princesses;
    if (levelValues_.princess_arrival == 0 || types.empty()) return;
    const auto princesses = std::count_if(enemies_.begin(), enemies_.end(), [](const auto& e) {
        return e->name == entityNames::fakeEnemy;
    });
    if (princesses >= 2) return;
    const int type = types[princessTurn_ % types.size()];
    auto& random = *app_.randomLibrary;
    const bool fromRight = random.random(1, 2, randomStreams::createPrincess) == 1;
    const double d = random.random(3, 8, randomStreams::createPrincess);
    EnemyOptions options{.speedMultiplier = static_cast<double>(speedMultiplier_),
                         .x = fromRight ? 300 + W / 10 : -W / 10,
                         .y = H / d,
                         .endX = fromRight ? -W / 10 : W - W / 10};
    auto princess = app_.enemyModule->create(type, options);
    if (!princess) return;
    ++princessTurn_;  // only a princess made moves the alternation on
    enemies_.push_back(princess);
    play_->insert(princess);
}

void Game::levelEnd() {
    // 1. A boss waits at the end of levels 3, 6 and 9.
    if ((level_ == 3 && bossNumber_ == 1) || (level_ == 6 && bossNumber_ == 2) ||
        (level_ == 9 && bossNumber_ == 3)) {
        gameState = "boss";
    }
    if (gameState == "play") {
        // 2. The next level, unless this is the last: it lasts until the game is lost.
        if (level_ >= static_cast<int>(levels().size())) return;
        cancel(enemyTimer_);
        ++level_;
        levelValues_ = game::level(level_);
        resetPickupsMade();
        if (enemyInterval_ > 400) enemyInterval_ -= 100;
        every(enemyTimer_, enemyInterval_, [this] { enemySpawner(); });
        enemySpawner();
        cancel(princessTimer_);
        if (levelValues_.princess_arrival > 0) {
            princessSpawner();
            every(princessTimer_, levelValues_.princess_arrival, [this] { princessSpawner(); });
        }
        after(levelTimer_, levelValues_.level_max_length, [this] { levelEnd(); });
    } else if (gameState == "boss") {
        // 3. No more spawning; the boss comes once the last goblin is gone.
        cancel(princessTimer_);
        cancel(enemyTimer_);
        const bool goblinsLeft = std::any_of(enemies_.begin(), enemies_.end(), [](const auto& e) {
            return e->name == entityNames::enemy;
        });
        if (goblinsLeft) {
            gameState = "play";
            after(bossRecheckTimer_, kBossRecheck, [this] { levelEnd(); });
        } else {
            startBossFight();
        }
    }
}

void Game::startBossFight() {
    // The fight outlives nothing: once this game has ended, its calls do nothing.
    BossOptions options{.bossNumber = bossNumber_,
                        .enemies = &enemies_,
                        .onAppear = scope_->guard([this] { gameState = "boss"; }),
                        .onGo = scope_->guard([this] { gameState = "play"; }),
                        .onDestroy = scope_->guard([this] {
                            gameState = "";
                            addPoints(1000);
                        }),
                        .onDisappear = scope_->guard([this] { onBossDisappear(); })};
    bossFight_ = app_.boss && app_.boss->init(*background_, *play_, std::move(options));
    if (bossFight_) {
        app_.boss->changeSpeed(speedMultiplier_);
    } else {
        onBossDisappear();  // no fight to be had: on to the next level, as after a beaten boss
    }
}

void Game::onBossDisappear() {
    gameState = "play";
    if (app_.boss) app_.boss->stop();
    ++bossNumber_;
    levelEnd();
    bossFight_ = false;
}

void Game::onFrame() {
    if (gameState == "play") {
        auto& physics = app_.runtime.physics();
        for (const auto& enemy : enemies_) {
            if (!enemy->hasOwnPath) {
                physics.bodyOf(*enemy).applyLinearImpulse(enemy->a, enemy->b);
                enemy->hasOwnPath = true;
            }
            if (!enemy->onScreen) enemy->isOnScreen();
        }
        for (const auto& rocket : rockets_) rocket->isOnScreen();
        sweep(enemies_);
        sweepRockets();
        // Blasts remove themselves when they end; the list keeps only those still showing.
        std::erase_if(explosions_, [](const platform::DisplayObjectPtr& blast) {
            return !blast || blast->wasRemoved();
        });
    }
    if (home_ && home_->lives.empty()) {
        gameOver();
    }
}

void Game::sweep(std::vector<std::shared_ptr<Entity>>& list) {
    for (std::size_t i = 0; i < list.size();) {
        Entity& entry = *list[i];
        if (!entry.toDel || home_->lives.empty()) {
            ++i;
            continue;
        }
        auto held = list[i];  // alive until the end of its removal
        entry.stop();
        entry.removeSelf();
        if (entry.name == entityNames::enemy) {
            scoreRemovedEnemy(entry);
            tryPowerupPickup(entry.x, entry.y);
            refreshScore();
        } else if (entry.name == entityNames::fakeEnemy) {
            explode(entry);
        }
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

void Game::sweepRockets() {
    std::erase_if(rockets_, [this](const std::shared_ptr<Rocket>& rocket) {
        if (!rocket->toDel || home_->lives.empty()) return false;
        rocket->removeSelf();
        return true;
    });
}

void Game::endOfGame() {
    // 1. The record, before anything is torn down.
    GameRecord params = record();
    // 2. Nothing of this game may run on: timers, listeners, the fight, the
    // entities' own handlers and the world they move in.
    quiet();
    // 3. The home and the hero's tweens.
    if (home_) home_->dispose();
    if (hero_) hero_->cancel();
    // 4. Tell the scene.
    app_.runtime.events().dispatchEvent(GameEvent("end", std::move(params)));
}

void Game::stop() {
    quiet();
    app_.runtime.events().removeEventListener("system", applicationListener_);
    for (const auto& enemy : enemies_) enemy->stop();
    enemies_.clear();
    rockets_.clear();
    explosions_.clear();
    if (hero_) hero_->cancel();
    hero_.reset();
    home_.reset();
    clouds_.reset();
    transitions_.reset();
    app_.runtime.events().dispatchEvent(SoundRequest("music", sound_config::Game_music, "stop"));
}

void Game::quiet() {
    const bool running = isRunning();
    if (scope_) scope_->close();
    dropPause();
    // A lost game's dialog and what it held.
    removeSaveMeDialog();
    gameOverLayer_.reset();
    heldByGameOver_.clear();
    cancelTimers();
    powerups_.cancelTimers();
    if (hero_ && hero_->punishmentTimer) app_.runtime.timers().cancel(*hero_->punishmentTimer);
    stopListening("touch", touchListener_);
    stopListening("enterFrame", frameListener_);
    stopListening("hit", hitListener_);
    stopListening("freezScreen", freezeListener_);
    stopListening("powerup", powerups_.listener);
    if (!running) return;
    stopBossFight();
    stopEntities();
    if (clouds_) clouds_->stop();
    if (transitions_) transitions_->cancelAll();
    stopPlayWorld(app_.runtime);
}

void Game::stopBossFight() {
    if (app_.boss) app_.boss->stop();
    bossFight_ = false;
}

void Game::stopEntities() {
    for (const auto& enemy : enemies_) enemy->stopFrameHandler();
    for (auto& kind : powerups_.kinds) {
        if (kind.pickup) kind.pickup->deinit();
    }
}

void Game::listen(const std::string& name, platform::Listener& listener,
                  std::function<bool(const platform::Event&)> handler) {
    if (!listener) listener = platform::makeListener(std::move(handler));
    // Installing the same listener twice is ignored: each event reaches the game once.
    if (scope_) scope_->listen(name, listener);
}

void Game::stopListening(const std::string& name, platform::Listener& listener) {
    if (!listener) return;
    if (scope_) {
        scope_->stopListening(name, listener);
    } else {
        app_.runtime.events().removeEventListener(name, listener);
    }
}

void Game::every(platform::TimerHandle& slot, platform::Millis period, std::function<void()> run) {
    cancel(slot);
    if (scope_) scope_->every(slot, period, std::move(run));
}

void Game::after(platform::TimerHandle& slot, platform::Millis delay, std::function<void()> run) {
    cancel(slot);
    if (scope_) scope_->after(slot, delay, std::move(run));
}

void Game::cancel(platform::TimerHandle& timer) {
    if (scope_) {
        scope_->cancel(timer);
    } else if (timer) {
        app_.runtime.timers().cancel(timer);
    }
    timer = {};
}

void Game::cancelTimers() {
    for (auto* timer : {&enemyTimer_, &princessTimer_, &levelTimer_, &bossRecheckTimer_,
                        &clockTimer_, &lostTimer_, &playCounterTimer_}) {
        cancel(*timer);
    }
}

}  // namespace game
