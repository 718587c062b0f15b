#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "harness/Harness.h"
#include "harness/SdlTestParts.h"
#include "platform/backend/GamepadInput.h"
#include "platform/backend/SdlInput.h"
#include "platform/input/InputEvents.h"

using platform::GamepadInput;
using platform::Letterbox;
namespace sdlEvents = harness::sdlEvents;

namespace {

constexpr Sint16 kFull = 32767;
constexpr long long kPad = GamepadInput::kPadTouch;

// Controller events fed to the window's input as SDL delivers them; the cursor
// starts in the middle of the 480 x 320 content.
struct GamepadInputTest : ::testing::Test {
    harness::Harness h;
    platform::SdlInput input{h.rt()};
    // A HiDPI window with bars at the sides: 1 point = 2 pixels, scale 2.5.
    Letterbox box = Letterbox::fit(480, 320, 800, 400, 1600, 800);
    std::vector<std::string> seen;
    platform::Listener touches = platform::makeListener([this](const platform::Event& e) {
        const auto& t = (*e.as<platform::TouchEvent>());
        seen.push_back(std::string(platform::toString(t.phase)) + " " +
                       (t.id == kPad ? "pad" : std::to_string(t.id)) + " " +
                       std::to_string(std::lround(t.x)) + "," + std::to_string(std::lround(t.y)));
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

    void SetUp() override {
        h.rt().events().addEventListener("touch", touches);
        h.rt().events().addEventListener("key", keys);
        h.rt().events().addEventListener("system", system);
    }

    void send(const SDL_Event& e) { input.handle(e, box); }
    // A tick of the window's loop: the pads move the cursor, then the runtime ticks.
    void tick(int n = 1) {
        for (int i = 0; i < n; ++i) {
            input.beforeTick();
            h.ticks(1);
        }
    }
    void stick(double x, double y, SDL_JoystickID which = 1) {
        send(axis(SDL_CONTROLLER_AXIS_LEFTX, Sint16(std::lround(x * kFull)), which));
        send(axis(SDL_CONTROLLER_AXIS_LEFTY, Sint16(std::lround(y * kFull)), which));
    }
    void press(Uint8 b, SDL_JoystickID which = 1) {
        send(button(SDL_CONTROLLERBUTTONDOWN, b, which));
    }
    void release(Uint8 b, SDL_JoystickID which = 1) {
        send(button(SDL_CONTROLLERBUTTONUP, b, which));
    }
    platform::Point cursor() const {
        const auto c = input.gamepads().cursor();
        return c ? c->at : platform::Point{-1, -1};
    }

    static SDL_Event axis(Uint8 which_axis, Sint16 value, SDL_JoystickID which) {
        SDL_Event e{};
        e.type = SDL_CONTROLLERAXISMOTION;
        e.caxis.which = which;
        e.caxis.axis = which_axis;
        e.caxis.value = value;
        return e;
    }
    static SDL_Event button(Uint32 type, Uint8 b, SDL_JoystickID which) {
        SDL_Event e{};
        e.type = type;
        e.cbutton.which = which;
        e.cbutton.button = b;
        return e;
    }
    static SDL_Event device(Uint32 type, Sint32 which) {
        SDL_Event e{};
        e.type = type;
        e.cdevice.which = which;
        return e;
    }
};

TEST_F(GamepadInputTest, StickAndDpadMoveTheCursorEachTickByTheirDeflectionWithinTheContent) {
    const double diagonal = GamepadInput::kStickSpeed / std::sqrt(2.0);
    const double dpadDiagonal = GamepadInput::kDpadSpeed / std::sqrt(2.0);
    const struct {
        const char* what;
        double x, y;  // the stick, -1 to 1
        std::vector<Uint8> dpad;
        int ticks;
        platform::Point want;  // {-1, -1}: still hidden
    } cases[] = {
        {"inside the dead zone", 0.13, -0.13, {}, 10, {-1, -1}},
        {"full right", 1, 0, {}, 1, {256, 160}},
        // Half way past the dead zone: a quarter of the speed.
        {"0.6 right", 0.6, 0, {}, 1, {244, 160}},
        {"full up-left, no faster than straight", -1, -1, {}, 1, {240 - diagonal, 160 - diagonal}},
        {"held right stops at the edge", 1, 0, {}, 40, {480, 160}},
        {"held down stops at the edge", 0, 1, {}, 40, {240, 320}},
        {"d-pad left", 0, 0, {SDL_CONTROLLER_BUTTON_DPAD_LEFT}, 3, {222, 160}},
        {"d-pad up and right",
         0,
         0,
         {SDL_CONTROLLER_BUTTON_DPAD_UP, SDL_CONTROLLER_BUTTON_DPAD_RIGHT},
         1,
         {240 + dpadDiagonal, 160 - dpadDiagonal}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        platform::SdlInput fresh(h.rt());
        const auto feed = [&](const SDL_Event& e) { fresh.handle(e, box); };
        feed(axis(SDL_CONTROLLER_AXIS_LEFTX, Sint16(std::lround(c.x * kFull)), 1));
        feed(axis(SDL_CONTROLLER_AXIS_LEFTY, Sint16(std::lround(c.y * kFull)), 1));
        for (Uint8 b : c.dpad) feed(button(SDL_CONTROLLERBUTTONDOWN, b, 1));
        for (int i = 0; i < c.ticks; ++i) fresh.beforeTick();
        const auto got = fresh.gamepads().cursor();
        if (c.want.x < 0) {
            EXPECT_FALSE(got);
            continue;
        }
        ASSERT_TRUE(got);
        EXPECT_NEAR(got->at.x, c.want.x, 1e-3);  // the axis counts in 32767ths
        EXPECT_NEAR(got->at.y, c.want.y, 1e-3);
    }
}

TEST_F(GamepadInputTest, TheStickIsPacedByTicksNotByItsEvents) {
    for (int i = 0; i < 5; ++i) stick(1, 0);  // a chatty stick: five reports, one tick
    tick();
    EXPECT_EQ(cursor().x, 256);
    stick(0, 0);
    tick(3);
    EXPECT_EQ(cursor().x, 256);
}

TEST_F(GamepadInputTest, AFiresWhereTheCursorPointsAndTheMouseKeepsATouchOfItsOwn) {
    press(SDL_CONTROLLER_BUTTON_A);
    tick();
    EXPECT_TRUE(input.gamepads().cursor()->pressed);
    stick(1, 0);
    tick(2);
    stick(0, 0);
    tick();  // still: no move
    // The mouse presses and lets go across the pad's touch; neither ends the other.
    send(sdlEvents::mouseButton(SDL_MOUSEBUTTONDOWN, 400, 200));
    tick();
    release(SDL_CONTROLLER_BUTTON_A);
    tick();
    EXPECT_FALSE(input.gamepads().cursor()->pressed);
    send(sdlEvents::mouseButton(SDL_MOUSEBUTTONUP, 400, 200));
    tick();
    EXPECT_EQ(seen, (std::vector<std::string>{"began pad 240,160", "moved pad 256,160",
                                              "moved pad 272,160", "began 0 240,160",
                                              "ended pad 272,160", "ended 0 240,160"}));

    // The mouse used again hides the cursor, which goes on from the mouse's place.
    EXPECT_TRUE(input.gamepads().cursor());
    send(sdlEvents::mouseMotion(500, 100));  // content 320, 80
    EXPECT_FALSE(input.gamepads().cursor());
    stick(0, 1);
    tick();
    EXPECT_EQ(cursor().x, 320);
    EXPECT_EQ(cursor().y, 96);
}

TEST_F(GamepadInputTest, ShouldersYStartAndBAreTheGamesKeys) {
    const struct {
        Uint8 button;
        const char* key;  // nullptr: the button is no key
    } buttons[] = {
        {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, "1"},
        {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, "2"},
        {SDL_CONTROLLER_BUTTON_Y, "3"},
        {SDL_CONTROLLER_BUTTON_START, "pause"},
        {SDL_CONTROLLER_BUTTON_B, "back"},
        {SDL_CONTROLLER_BUTTON_X, nullptr},
        {SDL_CONTROLLER_BUTTON_BACK, nullptr},
        {SDL_CONTROLLER_BUTTON_GUIDE, nullptr},
    };
    for (const auto& b : buttons) {
        SCOPED_TRACE(int(b.button));
        seen.clear();
        press(b.button);
        tick();
        release(b.button);
        tick();
        if (b.key) {
            EXPECT_EQ(seen, (std::vector<std::string>{std::string(b.key) + " down",
                                                      std::string(b.key) + " up"}));
        } else {
            EXPECT_TRUE(seen.empty());
        }
    }
}

TEST_F(GamepadInputTest, APadThatGoesOrAFocusThatGoesLetsGoOfTheHeldTouch) {
    press(SDL_CONTROLLER_BUTTON_A, 3);
    press(SDL_CONTROLLER_BUTTON_A, 4);  // one pad touch at a time: the first pad's
    tick();
    send(device(SDL_CONTROLLERDEVICEREMOVED, 4));
    send(device(SDL_CONTROLLERDEVICEREMOVED, 3));
    tick();
    EXPECT_FALSE(input.gamepads().cursor());  // no pad left to show it for
    release(SDL_CONTROLLER_BUTTON_A, 3);      // late: the touch is over

    press(SDL_CONTROLLER_BUTTON_A, 5);
    tick();
    send(sdlEvents::window(SDL_WINDOWEVENT_LEAVE));  // the pointer leaving is the mouse's business
    send(sdlEvents::window(SDL_WINDOWEVENT_FOCUS_LOST));
    tick();
    release(SDL_CONTROLLER_BUTTON_A, 5);
    tick();
    EXPECT_EQ(seen, (std::vector<std::string>{"began pad 240,160", "cancelled pad 240,160",
                                              "began pad 240,160", "cancelled pad 240,160",
                                              "applicationSuspend"}));
}

// Pads made by SDL itself, plugged in and out while one holds A and the stick.
TEST_F(GamepadInputTest, VirtualPadsArriveAimFireAndLeave) {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
    const auto pump = [&] {
        SDL_PumpEvents();
        SDL_Event e;
        while (SDL_PollEvent(&e)) send(e);
    };
    const int first = harness::attachVirtualPad(), second = harness::attachVirtualPad();
    ASSERT_GE(first, 0) << SDL_GetError();
    ASSERT_GE(second, 0) << SDL_GetError();
    pump();
    EXPECT_EQ(input.gamepads().openPads(), 2);
    // The game's own handle on the first pad, to push its buttons and stick.
    SDL_Joystick* pad = SDL_JoystickOpen(first);
    ASSERT_NE(pad, nullptr);
    SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_A, SDL_PRESSED);
    SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_LEFTX, SDL_JOYSTICK_AXIS_MIN);
    pump();
    tick();
    SDL_JoystickClose(pad);
    SDL_JoystickDetachVirtual(first);
    pump();
    tick();
    EXPECT_EQ(input.gamepads().openPads(), 1);
    // SDL lets go of the buttons of a pad that leaves, before it says so.
    EXPECT_EQ(seen, (std::vector<std::string>{"began pad 240,160", "moved pad 224,160",
                                              "ended pad 224,160"}));
    SDL_JoystickDetachVirtual(0);  // the second, now the only one
    pump();
    EXPECT_EQ(input.gamepads().openPads(), 0);
    EXPECT_FALSE(input.gamepads().cursor());
    ASSERT_GE(harness::attachVirtualPad(), 0);
    pump();
    EXPECT_EQ(input.gamepads().openPads(), 1);
    input.gamepads().closeAll();  // before SDL frees them
    SDL_JoystickDetachVirtual(0);
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

}  // namespace
