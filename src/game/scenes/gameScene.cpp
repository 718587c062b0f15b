#include "scenes/gameScene.h"

#include <any>
#include <string>

#include "App.h"
#include "platform/core/Runtime.h"
#include "platform/scene/SceneManager.h"
#include "scenes/mainScene.h"
#include "scenes/placeholderScene.h"

namespace game {
namespace {

std::string describe(const platform::SceneEvent& event) {
    const auto* params = std::any_cast<GameSceneParams>(&event.params);
    if (!params) return "A game";
    if (params->instanceId) return "Challenge " + *params->instanceId;
    if (params->configId) return "A " + *params->configId + " game";
    return "A game";
}

}  // namespace

std::unique_ptr<platform::Scene> createGameScene(App& app) {
    platform::Runtime& rt = app.runtime;
    auto backToMenu = [&rt] { rt.scenes().gotoScene(mainSceneName); };
    return createPlaceholderScene(
        rt, {.backdrop = {{.path = "assets/environments/ingame/ingameSkyBackground.png",
                           .x = 240,
                           .y = 160,
                           .width = 570,
                           .height = 380},
                          {.path = "assets/environments/ingame/ingameSecondPlan.png",
                           .x = 240,
                           .y = 160,
                           .width = 570,
                           .height = 380},
                          {.path = "assets/environments/ingame/ingame1erPlan.png",
                           .x = 240,
                           .y = 274,
                           .width = 570,
                           .height = 92}},
             .caption = [](const platform::SceneEvent& event) { return describe(event); },
             .onTap = backToMenu,
             .onBack = backToMenu});
}

}  // namespace game
