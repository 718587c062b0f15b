/*
 * Hosts a game played by the app's shared GameController and decides where to go when it ends.
 * Creation obtains the controller, each entry reads its own parameters and starts the game after a
 * short wait, and the controller draws into this scene's view. The end arrives as a "game" event
 * carrying the record, which leads to another game, the result screen or the menu. BaseScene
 * drives these hooks and handles the back key.
 */
#include "scenes/gameScene.h"

#include <any>

#include "App.h"
#include "controllers/Game.h"
#include "controllers/gameController.h"
#include "platform/core/Runtime.h"
#include "platform/core/Scope.h"
#include "platform/display/Shapes.h"
#include "platform/scene/SceneManager.h"
#include "scenes/baseScene.h"
#include "scenes/endGameScene.h"
#include "scenes/mainScene.h"

namespace game {
namespace {

using namespace platform;

constexpr Millis kStartDelay = 100;

class GameScene : public BaseScene {
public:
    explicit GameScene(App& app) : BaseScene(app.runtime), app_(app) {}

private:
    void onCreateScene(const SceneEvent&) override {
        // The app owns the controller, so it outlives this scene and a scene created later picks
        // up the same one.
        if (!app_.gameController) app_.gameController = std::make_unique<GameController>(app_);
        controller_ = app_.gameController.get();
        end_ = makeListener([this](const Event& e) {
            const auto& end = *e.as<GameEvent>();
            if (end.phase == "end") onGameEnd(end.params);
            return false;
        });
    }

    void onWillEnterScene(const SceneEvent& event) override {
        // The pointer form of any_cast gives null for an empty or different request instead of
        // throwing. The defaults then replace whatever the previous entry left in params_.
        const auto* params = std::any_cast<GameSceneParams>(&event.params);
        params_ = params ? *params : GameSceneParams{};
    }

    void onEnterScene(const SceneEvent&) override {
        auto& runtime = app_.runtime;
        const double W = runtime.screen().contentWidth, H = runtime.screen().contentHeight;
        // 1. No letterbox margin shows anything but black.
        view()->insert(Rect::create(
            {.x = W / 2, .y = H / 2, .width = W + 200, .height = H + 200, .fill = {0, 0, 0, 1}}));
        // 2.
        entry_ = std::make_unique<Scope>(runtime);
        entry_->after(kStartDelay, [this] {
            controller_->start(params_.worldNumber, *view(), params_.instanceId, params_.randomSeed,
                               params_.configId);
        });
        // 3. Installed once, however often the scene is entered.
        runtime.events().addEventListener("game", end_);
        // 4. The next result is built afresh.
        auto& scenes = runtime.scenes();
        if (scenes.sceneExists(endGameSceneName)) scenes.removeScene(endGameSceneName);
    }

    // Dropping the scope first makes sure a start still waiting cannot fire after stop(), into a
    // view already emptied.
    void onDidExitScene(const SceneEvent&) override {
        entry_.reset();
        controller_->stop();
        view()->removeAll();
    }

    void onDestroyScene(const SceneEvent&) override {
        app_.runtime.events().removeEventListener("game", end_);
        controller_ = nullptr;
    }

    // A GameSceneParams request is not a BaseSceneParams to any_cast, so its flag is read here and
    // other requests go to the base.
    bool overrideBackButton(const std::any& params) const override {
        const auto* game = std::any_cast<GameSceneParams>(&params);
        return game ? game->overrideBackButton : BaseScene::overrideBackButton(params);
    }

    void onGameEnd(const GameRecord& record) {
        auto& scenes = app_.runtime.scenes();
        if (params_.restarts > 0) {
            // A headless run of several games: a new game of the same mode.
            GameSceneParams next = params_;
            // Counts down to the result: with restarts at 2, games run with 2, 1 and 0 left, three
            // in all, and only the last goes past this branch.
            --next.restarts;
            scenes.gotoScene(gameSceneName,
                             {.effect = SceneEffect::Fade, .time = 400, .params = next});
        } else if (scenes.isRegistered(endGameSceneName)) {
            // onEnterScene removed any earlier result scene, so this one is created with the new
            // record.
            scenes.gotoScene(endGameSceneName, {.params = EndGameSceneParams{record}});
        } else {
            scenes.gotoScene(mainSceneName, {.effect = SceneEffect::Fade, .time = 400});
        }
    }

    App& app_;
    // Borrowed from app_; set in onCreateScene and cleared on destruction without deleting the
    // controller.
    GameController* controller_ = nullptr;
    Listener end_;
    GameSceneParams params_;
    // The wait before the game starts goes if the scene leaves first.
    std::unique_ptr<Scope> entry_;
};

}  // namespace

std::unique_ptr<Scene> createGameScene(App& app) {
    return std::make_unique<GameScene>(app);
}

}  // namespace game
