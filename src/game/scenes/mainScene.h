#pragma once

#include <memory>

#include "platform/scene/Scene.h"

namespace game {

struct App;

inline constexpr const char* mainSceneName = "mainScene";

// The main menu; for now its backdrop and title, and a tap starts a game.
std::unique_ptr<platform::Scene> createMainScene(App& app);

}  // namespace game
