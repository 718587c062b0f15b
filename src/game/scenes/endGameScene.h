#pragma once

#include "controllers/Game.h"

namespace game {

inline constexpr const char* endGameSceneName = "endGameScene";

// What the end-of-game screen is shown with: the finished game's record.
struct EndGameSceneParams {
    GameRecord params;
};

}  // namespace game
