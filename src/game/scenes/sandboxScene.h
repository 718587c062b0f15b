#pragma once

#include <memory>

#include "platform/scene/Scene.h"

namespace game {

struct App;

inline constexpr const char* sandboxSceneName = "sandboxScene";

// A test ground for the entities before the game exists around them: goblins
// of every kind come down one after the other, a tap fires a rocket, keys 1 to 3
// switch the hero's power (classic, fire blast, cursed). Each goblin's fall and
// each rocket's climb are timed on the log.
std::unique_ptr<platform::Scene> createSandboxScene(App& app);

}  // namespace game
