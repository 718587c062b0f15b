#pragma once

#include <memory>

#include "controllers/Game.h"
#include "platform/scene/Scene.h"

namespace game {

struct App;

inline constexpr const char* endGameSceneName = "endGameScene";

// What the end-of-game screen is shown with: the finished game's record.
struct EndGameSceneParams {
    GameRecord params;
};

// The result of a finished game: its time, score, accuracy and the player's
// best, the way on (a new game, or the challenge's page), the menu and sharing.
// It reports the score to the game service as it comes on screen.
std::unique_ptr<platform::Scene> createEndGameScene(App& app);

}  // namespace game
