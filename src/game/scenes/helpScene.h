#pragma once

#include <memory>

#include "platform/scene/Scene.h"

namespace game {

struct App;
class ModalLayer;

inline constexpr const char* helpSceneName = "helpScene";

// What the help screen is shown with from the pause dialog: its back button
// shows the dialog's layer again instead of leaving.
struct HelpSceneParams {
    bool isPause = false;
    std::shared_ptr<ModalLayer> pauseObj;
};

// The how-to-play picture and a back button: to the main menu, or, shown as an
// overlay from the pause dialog, back to that dialog.
std::unique_ptr<platform::Scene> createHelpScene(App& app);

}  // namespace game
