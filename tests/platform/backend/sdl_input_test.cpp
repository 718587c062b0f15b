/*
 * Feeds hand-made SDL events to SdlInput and checks what comes out of the runtime. Four listeners
 * turn touch, key, system and text events into short lines in one shared list, so each test
 * compares kind, content and order at once. What concerns the window itself, such as fullscreen or
 * a new size, comes back as the return value of `send` instead. Each event is followed by one tick
 * of the harness, and nothing empties the list within a test, so the expected lines cover
 * everything sent from its start.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "harness/Harness.h"
#include "harness/SdlTestParts.h"
#include "platform/backend/SdlInput.h"
#include "platform/input/InputEvents.h"

using platform::Letterbox;
using platform::TouchPhase;
using platform::WindowAction;
using namespace harness::sdlEvents;

namespace {

struct SdlInputTest : ::testing::Test {
    harness::Harness h;
    // Built on the harness's runtime, so it must stay declared after `h`.
    platform::SdlInput input{h.rt()};
    // A HiDPI window with bars at the sides: 1 point = 2 pixels, scale 2.5.
    Letterbox box = Letterbox::fit(480, 320, 800, 400, 1600, 800);
    std::vector<std::string> seen;
    platform::Listener touches = platform::makeListener([this](const platform::Event& e) {
        const auto& t = (*e.as<platform::TouchEvent>());
        // Written as phase, id, x,y, for example "began 0 240,160". Coordinates lose their
        // fraction, so a position is checked to the whole unit only.
        seen.push_back(std::string(platform::toString(t.phase)) + " " + std::to_string(t.id) + " " +
                       std::to_string(int(t.x)) + "," + std::to_string(int(t.y)));
        return true;
    });
    platform::Listener keys = platform::makeListener([this](const platform::Event& e) {
        const auto& k = (*e.as<platform::KeyEvent>());
        seen.push_back(k.keyName + (k.phase == platform::KeyPhase::Down ? " down" : " up"));
        return true;
    });
    platform::Listener system = platform::makeListener([this](const platform::Event& e) {
        seen.push_back(platform::toString((*e.as<platform::SystemEvent>()).type));
        return true;
    });
    platform::Listener typed = platform::makeListener([this](const platform::Event& e) {
        seen.push_back("text " + e.as<platform::TextEvent>()->text);
        return true;
    });

    void SetUp() override {
        h.rt().events().addEventListener("touch", touches);
        h.rt().events().addEventListener("key", keys);
        h.rt().events().addEventListener("system", system);
        h.rt().events().addEventListener("text", typed);
    }

    // The action is taken from the handling itself. The tick after it lets anything held for the
    // next frame reach the listeners before another event is sent.
    WindowAction send(const SDL_Event& e) {
        const WindowAction action = input.handle(e, box);
        h.ticks(1);
        return action;
    }
    // SDL gives finger positions as fractions of the window, not in points. Here x = 0.25 is 200
    // points, or 400 pixels; less the bar of 200 and divided by 2.5 that is 80 in content units.
    static SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        return e;
    }
    // `sym` is what the key types and `place` where it sits on the keyboard. With the place left
    // unknown, a key can be recognised only by what it types.
    static SDL_Event key(Uint32 type, SDL_Keycode sym, Uint16 mod = 0, bool repeat = false,
                         SDL_Scancode place = SDL_SCANCODE_UNKNOWN) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = sym;
        e.key.keysym.scancode = place;
        e.key.keysym.mod = mod;
        e.key.repeat = repeat;
        return e;
    }
    static SDL_Event text(const char* utf8) {
        SDL_Event e{};
        e.type = SDL_TEXTINPUT;
        // SDL's text field has a fixed size: longer text is cut, and the copy always ends in a
        // zero byte.
        SDL_strlcpy(e.text.text, utf8, sizeof e.text.text);
        return e;
    }
};

TEST_F(SdlInputTest, TheMouseIsOneTouchInContentCoordinates) {
    send(mouseMotion(400, 200));  // no button held: nothing
    send(mouseButton(SDL_MOUSEBUTTONDOWN, 400, 200));
    send(mouseMotion(500, 100));
    send(mouseButton(SDL_MOUSEBUTTONUP, 500, 100));
    // (500 points * 2 pixels - 200 of bar) / 2.5 = 320; 100 * 2 / 2.5 = 80.
    EXPECT_EQ(seen,
              (std::vector<std::string>{"began 0 240,160", "moved 0 320,80", "ended 0 320,80"}));
}

// Fingers are numbered from 1 in the order they go down, whatever SDL calls them: 77 becomes 1 and
// 99 becomes 2. Touch 0 is the mouse's.
TEST_F(SdlInputTest, FingersAreTouchesOfTheirOwnAndTheirMouseEchoesAreIgnored) {
    send(finger(SDL_FINGERDOWN, 77, 0.5f, 0.5f));
    send(mouseButton(SDL_MOUSEBUTTONDOWN, 400, 200, SDL_TOUCH_MOUSEID));  // echo of the finger
    send(finger(SDL_FINGERDOWN, 99, 0.25f, 0.5f));
    send(finger(SDL_FINGERMOTION, 77, 0.5f, 0.25f));
    send(finger(SDL_FINGERUP, 99, 0.25f, 0.5f));
    send(finger(SDL_FINGERUP, 77, 0.5f, 0.25f));
    send(finger(SDL_FINGERMOTION, 77, 0.5f, 0.25f));  // already up: nothing
    EXPECT_EQ(seen, (std::vector<std::string>{"began 1 240,160", "began 2 80,160", "moved 1 240,80",
                                              "ended 2 80,160", "ended 1 240,80"}));
}

// A cancelled touch is reported where the mouse was last seen. When focus is lost, the cancel
// comes before applicationSuspend, so the touch is over by the time the application hears of the
// suspension.
TEST_F(SdlInputTest, LeavingTheWindowOrLosingFocusCancelsAHeldMouse) {
    send(mouseButton(SDL_MOUSEBUTTONDOWN, 400, 200));
    send(window(SDL_WINDOWEVENT_LEAVE));
    send(mouseButton(SDL_MOUSEBUTTONUP, 400, 200));  // the touch is over: no second end
    send(mouseButton(SDL_MOUSEBUTTONDOWN, 400, 200));
    send(window(SDL_WINDOWEVENT_FOCUS_LOST));
    EXPECT_EQ(seen,
              (std::vector<std::string>{"began 0 240,160", "cancelled 0 240,160", "began 0 240,160",
                                        "cancelled 0 240,160", "applicationSuspend"}));
}

TEST_F(SdlInputTest, BackKeysFullscreenAndApplicationEvents) {
    for (SDL_Keycode k : {SDLK_ESCAPE, SDLK_BACKSPACE, SDLK_AC_BACK}) {
        send(key(SDL_KEYDOWN, k));
        send(key(SDL_KEYDOWN, k, 0, true));  // auto-repeat is not a second press
        send(key(SDL_KEYUP, k));
    }
    // A key without a meaning of its own sends nothing, and neither do F11 and Return below, with
    // or without Alt; none of them appears in the expected list.
    send(key(SDL_KEYDOWN, SDLK_a));
    EXPECT_EQ(send(key(SDL_KEYDOWN, SDLK_F11)), WindowAction::ToggleFullscreen);
    EXPECT_EQ(send(key(SDL_KEYDOWN, SDLK_RETURN, KMOD_LALT)), WindowAction::ToggleFullscreen);
    EXPECT_EQ(send(key(SDL_KEYDOWN, SDLK_RETURN)), WindowAction::None);
    send(window(SDL_WINDOWEVENT_MINIMIZED));
    // Minimising and restoring show up as a suspend and a resume.
    send(window(SDL_WINDOWEVENT_RESTORED));
    EXPECT_EQ(send(window(SDL_WINDOWEVENT_SIZE_CHANGED)), WindowAction::Resized);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    send(quit);
    EXPECT_EQ(seen, (std::vector<std::string>{"back down", "back up", "back down", "back up",
                                              "back down", "back up", "applicationSuspend",
                                              "applicationResume", "applicationExit"}));
    EXPECT_TRUE(h.rt().hasExited());
}

// The game's own keys go by the key's place: on AZERTY the key left of 2 types
// '&' and is still "1"; on Dvorak the key where P sits types 'l' and still pauses.
TEST_F(SdlInputTest, PowerUpAndPauseKeysAreKnownByWhereTheySit) {
    // The last press shows that the typed character alone is not enough: '1' from the place of Q
    // gives no event. The keypad's 3 reports the same name as the 3 in the top row.
    const struct {
        SDL_Keycode typed;
        SDL_Scancode place;
    } presses[] = {
        {SDLK_AMPERSAND, SDL_SCANCODE_1}, {SDLK_2, SDL_SCANCODE_2}, {SDLK_KP_3, SDL_SCANCODE_KP_3},
        {SDLK_l, SDL_SCANCODE_P},         {SDLK_1, SDL_SCANCODE_Q},  // '1' typed elsewhere: nothing
    };
    for (const auto& p : presses) {
        send(key(SDL_KEYDOWN, p.typed, 0, false, p.place));
        // A repeat while the key is held must add nothing, so each known key gives exactly one
        // down and one up.
        send(key(SDL_KEYDOWN, p.typed, 0, true, p.place));  // auto-repeat
        send(key(SDL_KEYUP, p.typed, 0, false, p.place));
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"1 down", "1 up", "2 down", "2 up", "3 down", "3 up",
                                              "pause down", "pause up"}));
}

TEST_F(SdlInputTest, WhileTextIsTypedBackspaceReturnAndTabEditAndEscapeStillGoesBack) {
    send(text("x"));  // nothing types yet
    send(key(SDL_KEYDOWN, SDLK_BACKSPACE));
    send(key(SDL_KEYUP, SDLK_BACKSPACE));
    {
        // Two text entries are open at once, and both end with this block. Only then is typing
        // inactive, as checked after it.
        const auto typing = h.rt().textEntry().begin();
        const auto alsoTyping = h.rt().textEntry().begin();
        send(text("Zoë"));
        send(text("ゆき"));
        send(key(SDL_KEYDOWN, SDLK_BACKSPACE));
        // While typing, only Backspace repeats: its repeat gives a second "backspace down", while
        // the repeated Return below gives no second "enter down".
        send(key(SDL_KEYDOWN, SDLK_BACKSPACE, 0, true));  // held down, it goes on deleting
        send(key(SDL_KEYUP, SDLK_BACKSPACE));
        send(key(SDL_KEYDOWN, SDLK_RETURN));
        send(key(SDL_KEYDOWN, SDLK_RETURN, 0, true));
        send(key(SDL_KEYUP, SDLK_RETURN));
        send(key(SDL_KEYDOWN, SDLK_KP_ENTER));
        send(key(SDL_KEYDOWN, SDLK_TAB));
        send(key(SDL_KEYDOWN, SDLK_ESCAPE));
        // Alt with Return keeps its window meaning during typing and puts no "enter down" in the
        // list.
        EXPECT_EQ(send(key(SDL_KEYDOWN, SDLK_RETURN, KMOD_LALT)), WindowAction::ToggleFullscreen);
    }
    EXPECT_FALSE(h.rt().textEntry().isActive());
    // With typing over, Backspace means back again, which is the last "back down" expected; the
    // one before it is Escape's.
    send(key(SDL_KEYDOWN, SDLK_BACKSPACE));
    EXPECT_EQ(seen, (std::vector<std::string>{"back down", "back up", "text Zoë", "text ゆき",
                                              "backspace down", "backspace down", "backspace up",
                                              "enter down", "enter up", "enter down", "tab down",
                                              "back down", "back down"}));
}

}  // namespace
