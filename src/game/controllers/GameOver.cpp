// The share of the game that loses it: the freeze and the dim, the game-over
// sign, the "SAVE ME!" dialog, the continue for one diamond, and the play counter.
#include <algorithm>

#include "App.h"
#include "configurations/gameConfiguration.h"
#include "controllers/Game.h"
#include "controllers/soundController.h"
#include "gameEntities/Boss.h"
#include "gameEntities/Entity.h"
#include "gameEntities/Hero.h"
#include "gameEntities/Home.h"
#include "gameEntities/Powerup.h"
#include "gameEntities/playWorld.h"
#include "libs/numbers.h"
#include "libs/score.h"
#include "libs/storeView.h"
#include "libs/transitionManager.h"
#include "libs/uiObjects.h"
#include "platform/core/Runtime.h"
#include "platform/display/Shapes.h"
#include "platform/input/InputEvents.h"
#include "platform/services/Analytics.h"

namespace game {
namespace {

constexpr double W = 480, H = 320;
constexpr const char* kSaveMe = "assets/environments/saveme/";
constexpr platform::Millis kDimTime = 3000, kSignRise = 2000;
// Goblins this low are too close to the home to be left there after a continue.
constexpr double kClearBelowY = H - 150;

std::string saveMe(const char* file) {
    return std::string(kSaveMe) + file;
}

}  // namespace

void Game::readBalance() {
    nbDiamonds = app_.score->getSettings().balance();
}

void Game::countPlay() {
    Settings settings = app_.score->getSettings();
    settings.nbGames = settings.nbGames.value_or(0) + 1;
    app_.score->saveSettings(settings);
}

void Game::gameOver() {
    auto& runtime = app_.runtime;
    auto& events = runtime.events();
    // 1.
    gameState = "gameover";
    powerups_.activationAllowed = false;
    // 2. The dim, inside the HUD, so what broke through can stand above it.
    gameOverLayer_ = hud_->insert(platform::Group::create());
    auto dim = gameOverLayer_->insert(platform::Rect::create(
        {.x = W / 2, .y = H / 2, .width = 570, .height = 380, .fill = {0, 0, 0, 1}}));
    dim->alpha = 0;
    transitions_->add(dim, {.time = kDimTime, .alpha = 0.8});
    // 3.
    stopBossFight();
    // 4., 5. The paths and the pickups stop; those that broke through stand above the dim.
    stopEntities();
    for (const auto& enemy : enemies_) {
        if (enemy->killedBy == "home") gameOverLayer_->insert(enemy);
    }
    // 6.
    pauseEntities();
    pausePlayWorld(runtime);
    if (clouds_) clouds_->stop();
    if (app_.boss) app_.boss->stop();
    // 7. Held until a continue.
    heldByGameOver_.clear();
    for (const platform::TimerHandle timer :
         {enemyTimer_, princessTimer_, levelTimer_, clockTimer_, bossRecheckTimer_,
          powerups_.slowMotionTimer, powerups_.fireBlastTimer, powerups_.activationGuardTimer,
          playCounterTimer_}) {
        if (timer && runtime.timers().isActive(timer) && !runtime.timers().isPaused(timer)) {
            runtime.timers().pause(timer);
            heldByGameOver_.push_back(timer);
        }
    }
    // (The hero's punishment was held with him in 6.)
    // 8.
    recomputeScore();
    // 9.
    auto sign = gameOverLayer_->insert(
        platform::Image::create({.path = "assets/environments/ingame/gameOver.png",
                                 .x = W / 2,
                                 .y = H / 2,
                                 .width = 200,
                                 .height = 38}));
    transitions_->add(sign, {.time = kSignRise, .y = H / 4});
    // 10.
    buildSaveMeDialog();
    // 11.
    after(lostTimer_, lostGameDelay, [this] { endOfGame(); });
    // 12. Held, as by a pause, so a continue hears them in their old order.
    holdPlayListeners(true);
    // 13.
    events.dispatchEvent(SoundRequest("music", sound_config::Game_music, "stop"));
    events.dispatchEvent(
        SoundRequest("event", sound_config::Loose_jingle, "play", SoundOptions{.isJingle = true}));
}

void Game::buildSaveMeDialog() {
    auto& runtime = app_.runtime;
    app_.analytics.logEvent("ShowSaveMeButton");
    saveMeShownAt_ = runtime.now();
    saveMeDialog_ = platform::Group::create();
    saveMeDialog_->x = W / 2;
    saveMeDialog_->y = H / 2;
    saveMeDialog_->insert(
        platform::Image::create({.path = saveMe("saveMeDialog.png"), .width = 220, .height = 138}));
    auto label = saveMeDialog_->insert(
        platform::Text::create({.text = app_.text.gettext(nbDiamonds > 0 ? "SAVE ME!" : "BUY!"),
                                .font = "GosmickSansBold",
                                .fontSize = 16,
                                .x = 35,
                                .y = 15,
                                .color = platform::Color::hex(0xFFFFFF),
                                .measurer = runtime.textMeasurer()}));
    label->setAnchor(1, 0.5);
    label->name = "saveMeLabel";
    saveMeDialog_->insert(platform::Image::create(
        {.path = saveMe("infoMyCrystals.png"), .x = 52, .y = -30, .width = 58, .height = 34}));
    // Digits are placed by their top-left corner: the balance ends on its point.
    auto balance = numbers::create(runtime, *saveMeDialog_, std::max(0LL, nbDiamonds));
    balance->name = "saveMeBalance";
    const auto balanceBounds = balance->localBounds();
    balance->x = 78 - balanceBounds.width();
    balance->y = -29 - balanceBounds.height() / 2;
    saveMeDialog_->insert(platform::Image::create(
        {.path = saveMe("saveMeCrystal.png"), .x = 65, .y = 15, .width = 22, .height = 34}));
    auto price = numbers::create(runtime, *saveMeDialog_, 1LL);
    price->name = "saveMePrice";
    price->x = 35;
    price->y = 2;
    if (!saveMeListener_) {
        saveMeListener_ =
            platform::makeListener([this](const platform::Event& e) { return onSaveMeTouch(e); });
    }
    saveMeDialog_->addEventListener("touch", saveMeListener_);
    gameOverLayer_->insert(saveMeDialog_);
}

void Game::removeSaveMeDialog() {
    saveMePresses_.clear();
    if (!saveMeDialog_) return;
    saveMeDialog_->removeEventListener("touch", saveMeListener_);
    saveMeDialog_->removeSelf();
    saveMeDialog_.reset();
}

bool Game::onSaveMeTouch(const platform::Event& event) {
    const auto& touch = *event.as<platform::TouchEvent>();
    // Only a press made on the dialog answers it: a finger that was already down
    // when the game was lost, and is lifted over it, chose nothing.
    // Nor does a tap that comes too soon to be an answer: a player who was
    // tapping at the sky when the game was lost must not spend a diamond by it.
    if (touch.phase == platform::TouchPhase::Began) {
        if (app_.runtime.now() - saveMeShownAt_ >= saveMeGrace) saveMePresses_.insert(touch.id);
        return true;
    }
    if (touch.phase != platform::TouchPhase::Ended) {
        if (touch.phase == platform::TouchPhase::Cancelled) saveMePresses_.erase(touch.id);
        return true;
    }
    if (saveMePresses_.erase(touch.id) == 0 || gameState != "gameover") return true;
    // 1. The game waits for what the player chose.
    cancel(lostTimer_);
    // 2.
    nbDiamonds = std::max(0LL, nbDiamonds);
    // 3., 4.
    if (nbDiamonds == 0) {
        openShopFromDialog();
    } else {
        continueGame();
    }
    return true;
}

void Game::openShopFromDialog() {
    auto shop = StoreView::create(app_, scope_->guard([this] {
        app_.analytics.logEvent("BuySaveMeButtonClicked");
        readBalance();
        removeSaveMeDialog();
        buildSaveMeDialog();
        after(lostTimer_, afterShopDelay, [this] { endOfGame(); });
    }));
    shop->initSubView();
}

void Game::continueGame() {
    auto& runtime = app_.runtime;
    auto& events = runtime.events();
    // 1.
    app_.analytics.logEvent("SaveMeUsedDiamond");
    // 2. Spent from what the file holds, saved before play goes on. A file that
    // no longer holds a diamond buys nothing: the dialog says so instead.
    Settings settings = app_.score->getSettings();
    if (settings.balance() < 1) {
        nbDiamonds = settings.balance();
        removeSaveMeDialog();
        buildSaveMeDialog();
        after(lostTimer_, afterShopDelay, [this] { endOfGame(); });
        return;
    }
    settings.nbDiamonds = settings.balance() - 1;
    app_.score->saveSettings(settings);
    nbDiamonds = *settings.nbDiamonds;
    // 3.
    home_->addLives(1);
    // 4.
    removeSaveMeDialog();
    // 5.
    powerups_.activationAllowed = true;
    gameState = "play";
    // 6. Those that broke through, those about to, and every princess go quietly.
    std::vector<std::shared_ptr<Entity>> cleared;
    for (const auto& enemy : enemies_) {
        enemy->restartFrameHandler();
        if (enemy->killedBy == "home" || enemy->y > kClearBelowY ||
            enemy->name == entityNames::fakeEnemy) {
            cleared.push_back(enemy);
        }
    }
    for (const auto& enemy : cleared) {
        enemy->stop();
        enemy->removeSelf();
        std::erase(enemies_, enemy);
    }
    // 7.
    events.dispatchEvent(SoundRequest("music", sound_config::Game_music, "play"));
    // 8.
    resumeEntities();
    resumePlayWorld(runtime);
    if (clouds_) clouds_->start();
    // 9.
    if (gameOverLayer_) gameOverLayer_->removeSelf();
    gameOverLayer_.reset();
    // 10.
    holdPlayListeners(false);
    // 11. A free blast; the player's own button keeps its state.
    platform::TimerHandle blast;
    after(blast, 1, [this] { megaBlast(true); });
    // 12.
    for (const platform::TimerHandle timer : heldByGameOver_) runtime.timers().resume(timer);
    heldByGameOver_.clear();
}

}  // namespace game
