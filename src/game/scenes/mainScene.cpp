#include "scenes/mainScene.h"

#include "App.h"
#include "platform/core/Runtime.h"
#include "platform/scene/SceneManager.h"
#include "scenes/gameScene.h"
#include "scenes/placeholderScene.h"

namespace game {

std::unique_ptr<platform::Scene> createMainScene(App& app) {
    platform::Runtime& rt = app.runtime;
    return createPlaceholderScene(
        rt,
        {.backdrop = {{.path = "assets/environments/main screen selection/skyBackground.png",
                       .x = 240,
                       .y = 160,
                       .width = 570,
                       .height = 380},
                      {.path = "assets/environments/main screen selection/mainScreen1erPlan.png",
                       .x = 240,
                       .y = 160,
                       .width = 570,
                       .height = 380},
                      {.path = "assets/environments/main screen selection/titre.png",
                       .x = 240,
                       .y = 100,
                       .width = 434,
                       .height = 160}},
         .caption = [](const platform::SceneEvent&) { return std::string("Tap to play"); },
         .onTap =
             [&rt] {
                 rt.scenes().gotoScene(gameSceneName, {.effect = platform::SceneEffect::Fade,
                                                       .time = 400,
                                                       .params = GameSceneParams{}});
             },
         .onBack = [&rt] { rt.requestExit(); }});
}

}  // namespace game
