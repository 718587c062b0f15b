#pragma once

#include <memory>

#include "platform/scene/Scene.h"

namespace game {

struct App;

inline constexpr const char* creditsSceneName = "creditsScene";

// The names of the people behind the game rolling up over the menu's sky; a
// finger drags them, and the back button returns to the main menu.
std::unique_ptr<platform::Scene> createCreditsScene(App& app);

}  // namespace game
