#pragma once

#include <SDL.h>

#include <map>

#include "platform/backend/Letterbox.h"
#include "platform/input/InputEvents.h"

namespace platform {

class Runtime;

// What a window must do itself after an event.
enum class WindowAction { None, ToggleFullscreen, Resized };

// Turns SDL's events into the runtime's input: the mouse is touch 0, each
// finger a touch of its own; Escape, Backspace and the Android back key are
// the back key; focus and minimising suspend and resume; closing ends the app.
class SdlInput {
public:
    explicit SdlInput(Runtime& runtime) : runtime_(runtime) {}

    WindowAction handle(const SDL_Event& event, const Letterbox& box);

    // The touch id the mouse uses.
    static constexpr long long kMouseTouch = 0;

private:
    void handleWindowEvent(const SDL_WindowEvent& event, const Letterbox& box);
    void cancelMouse(const Letterbox& box);
    void postTouch(TouchPhase phase, long long id, Point window, const Letterbox& box);

    Runtime& runtime_;
    bool mouseDown_ = false;
    Point lastMouse_;
    std::map<SDL_FingerID, long long> fingers_;
    long long nextFinger_ = 1;
};

}  // namespace platform
