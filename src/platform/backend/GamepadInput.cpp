/*
 * Turns SDL controller events into the runtime's touches and keys. Stick and d-pad events only
 * update the state kept per pad; beforeTick() later sums that state over the pads into one cursor
 * step, so movement follows ticks and not the rate of events. Buttons act at once: A begins or
 * ends a single touch shared by the pads and owned by the one in touchPad_, while the mapped
 * others post keys. Pad presses and movement show the cursor; the mouse and the loss of the last
 * pad hide it.
 */
#include "platform/backend/GamepadInput.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Runtime.h"

namespace platform {
namespace {

// The game's keys on a pad's buttons; nullptr for a button that is none.
const char* keyName(Uint8 button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return "1";
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return "2";
        // The face button farthest from A, so that firing never sets it off.
        case SDL_CONTROLLER_BUTTON_Y: return "3";
        case SDL_CONTROLLER_BUTTON_START: return "pause";
        case SDL_CONTROLLER_BUTTON_B: return "back";
        default: return nullptr;
    }
}

// SDL axes run from -32768 to 32767, so the lowest value divides to slightly below -1 and the
// clamp brings it back.
double axisValue(Sint16 value) {
    return std::clamp(value / 32767.0, -1.0, 1.0);
}

// Content units per tick that a stick held at (x, y) moves the cursor by. The
// square of the deflection beyond the dead zone gives fine aim near the middle
// and speed at the rim.
Point stickVelocity(double x, double y) {
    const double reach = std::hypot(x, y);
    // This also keeps reach above zero for the divisions below, so a centred stick never gives 0 /
    // 0.
    if (reach <= GamepadInput::kDeadZone) return {0, 0};
    // Measured from the dead zone's edge, so speed grows from zero there instead of jumping: a
    // reach of 0.6 gives (0.6 - 0.2) / 0.8 = 0.5, then 16 * 0.25 = 4 units per tick. The cap is
    // for diagonal pushes, whose reach can exceed 1.
    const double past =
        std::min((reach - GamepadInput::kDeadZone) / (1 - GamepadInput::kDeadZone), 1.0);
    const double speed = GamepadInput::kStickSpeed * past * past;
    return {x / reach * speed, y / reach * speed};
}

}  // namespace

GamepadInput::GamepadInput(Runtime& runtime) : runtime_(runtime) {
    const Screen& screen = runtime_.screen();
    cursor_ = {screen.contentWidth / 2, screen.contentHeight / 2};
}

GamepadInput::~GamepadInput() {
    closeAll();
}

// Leaves the map empty, so the destructor can run it again after an explicit call without closing
// a controller twice. A held touch is only forgotten here; cancelTouch() is what tells the
// runtime.
void GamepadInput::closeAll() {
    for (auto& [id, pad] : pads_) {
        if (pad.controller) SDL_GameControllerClose(pad.controller);
    }
    pads_.clear();
    touchPad_.reset();
    shown_ = false;
}

bool GamepadInput::handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_CONTROLLERDEVICEADDED: added(event.cdevice.which); return true;
        case SDL_CONTROLLERDEVICEREMOVED: removed(event.cdevice.which); return true;
        case SDL_CONTROLLERAXISMOTION: {
            // An unknown id gets a new entry with a null controller, so its events still move the
            // cursor, though openPads() does not count it.
            Pad& pad = pads_[event.caxis.which];
            if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX)
                pad.stickX = axisValue(event.caxis.value);
            if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY)
                pad.stickY = axisValue(event.caxis.value);
            return true;
        }
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            button(event.cbutton.which, event.cbutton.button,
                   event.type == SDL_CONTROLLERBUTTONDOWN);
            return true;
        case SDL_CONTROLLERDEVICEREMAPPED: return true;
        default: return false;
    }
}

void GamepadInput::added(int deviceIndex) {
    SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
    if (!controller) {
        runtime_.log().print("gamepad {} could not be opened: {}", deviceIndex, SDL_GetError());
        return;
    }
    // The added event carries a device index but later events carry the instance id, so the map is
    // keyed by the id.
    const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
    Pad& pad = pads_[id];
    if (pad.controller) {
        SDL_GameControllerClose(controller);  // heard of twice: SDL counts the opens
        return;
    }
    pad.controller = controller;
    const char* name = SDL_GameControllerName(controller);
    runtime_.log().print("gamepad connected: {}", name ? name : "(no name)");
}

void GamepadInput::removed(SDL_JoystickID id) {
    // This pad's release can no longer arrive, so its touch is cancelled; one held by another pad
    // goes on.
    if (touchPad_ == id) cancelTouch();
    if (auto pad = pads_.find(id); pad != pads_.end()) {
        if (pad->second.controller) {
            runtime_.log().print("gamepad disconnected");
            SDL_GameControllerClose(pad->second.controller);
        }
        pads_.erase(pad);
    }
    if (pads_.empty()) shown_ = false;
}

void GamepadInput::button(SDL_JoystickID id, Uint8 button, bool down) {
    if (down) shown_ = true;
    switch (button) {
        case SDL_CONTROLLER_BUTTON_A:
            // The first pad to press A owns the touch. While it holds, A on a second pad does
            // nothing, and neither does that pad's release, since the ids differ.
            if (down && !touchPad_) {
                touchPad_ = id;
                runtime_.postTouch(TouchPhase::Began, kPadTouch, cursor_.x, cursor_.y);
            } else if (!down && touchPad_ == id) {
                touchPad_.reset();
                runtime_.postTouch(TouchPhase::Ended, kPadTouch, cursor_.x, cursor_.y);
            }
            return;
        case SDL_CONTROLLER_BUTTON_DPAD_UP: pads_[id].up = down; return;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN: pads_[id].down = down; return;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: pads_[id].left = down; return;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: pads_[id].right = down; return;
        default: break;
    }
    if (const char* name = keyName(button)) {
        runtime_.postKey(name, down ? KeyPhase::Down : KeyPhase::Up);
    }
}

void GamepadInput::beforeTick() {
    Point velocity{0, 0};
    for (const auto& [id, pad] : pads_) {
        const Point stick = stickVelocity(pad.stickX, pad.stickY);
        // Opposite directions held together cancel to 0.
        const double dx = double(pad.right) - double(pad.left);
        const double dy = double(pad.down) - double(pad.up);
        // Dividing by the length keeps diagonals as fast as straight moves: right and down
        // together give 1 / 1.414 * 6, about 4.24 units on each axis.
        const double length = std::hypot(dx, dy);
        velocity.x += stick.x + (length > 0 ? dx / length * kDpadSpeed : 0);
        velocity.y += stick.y + (length > 0 ? dy / length * kDpadSpeed : 0);
    }
    // Pads at rest must not reach the next line, or they would bring back the cursor on the tick
    // after the mouse hid it.
    if (velocity.x == 0 && velocity.y == 0) return;
    shown_ = true;
    const Point before = cursor_;
    cursor_.x += velocity.x;
    cursor_.y += velocity.y;
    clampCursor();
    // Compared after clamping, so a cursor pushed against the content's edge posts no moves.
    if (touchPad_ && (cursor_.x != before.x || cursor_.y != before.y)) {
        runtime_.postTouch(TouchPhase::Moved, kPadTouch, cursor_.x, cursor_.y);
    }
}

void GamepadInput::cancelTouch() {
    if (!touchPad_) return;
    // With the owner gone, a later release of A posts nothing, so the touch ends just once.
    touchPad_.reset();
    runtime_.postTouch(TouchPhase::Cancelled, kPadTouch, cursor_.x, cursor_.y);
}

void GamepadInput::mouseAt(Point content) {
    if (touchPad_) return;  // aiming with the pad; a nudged mouse must not move it
    shown_ = false;
    cursor_ = content;
    // A mouse over the bars gives a point outside the content, say x = -20, which becomes 0.
    clampCursor();
}

void GamepadInput::clampCursor() {
    const Screen& screen = runtime_.screen();
    cursor_.x = std::clamp(cursor_.x, 0.0, screen.contentWidth);
    cursor_.y = std::clamp(cursor_.y, 0.0, screen.contentHeight);
}

std::optional<GamepadInput::Cursor> GamepadInput::cursor() const {
    if (!shown_) return std::nullopt;
    return Cursor{cursor_, touchPad_.has_value()};
}

int GamepadInput::openPads() const {
    return static_cast<int>(std::count_if(
        pads_.begin(), pads_.end(), [](const auto& entry) { return entry.second.controller; }));
}

}  // namespace platform
