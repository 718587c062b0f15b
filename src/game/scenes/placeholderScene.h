#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/display/Shapes.h"
#include "platform/scene/Scene.h"

namespace platform {
class Runtime;
}

namespace game {

// A holding screen for a scene still to be built: a backdrop of images, a caption,
// and what a tap and the back key do.
struct PlaceholderSceneDef {
    std::vector<platform::ImageDef> backdrop;
    // Made when the scene enters, so it can show the request's parameters.
    std::function<std::string(const platform::SceneEvent&)> caption;
    std::function<void()> onTap;
    std::function<void()> onBack;
};

std::unique_ptr<platform::Scene> createPlaceholderScene(platform::Runtime& runtime,
                                                        PlaceholderSceneDef def);

}  // namespace game
