#pragma once

#include <SDL.h>

#include <map>
#include <optional>

#include "platform/display/Matrix.h"

namespace platform {

class Runtime;

// Game controllers as a pointer and a handful of keys. The left stick (past a
// dead zone) or the d-pad moves an aiming cursor over the content area, once
// per tick and as fast as the stick is pushed; A touches where the cursor
// points; the shoulders and Y are the power-up keys "1", "2" and "3", Start is
// "pause" and B the back key. Pads are opened as they arrive and closed as they go.
class GamepadInput {
public:
    explicit GamepadInput(Runtime& runtime);
    ~GamepadInput();
    GamepadInput(const GamepadInput&) = delete;
    GamepadInput& operator=(const GamepadInput&) = delete;

    // Takes a controller's event; false for any other.
    bool handle(const SDL_Event& event);
    // Once before every tick: moves the cursor by what the sticks and d-pads
    // hold, and a held touch with it.
    void beforeTick();
    // Lets go of the held touch, if any: the window lost the focus and will not
    // hear the release.
    void cancelTouch();
    // The mouse took over at this content point: the cursor hides and carries
    // on from there when a pad is used again.
    void mouseAt(Point content);
    // Closes every pad (before the controller subsystem goes).
    void closeAll();

    struct Cursor {
        Point at;  // content units
        bool pressed = false;
    };
    // The cursor while a pad is in use; nothing while it is hidden.
    std::optional<Cursor> cursor() const;
    int openPads() const;

    // The touch id of the pads' A button: fingers count up from 1 and the
    // mouse is 0, so this one never meets theirs.
    static constexpr long long kPadTouch = 1LL << 32;

    // Stick deflection (0 to 1) below which the cursor stays still.
    static constexpr double kDeadZone = 0.2;
    // Content units per tick at full deflection (the content's width in a
    // second), and for the d-pad, slower for fine aiming.
    static constexpr double kStickSpeed = 16;
    static constexpr double kDpadSpeed = 6;

private:
    struct Pad {
        SDL_GameController* controller = nullptr;  // none for events a test made up
        double stickX = 0, stickY = 0;             // -1 to 1
        bool up = false, down = false, left = false, right = false;
    };

    void added(int deviceIndex);
    void removed(SDL_JoystickID id);
    void button(SDL_JoystickID id, Uint8 button, bool down);
    void clampCursor();

    Runtime& runtime_;
    std::map<SDL_JoystickID, Pad> pads_;
    Point cursor_;
    bool shown_ = false;
    // The pad whose A holds the touch.
    std::optional<SDL_JoystickID> touchPad_;
};

}  // namespace platform
