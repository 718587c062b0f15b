/*
 * Translates SDL events into touches, keys, text and system events for the runtime. handle offers
 * each event to the gamepads first and sorts the rest by type, turning window positions into
 * content units on the way. The mouse and finger state kept between events ensures that a move or
 * an end is posted only for a touch that has begun. Whether text entry is active decides how keys
 * are read, and followTextEntry brings SDL into line with it. What the window has to do itself
 * goes back as the return value.
 */
#include "platform/backend/SdlInput.h"

#include "platform/core/Runtime.h"

namespace platform {
namespace {

bool isBackKey(SDL_Keycode key) {
    return key == SDLK_ESCAPE || key == SDLK_BACKSPACE || key == SDLK_AC_BACK;
}

// Keys named by where they sit, not by what they type, so that they stay under
// the same fingers on every layout: the number row (and keypad) 1 to 3, and P.
const char* placedKeyName(SDL_Scancode key) {
    switch (key) {
        case SDL_SCANCODE_1:
        case SDL_SCANCODE_KP_1: return "1";
        case SDL_SCANCODE_2:
        case SDL_SCANCODE_KP_2: return "2";
        case SDL_SCANCODE_3:
        case SDL_SCANCODE_KP_3: return "3";
        case SDL_SCANCODE_P: return "pause";
        default: return nullptr;
    }
}

}  // namespace

void SdlInput::postTouch(TouchPhase phase, long long id, Point window, const Letterbox& box) {
    const Point p = box.windowToContent(window);
    runtime_.postTouch(phase, id, p.x, p.y);
}

void SdlInput::followTextEntry() {
    const bool wanted = runtime_.textEntry().isActive();
    // Asks SDL for its present state instead of keeping a copy, so repeated calls do nothing until
    // the two differ.
    if (wanted == (SDL_IsTextInputActive() == SDL_TRUE)) return;
    if (wanted) {
        SDL_StartTextInput();
    } else {
        SDL_StopTextInput();
    }
}

// True means that the key is used up and handle looks no further, even when nothing was posted, as
// for a repeated Return or Tab. Escape is not among these keys, so it still means back while
// typing.
bool SdlInput::postEditingKey(const SDL_KeyboardEvent& key) {
    const bool down = key.type == SDL_KEYDOWN;
    const char* name = nullptr;
    switch (key.keysym.sym) {
        // Held down, it goes on deleting.
        case SDLK_BACKSPACE: name = "backspace"; break;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            if (key.repeat) return true;
            name = "enter";
            break;
        case SDLK_TAB:
            if (key.repeat) return true;
            name = "tab";
            break;
        default: return false;
    }
    runtime_.postKey(name, down ? KeyPhase::Down : KeyPhase::Up);
    return true;
}

void SdlInput::cancelMouse(const Letterbox& box) {
    // Clearing mouseDown_ makes a later button release post nothing, so one touch does not get
    // both Cancelled and Ended. The last known position is used because the events that lead here
    // carry none.
    if (!mouseDown_) return;
    mouseDown_ = false;
    postTouch(TouchPhase::Cancelled, kMouseTouch, lastMouse_, box);
}

void SdlInput::cancelHeld(const Letterbox& box) {
    cancelMouse(box);
    gamepads_.cancelTouch();
}

WindowAction SdlInput::handle(const SDL_Event& event, const Letterbox& box) {
    if (gamepads_.handle(event)) return WindowAction::None;
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
            // Fingers also arrive as mouse events; they are handled as fingers.
            if (event.button.which == SDL_TOUCH_MOUSEID) break;
            // The position is passed on for every button and before the check for a held one, so
            // it does not depend on a touch.
            gamepads_.mouseAt(
                box.windowToContent({double(event.button.x), double(event.button.y)}));
            // A second press while the button counts as held must not begin touch 0 again.
            if (event.button.button != SDL_BUTTON_LEFT || mouseDown_) break;
            mouseDown_ = true;
            lastMouse_ = {double(event.button.x), double(event.button.y)};
            postTouch(TouchPhase::Began, kMouseTouch, lastMouse_, box);
            break;
        case SDL_MOUSEMOTION:
            if (event.motion.which == SDL_TOUCH_MOUSEID) break;
            gamepads_.mouseAt(
                box.windowToContent({double(event.motion.x), double(event.motion.y)}));
            // Movement without the left button held is no touch.
            if (!mouseDown_) break;
            lastMouse_ = {double(event.motion.x), double(event.motion.y)};
            postTouch(TouchPhase::Moved, kMouseTouch, lastMouse_, box);
            break;
        case SDL_MOUSEBUTTONUP:
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT)
                break;
            if (!mouseDown_) break;
            mouseDown_ = false;
            lastMouse_ = {double(event.button.x), double(event.button.y)};
            postTouch(TouchPhase::Ended, kMouseTouch, lastMouse_, box);
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            const SDL_TouchFingerEvent& f = event.tfinger;
            // SDL gives finger positions as fractions of the window: 0.5 in a window 800 wide is
            // 400.
            const Point window{f.x * box.windowWidth, f.y * box.windowHeight};
            auto known = fingers_.find(f.fingerId);
            if (event.type == SDL_FINGERDOWN) {
                if (known != fingers_.end()) break;
                // Ids count up from 1, so they stay clear of the mouse's 0, and a finger that SDL
                // numbers like an earlier one still gets a new id.
                const long long id = nextFinger_++;
                fingers_.emplace(f.fingerId, id);
                postTouch(TouchPhase::Began, id, window, box);
            } else if (known != fingers_.end()) {
                const bool up = event.type == SDL_FINGERUP;
                // Posted before the erase, which would make known->second invalid.
                postTouch(up ? TouchPhase::Ended : TouchPhase::Moved, known->second, window, box);
                if (up) fingers_.erase(known);
            }
            break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            const SDL_Keysym& key = event.key.keysym;
            const bool down = event.type == SDL_KEYDOWN;
            // Comes before text entry, so that Alt+Return is not also posted as "enter" when
            // pressed. Repeats are swallowed, or a held key would keep switching back and forth.
            if (down &&
                (key.sym == SDLK_F11 || (key.sym == SDLK_RETURN && (key.mod & KMOD_ALT) != 0))) {
                if (!event.key.repeat) return WindowAction::ToggleFullscreen;
                break;
            }
            // Has to come before the back key: Backspace deletes while typing and means back
            // otherwise.
            if (runtime_.textEntry().isActive() && postEditingKey(event.key)) break;
            if (event.key.repeat) break;
            if (isBackKey(key.sym)) {
                runtime_.postKey("back", down ? KeyPhase::Down : KeyPhase::Up);
            } else if (const char* name = placedKeyName(key.scancode);
                       name && !runtime_.textEntry().isActive()) {  // typing, they are letters
                runtime_.postKey(name, down ? KeyPhase::Down : KeyPhase::Up);
            }
            break;
        }
        case SDL_TEXTINPUT:
            if (runtime_.textEntry().isActive()) runtime_.postText(event.text.text);
            break;
        case SDL_WINDOWEVENT:
            // handleWindowEvent does nothing for a change of size; the caller learns of it through
            // Resized.
            handleWindowEvent(event.window, box);
            if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) return WindowAction::Resized;
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            // The cancellations go first, so that the runtime hears of the end of held touches
            // before it is suspended.
            cancelHeld(box);
            runtime_.postSystem(SystemEventType::ApplicationSuspend);
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            runtime_.postSystem(SystemEventType::ApplicationResume);
            break;
        case SDL_QUIT: runtime_.requestExit(); break;
        default: break;
    }
    return WindowAction::None;
}

void SdlInput::handleWindowEvent(const SDL_WindowEvent& event, const Letterbox& box) {
    switch (event.event) {
        // Only the mouse is let go here; a pad's touch does not depend on where the pointer is.
        case SDL_WINDOWEVENT_LEAVE: cancelMouse(box); break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
        case SDL_WINDOWEVENT_MINIMIZED:
            // The capture goes with the focus: a held button will never be released here.
            cancelHeld(box);
            runtime_.postSystem(SystemEventType::ApplicationSuspend);
            break;
        // Gaining focus and being restored can both arrive for one return to the window, so the
        // runtime may be told to resume twice in a row, and likewise to suspend.
        case SDL_WINDOWEVENT_FOCUS_GAINED:
        case SDL_WINDOWEVENT_RESTORED:
            runtime_.postSystem(SystemEventType::ApplicationResume);
            break;
        case SDL_WINDOWEVENT_CLOSE: runtime_.requestExit(); break;
        default: break;
    }
}

}  // namespace platform
