#pragma once

#include <memory>

namespace game {

class ModalLayer;

inline constexpr const char* helpSceneName = "helpScene";

// What the help screen is shown with from the pause dialog: its back button
// shows the dialog's layer again instead of leaving.
struct HelpSceneParams {
    bool isPause = false;
    std::shared_ptr<ModalLayer> pauseObj;
};

}  // namespace game
