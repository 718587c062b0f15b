/*
 * Pairs a back key press with its release through one flag, so a release acts only if its press
 * was taken and not forgotten since.
 */
#include "platform/input/BackKeyPress.h"

#include "platform/input/InputEvents.h"

namespace platform {

bool BackKeyPress::handle(const Event& event, const std::function<void()>& onRelease) {
    const auto* key = event.as<KeyEvent>();
    if (!key || key->keyName != "back") return false;
    if (key->phase == KeyPhase::Down) {
        pressed_ = true;
        return true;
    }
    if (!pressed_) return false;
    pressed_ = false;
    if (onRelease) onRelease();
    return true;
}

}  // namespace platform
