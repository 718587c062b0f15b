// A game played with a pad in a real window (SDL's dummy video driver and a
// virtual pad of SDL's own): the stick aims, A fires and presses buttons, Start
// pauses and B goes back, and the cursor shows over the game. Run with
// VELLOMIRE_PAD_SHOT=FILE.png to keep the picture of the cursor over the game.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "controllers/Game.h"
#include "controllers/gameController.h"
#include "game/support/GameSceneRun.h"
#include "harness/SdlTestParts.h"
#include "platform/backend/WindowBackend.h"
#include "platform/text/FontLibrary.h"
#include "platform/text/TextEngine.h"

namespace game {
namespace {

constexpr double W = 480, H = 320;
// The pause dialog's play-on button.
constexpr double kContinueX = W / 1.4, kContinueY = H / 1.82;

class PadInAWindow : public testing::GameSceneRun {
public:
    PadInAWindow() {
        // The dummy driver's window never has the focus, and SDL keeps a pad's news
        // from a window without it (a player's focused window hears them anyway).
        SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
        // The test's own hold on the controllers, so that the pad outlives the window.
        EXPECT_EQ(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
        device_ = harness::attachVirtualPad();
        pad_ = SDL_JoystickOpen(device_);
    }
    ~PadInAWindow() {
        window.reset();
        if (pad_) SDL_JoystickClose(pad_);
        SDL_JoystickDetachVirtual(device_);
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
        SDL_ResetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS);
    }

    harness::DummyVideoDriver dummyVideo;
    platform::FontLibrary fonts{h.rt().log()};
    platform::TextEngine text{fonts};
    std::unique_ptr<platform::WindowBackend> window;

    void openWindow() {
        ASSERT_NE(pad_, nullptr) << SDL_GetError();
        window = platform::WindowBackend::create(
            h.rt(), {.scale = 2, .resourceDirectory = VELLOMIRE_SOURCE_DIR, .text = &text});
        ASSERT_TRUE(window);
    }
    // Ticks of the window's own loop, at its own pace; the pad's news comes first.
    void frames(long long n, std::optional<std::filesystem::path> shot = std::nullopt) {
        ASSERT_TRUE(window->run(h.rt(), {.frames = n, .screenshot = shot}));
    }
    void hold(SDL_GameControllerButton b) { SDL_JoystickSetVirtualButton(pad_, b, SDL_PRESSED); }
    void letGo(SDL_GameControllerButton b) { SDL_JoystickSetVirtualButton(pad_, b, SDL_RELEASED); }
    void push(SDL_GameControllerButton b) {
        hold(b);
        frames(1);
        letGo(b);
        frames(1);
    }
    void stick(Sint16 x, Sint16 y) {
        SDL_JoystickSetVirtualAxis(pad_, SDL_CONTROLLER_AXIS_LEFTX, x);
        SDL_JoystickSetVirtualAxis(pad_, SDL_CONTROLLER_AXIS_LEFTY, y);
    }
    platform::Point cursor() const {
        const auto c = window->input().gamepads().cursor();
        return c ? c->at : platform::Point{-1, -1};
    }
    bool dialogShows() const { return app->gameController->pauseDisplayObject.has_value(); }

private:
    int device_ = -1;
    SDL_Joystick* pad_ = nullptr;
};

std::uint32_t pixelOf(const std::filesystem::path& png, int x, int y) {
    SDL_Surface* loaded = IMG_Load(png.c_str());
    if (!loaded) return 0;
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    const std::uint32_t p =
        static_cast<const std::uint32_t*>(argb->pixels)[y * argb->pitch / 4 + x];
    SDL_FreeSurface(argb);
    return p & 0xffffff;
}

TEST(Gamepad, AimsFiresPausesGoesBackAndPressesTheDialogsButtons) {
    PadInAWindow run;
    run.startGame(7);
    run.untilPlay();
    run.openWindow();
    run.frames(1);
    ASSERT_EQ(run.window->input().gamepads().openPads(), 1);
    EXPECT_EQ(run.cursor().x, -1);  // hidden until the pad is used

    // Full right for five ticks: 16 units a tick from the middle.
    run.stick(SDL_JOYSTICK_AXIS_MAX, 0);
    run.frames(5);
    run.stick(0, 0);
    run.frames(1);
    EXPECT_EQ(run.cursor().x, 320);
    EXPECT_EQ(run.cursor().y, 160);
    const long long shots = run.game().shots();
    run.push(SDL_CONTROLLER_BUTTON_A);
    EXPECT_EQ(run.game().shots(), shots + 1);
    ASSERT_EQ(run.game().rockets().size(), 1u);

    // The cursor over the game at scale 2: content (320, 160) is pixel (640, 320).
    const char* kept = std::getenv("VELLOMIRE_PAD_SHOT");
    const std::filesystem::path shot =
        kept ? std::filesystem::path(kept) : run.h.documents() / "pad-cursor.png";
    run.frames(1, shot);
    EXPECT_EQ(pixelOf(shot, 640 + 10, 320 - 10), 0xffffffu) << "the ring";
    EXPECT_EQ(pixelOf(shot, 640 + 12, 320 - 12), 0x3b2410u) << "its outline";

    run.push(SDL_CONTROLLER_BUTTON_START);
    ASSERT_TRUE(run.dialogShows());
    run.push(SDL_CONTROLLER_BUTTON_B);
    EXPECT_FALSE(run.dialogShows());
    // The back key plays on by itself, after the countdown.
    EXPECT_EQ(run.logged("PauseContinueCurrentGame"), 0);
    run.h.advance(3100);
    ASSERT_EQ(run.game().gameState, "play");

    // Paused again, the d-pad walks the cursor onto the play-on button and A presses it.
    run.push(SDL_CONTROLLER_BUTTON_START);
    ASSERT_TRUE(run.dialogShows());
    run.hold(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
    run.frames(4);
    run.letGo(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
    run.hold(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    run.frames(3);
    run.letGo(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    run.frames(1);
    EXPECT_NEAR(run.cursor().x, kContinueX, 5);
    EXPECT_NEAR(run.cursor().y, kContinueY, 5);
    run.push(SDL_CONTROLLER_BUTTON_A);
    EXPECT_FALSE(run.dialogShows());
    EXPECT_EQ(run.logged("PauseContinueCurrentGame"), 1);
}

}  // namespace
}  // namespace game
