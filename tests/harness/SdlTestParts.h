#pragma once

// What tests of the window and its input make SDL do: events as SDL would send
// them, a window on the dummy video driver, and pads made by SDL itself.
#include <SDL.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace harness {

// SDL's dummy video driver, which needs no display, for as long as this lives;
// the driver asked for before comes back after.
class DummyVideoDriver {
public:
    DummyVideoDriver() {
        if (const char* driver = std::getenv("SDL_VIDEODRIVER")) saved_ = driver;
        setenv("SDL_VIDEODRIVER", "dummy", 1);
    }
    ~DummyVideoDriver() {
        if (saved_) {
            setenv("SDL_VIDEODRIVER", saved_->c_str(), 1);
        } else {
            unsetenv("SDL_VIDEODRIVER");
        }
    }
    DummyVideoDriver(const DummyVideoDriver&) = delete;
    DummyVideoDriver& operator=(const DummyVideoDriver&) = delete;

private:
    std::optional<std::string> saved_;
};

namespace sdlEvents {

// The left mouse button going down or up at a window point.
inline SDL_Event mouseButton(Uint32 type, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.which = which;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
    return e;
}

inline SDL_Event mouseMotion(int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.which = which;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}

inline SDL_Event window(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    return e;
}

}  // namespace sdlEvents

// Plugs in a virtual game controller with every axis and button; its device
// index, or -1 with SDL's error. The controller subsystem must be up.
inline int attachVirtualPad() {
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.name = "test pad";
    return SDL_JoystickAttachVirtualEx(&desc);
}

}  // namespace harness
