#pragma once

#include <functional>

#include "platform/events/Event.h"

namespace platform {

// The back key as one screen answers it: the press is taken, and the release
// after a press this screen saw acts once. A release whose press went to
// another screen passes on, and other keys are not looked at.
class BackKeyPress {
public:
    // Whether the key event was taken. `onRelease` may tear the owner down: the
    // press is forgotten before it runs, and nothing is touched after.
    bool handle(const Event& event, const std::function<void()>& onRelease);
    bool isPressed() const { return pressed_; }
    void forget() { pressed_ = false; }

private:
    bool pressed_ = false;
};

}  // namespace platform
