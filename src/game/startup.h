#pragma once

#include <memory>

#include "App.h"

namespace platform {
class Runtime;
}

namespace game {

struct StartUpDef {
    // The host is an Android device (picks the analytics key).
    bool isAndroid = false;
    ServiceSettings settings;
};

// Brings the application up on the runtime, in the fixed order its modules
// rely on, and asks for the main menu. Whether native plug-ins are there is the
// runtime's bridge's to say; when the bridge is the desktop's own game service,
// the app draws that service's pages. Nothing when the game cannot start (one
// log line says why).
std::unique_ptr<App> startUp(platform::Runtime& runtime, StartUpDef def = {});

}  // namespace game
