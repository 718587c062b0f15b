#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/scene/Scene.h"

namespace game {

struct App;

// What a request for the game scene carries.
struct GameSceneParams {
    int worldNumber = 2;
    // The challenge configuration ("blitz" for a blitz leaderboard game).
    std::optional<std::string> configId;
    // The challenge instance this game is a turn of.
    std::optional<std::string> instanceId;
    std::optional<double> randomSeed;
    // The game's controller answers the back key itself (pause and resume).
    bool overrideBackButton = true;
    // Games still to come after this one in a headless run of several: each is
    // restarted at the end of the last, with the same mode, as a restart from the
    // end screen does.
    int restarts = 0;
};

inline constexpr const char* gameSceneName = "gameScene";

// The scene every game is played in: it hands its parameters to the game
// controller and moves on to the result when the game ends.
std::unique_ptr<platform::Scene> createGameScene(App& app);

}  // namespace game
