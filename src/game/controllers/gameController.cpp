/*
 * Sets up a game inside its scene and runs the pause around it. start() registers the listeners,
 * builds the pause button, switches the music and then hands the button to Game::start. The pause
 * button, the "pauseGame" event, the P key and the back key all lead to pauseRequest(), which acts
 * only on a game in play. The dialog's buttons come back through onClick() to resume(), exit(),
 * the help overlay or the sound switch. Whether pauseDisplayObject holds a value tells pause() and
 * the keys if the dialog exists, so closeDialog() must clear it together with the group and the
 * modal layer.
 */
#include "controllers/gameController.h"

#include "App.h"
#include "configurations/uiConfiguration.h"
#include "controllers/Game.h"
#include "controllers/soundController.h"
#include "gameEntities/Home.h"
#include "libs/score.h"
#include "platform/core/Runtime.h"
#include "platform/display/Shapes.h"
#include "platform/input/InputEvents.h"
#include "platform/scene/SceneManager.h"
#include "platform/services/Analytics.h"
#include "scenes/helpScene.h"
#include "scenes/mainScene.h"

namespace game {
namespace {

constexpr const char* kPause = "assets/environments/pause/";

// The dialog's buttons and the handler each click calls.
const std::pair<const char*, const char*> kPauseClicks[] = {
    {"quitButton", "onQuitButtonClicked"},
    {"helpButton", "onHelpButtonClicked"},
    {"soundToggleButtonOn", "onSoundToggleClicked"},
    {"soundToggleButtonOff", "onSoundToggleClicked"},
    {"continueButton", "onContinueButtonClicked"},
};

}  // namespace

GameController::GameController(App& app) : app_(app) {
    // The three listeners are made once and kept as members, because stop() has to pass the same
    // objects to removeEventListener that start() passed to addEventListener.
    pauseGameListener_ =
        platform::makeListener([this](const platform::Event& e) { return pauseGame(e); });
    keyListener_ = platform::makeListener([this](const platform::Event& e) { return key(e); });
    pauseButtonListener_ = platform::makeListener([this](const platform::Event& e) {
        const auto& touch = *e.as<platform::TouchEvent>();
        if (touch.phase == platform::TouchPhase::Began) pauseRequest(/*logged=*/false);
        return true;  // a touch on the button never fires a rocket
    });
}

// stop() leaves an open dialog on the screen, so it is closed separately here. Its buttons name
// this controller as their eventTarget and must not outlive it.
GameController::~GameController() {
    stop();
    closeDialog();
}

// Creates the game on first use and leaves it with the App, so the game outlives this controller
// and the next start() reuses the same object.
Game& GameController::game() const {
    if (!app_.game) app_.game = std::make_unique<Game>(app_);
    return *app_.game;
}

void GameController::start(int world, platform::Group& parent,
                           std::optional<std::string> instanceId, std::optional<double> randomSeed,
                           std::optional<std::string> configId) {
    auto& events = app_.runtime.events();
    // 1.
    parentDisplayGroup = &parent;
    events.addEventListener("pauseGame", pauseGameListener_);
    worldNumber = world;
    // 2.
    makePauseButton();
    // 3.
    events.addEventListener("key", keyListener_);
    // A back press seen before this start must not pair with a release that arrives in the new
    // game.
    backButton_.forget();
    // 4.
    events.dispatchEvent(SoundRequest("music", sound_config::Main_menu, "stop"));
    // The stop has to come first: SoundController ends whichever music plays on a stop, whatever
    // id it names, so the reverse order would silence the game music.
    events.dispatchEvent(SoundRequest("music", sound_config::Game_music, "play"));
    // 5. A game without a seed of its own keeps the one it had.
    Game& played = game();
    // Both ids are overwritten even when the caller gave none, so a game without them does not
    // write the previous game's ids into its record.
    played.instanceId = std::move(instanceId);
    played.configId = std::move(configId);
    if (randomSeed) played.seed = randomSeed;
    // 6.
    played.start(world, parent, pauseButton_);
}

// Drops the button of an earlier start before making a new one. The button joins no group here;
// start() passes it on to Game::start, which is why it must exist before that call.
void GameController::makePauseButton() {
    if (pauseButton_) pauseButton_->removeSelf();
    pauseButton_ = platform::Image::create({.path = std::string(kPause) + "miniBtPause.png",
                                            .x = pauseButtonX,
                                            .y = pauseButtonY,
                                            .width = pauseButtonSize,
                                            .height = pauseButtonSize});
    pauseButton_->addEventListener("touch", pauseButtonListener_);
}

void GameController::stop() {
    auto& events = app_.runtime.events();
    events.removeEventListener("key", keyListener_);
    events.removeEventListener("pauseGame", pauseGameListener_);
    backButton_.forget();
}

void GameController::pause() {
    // A second pause while the dialog exists would build another one over it and lose the handles
    // of the first. Before start() there is no parent group to show it in.
    if (pauseDisplayObject || !parentDisplayGroup) return;
    auto& runtime = app_.runtime;
    const UiConfiguration& ui = app_.ui();
    // 1. The background, then the buttons, each clicking into this controller.
    pauseGroup = platform::Group::create();
    pauseGroup->insert(platform::Image::create({.path = std::string(kPause) + "backgroundPause.png",
                                                .x = runtime.screen().contentWidth / 2,
                                                .y = runtime.screen().contentHeight / 2,
                                                .width = 520,
                                                .height = 380}));
    Layout layout;
    for (const auto& [name, handler] : kPauseClicks) {
        // A button that the UI configuration leaves out is skipped and the rest of the dialog
        // still appears. For one that is found, the handler name set here is the event name
        // onClick() compares, so the strings in kPauseClicks and in onClick() must stay equal.
        auto found = ui.pauseDialog.find(name);
        if (found == ui.pauseDialog.end()) continue;
        layout[name] = uiTools::overloadConfiguration(
            found->second, LayoutEntry{.clickedEvent = std::string(handler), .eventTarget = this});
    }
    pauseDisplayObject = uiTools::loadMultipleDisplayObject(runtime, layout, *pauseGroup);
    // 2. Nothing under the dialog reacts while it shows.
    parentDisplayGroup->insert(pauseGroup);
    pauseModal = uiTools::makeModal(runtime, pauseGroup, 0.0);
    // 3.
    if (auto cover = pauseDisplayObject->find("soundToggleButtonOff");
        cover != pauseDisplayObject->end()) {
        // The "off" button lies as a cover that shows while the sound is muted. A mute setting
        // that was never saved counts as sound on.
        cover->second->display->isVisible = app_.score->getSettings().muted.value_or(false);
    }
}

// Accepts a dialog that is missing or only partly built, since each handle is tested before use
// and reset at the end. The destructor, resume() and exit() can therefore call it without asking
// whether a pause is showing.
void GameController::closeDialog() {
    if (pauseDisplayObject) uiTools::disposeMultipleDisplatObject(*pauseDisplayObject);
    if (pauseModal) pauseModal->close();
    if (pauseGroup) pauseGroup->removeSelf();
    if (pauseModal && pauseModal->group()) pauseModal->group()->removeSelf();
    pauseModal.reset();
    pauseGroup.reset();
    pauseDisplayObject.reset();
}

// Undoes pauseRequest(): the dialog goes first, then the freeze is lifted, and the game is told
// last.
void GameController::resume() {
    closeDialog();
    app_.runtime.events().dispatchEvent(FreezScreenEvent(false));
    game().resume();
}

void GameController::exit() {
    closeDialog();
    game().stop();
    auto& runtime = app_.runtime;
    runtime.scenes().gotoScene(mainSceneName);
    runtime.events().dispatchEvent(SoundRequest("music", sound_config::Game_music, "stop"));
    runtime.events().dispatchEvent(SoundRequest("music", sound_config::Main_menu, "play"));
}

// Matches the handler names given out in pause(). An unknown name returns false, which leaves the
// click unhandled.
bool GameController::onClick(const ClickEvent& event) {
    if (event.name == "onSoundToggleClicked") {
        onSoundToggleClicked(event);
    } else if (event.name == "onHelpButtonClicked") {
        onHelpButtonClicked(event);
    } else if (event.name == "onContinueButtonClicked") {
        onContinueButtonClicked(event);
    } else if (event.name == "onQuitButtonClicked") {
        onQuitButtonClicked(event);
    } else {
        return false;
    }
    return true;
}

void GameController::onSoundToggleClicked(const ClickEvent&) {
    if (pauseDisplayObject) {
        if (auto cover = pauseDisplayObject->find("soundToggleButtonOff");
            cover != pauseDisplayObject->end()) {
            cover->second->display->isVisible = !cover->second->display->isVisible;
        }
    }
    // The switch is kept in the saved settings as well as sounded, because pause() reads it from
    // there the next time it draws the dialog.
    Settings settings = app_.score->getSettings();
    settings.muted = !settings.muted.value_or(false);
    app_.score->saveSettings(settings);
    app_.runtime.events().dispatchEvent(SoundRequest("mute", 0, "play"));
}

void GameController::onHelpButtonClicked(const ClickEvent&) {
    app_.analytics.logEvent("PauseHelButtonClicked");
    auto& scenes = app_.runtime.scenes();
    // Until the help screen exists the dialog simply stays.
    if (!scenes.isRegistered(helpSceneName) || !pauseModal) return;
    // The dialog is hidden, not closed: pauseDisplayObject keeps its value, and the help scene
    // gets a shared handle to the same modal layer through pauseObj.
    pauseModal->hide();
    scenes.showOverlay(
        helpSceneName,
        {.params = HelpSceneParams{.isPause = true, .pauseObj = pauseModal}, .isModal = true});
}

void GameController::onContinueButtonClicked(const ClickEvent&) {
    app_.analytics.logEvent("PauseContinueCurrentGame");
    resume();
}

void GameController::onQuitButtonClicked(const ClickEvent&) {
    app_.analytics.logEvent("PauseQuitCurrentGame");
    exit();
}

void GameController::pauseRequest(bool logged) {
    // A game that is not in play, for instance one already over, ignores the request: no log
    // entry, no freeze and no dialog.
    if (game().gameState != "play") return;
    if (logged) app_.analytics.logEvent("PausedGame");
    app_.runtime.events().dispatchEvent(FreezScreenEvent(true));
    pause();
    game().pause();
}

bool GameController::pauseGame(const platform::Event&) {
    pauseRequest(/*logged=*/true);
    return false;
}

bool GameController::key(const platform::Event& event) {
    const auto& key = *event.as<platform::KeyEvent>();
    // The desktop's keys for the buttons of play: P as the pause button, 1 to 3
    // as the power-up buttons from the left. Each acts once, on the press.
    if (key.phase == platform::KeyPhase::Down) {
        // P toggles: it closes an open dialog and otherwise asks for a pause, which is not logged,
        // just like the pause button's.
        if (key.keyName == "pause") {
            if (pauseDisplayObject) {
                resume();
            } else {
                pauseRequest(/*logged=*/false);
            }
            return true;
        }
        // The digit's character becomes the button number, so '2' - '0' gives 2. With the dialog
        // open, or without a home, the press is still consumed but does nothing.
        if (key.keyName.size() == 1 && key.keyName[0] >= '1' && key.keyName[0] <= '3') {
            Home* home = game().home();
            if (!pauseDisplayObject && home) home->pressButton(key.keyName[0] - '0');
            return true;
        }
    }
    // In the dialog the back key plays on, without the continue button's event.
    return backButton_.handle(event, [this] {
        if (pauseDisplayObject) {
            resume();
        } else {
            pauseRequest(/*logged=*/true);
        }
    });
}

}  // namespace game
