#include "scenes/gameScene.h"

#include <any>

#include "App.h"
#include "controllers/Game.h"
#include "platform/core/Runtime.h"
#include "platform/input/InputEvents.h"
#include "platform/scene/SceneManager.h"
#include "scenes/mainScene.h"

namespace game {
namespace {

using namespace platform;

// Hosts one game at a time. Until the pause menu and the end-of-game screen
// exist, the back key abandons the game and its end leads back to the menu.
class GameScene : public Scene {
public:
    explicit GameScene(App& app) : app_(app) {}

    void onCreate(const SceneEvent&) override {
        if (!app_.game) app_.game = std::make_unique<Game>(app_);
        end_ = makeListener([this](const Event& e) {
            if (e.as<GameEvent>()->phase != "end") return false;
            if (params_.restarts > 0) {
                restart();
            } else {
                leave();
            }
            return false;
        });
        key_ = makeListener([this](const Event& e) {
            const auto& key = *e.as<KeyEvent>();
            if (key.keyName != "back" || key.phase != KeyPhase::Up) return false;
            app_.game->stop();
            leave();
            return true;
        });
    }

    void onWillEnter(const SceneEvent& event) override {
        const auto* params = std::any_cast<GameSceneParams>(&event.params);
        const GameSceneParams chosen = params ? *params : GameSceneParams{};
        params_ = chosen;
        Game& game = *app_.game;
        game.instanceId = chosen.instanceId;
        game.configId = chosen.configId;
        if (chosen.randomSeed) game.seed = chosen.randomSeed;
        game.start(chosen.worldNumber, *view());
        app_.runtime.events().addEventListener("game", end_);
        app_.runtime.events().addEventListener("key", key_);
    }

    void onWillExit(const SceneEvent&) override {
        app_.runtime.events().removeEventListener("game", end_);
        app_.runtime.events().removeEventListener("key", key_);
    }

    void onDidExit(const SceneEvent&) override {
        while (view()->numChildren() > 0) view()->childAt(view()->numChildren() - 1)->removeSelf();
    }

private:
    void leave() {
        app_.runtime.scenes().gotoScene(mainSceneName, {.effect = SceneEffect::Fade, .time = 400});
    }

    // A new game of the same mode, as the end screen's restart makes it.
    void restart() {
        GameSceneParams next = params_;
        --next.restarts;
        app_.runtime.scenes().gotoScene(gameSceneName,
                                        {.effect = SceneEffect::Fade, .time = 400, .params = next});
    }

    App& app_;
    Listener end_, key_;
    GameSceneParams params_;
};

}  // namespace

std::unique_ptr<Scene> createGameScene(App& app) {
    return std::make_unique<GameScene>(app);
}

}  // namespace game
