#pragma once

#include <memory>

#include "platform/scene/Scene.h"

namespace game {

struct App;

inline constexpr const char* mainSceneName = "mainScene";

// The main menu: the first scene of every run and the hub the other screens
// return to. Training, Play with Friends, the corner buttons and the option dialog.
std::unique_ptr<platform::Scene> createMainScene(App& app);

}  // namespace game
