#pragma once

#include <SDL.h>

#include <map>

#include "platform/backend/GamepadInput.h"
#include "platform/backend/Letterbox.h"
#include "platform/input/InputEvents.h"

namespace platform {

class Runtime;

// What a window must do itself after an event.
enum class WindowAction { None, ToggleFullscreen, Resized };

// Turns SDL's events into the runtime's input: the mouse is touch 0, each
// finger a touch of its own; Escape, Backspace and the Android back key are
// the back key; focus and minimising suspend and resume; closing ends the app.
// Game controllers go to a GamepadInput of their own.
// While the runtime's text entry is on, typed text becomes "text" and
// Backspace, Return and Tab the keys "backspace", "enter" and "tab".
class SdlInput {
public:
    explicit SdlInput(Runtime& runtime) : runtime_(runtime), gamepads_(runtime) {}

    WindowAction handle(const SDL_Event& event, const Letterbox& box);
    // Once before every tick: what is held on a pad moves its cursor.
    void beforeTick() { gamepads_.beforeTick(); }
    // Switches SDL's text input on or off with the runtime's text entry (SDL
    // starts with it on, which would let an input method take the keys).
    void followTextEntry();

    GamepadInput& gamepads() { return gamepads_; }
    const GamepadInput& gamepads() const { return gamepads_; }

    // The touch id the mouse uses.
    static constexpr long long kMouseTouch = 0;

private:
    void handleWindowEvent(const SDL_WindowEvent& event, const Letterbox& box);
    void cancelMouse(const Letterbox& box);
    // The focus went: nothing held will be released here.
    void cancelHeld(const Letterbox& box);
    void postTouch(TouchPhase phase, long long id, Point window, const Letterbox& box);
    // A key that edits typed text; false when the key is not one.
    bool postEditingKey(const SDL_KeyboardEvent& key);

    Runtime& runtime_;
    bool mouseDown_ = false;
    Point lastMouse_;
    std::map<SDL_FingerID, long long> fingers_;
    long long nextFinger_ = 1;
    GamepadInput gamepads_;
};

}  // namespace platform
