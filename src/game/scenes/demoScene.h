#pragma once

#include <memory>

#include "platform/scene/Scene.h"

namespace platform {
class Runtime;
}

namespace game {

// A stand-in first screen that shows every kind of thing the platform draws
// (images, a sheet animation, texts in several scripts, plain and rounded
// rectangles, nested groups that move, turn, mirror and fade) and answers
// touches, until the game's own scenes exist.
std::unique_ptr<platform::Scene> createDemoScene(platform::Runtime& runtime);

}  // namespace game
