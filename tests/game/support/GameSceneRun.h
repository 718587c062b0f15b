#pragma once

#include <algorithm>
#include <memory>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "App.h"
#include "controllers/Game.h"
#include "controllers/gameController.h"
#include "game/support/HeardSounds.h"
#include "harness/Harness.h"
#include "platform/core/Runtime.h"
#include "platform/scene/SceneManager.h"
#include "platform/services/Analytics.h"
#include "scenes/gameScene.h"
#include "startup.h"

namespace game::testing {

// A whole app that plays its games in the game scene, as the binary runs them:
// the sounds it asks for, the analytics it logs and the record of the last end.
class GameSceneRun {
public:
    harness::Harness h{{.resourceDirectory = VELLOMIRE_SOURCE_DIR, .randomSeed = 1}};
    std::unique_ptr<App> app = startUp(h.rt());
    HeardSounds heard{h.rt().events()};
    std::optional<GameRecord> ended;

    GameSceneRun() { h.rt().events().addEventListener("game", end_); }
    GameSceneRun(const GameSceneRun&) = delete;
    GameSceneRun& operator=(const GameSceneRun&) = delete;

    Game& game() { return *app->game; }
    GameController& controller() { return *app->gameController; }

    // Goes to the game scene and runs until its game has started.
    void startGame(std::optional<double> seed) {
        ended.reset();
        GameSceneParams params;
        params.randomSeed = seed;
        h.rt().scenes().gotoScene(gameSceneName, {.params = params});
        ASSERT_TRUE(h.rt().runUntil([this] { return app->game && game().isRunning(); }));
    }
    void untilPlay() {
        ASSERT_TRUE(h.rt().runUntil([this] { return game().gameState == "play"; }, 30 * 60));
    }
    long long logged(const std::string& event) const {
        const auto& events = app->analytics.events();
        return std::count_if(events.begin(), events.end(),
                             [&](const auto& record) { return record.event == event; });
    }

private:
    platform::Listener end_ = platform::makeListener([this](const platform::Event& e) {
        if (e.as<GameEvent>()->phase == "end") ended = e.as<GameEvent>()->params;
        return false;
    });
};

}  // namespace game::testing
