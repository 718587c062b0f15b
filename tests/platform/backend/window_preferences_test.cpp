/*
 * Checks how a window's size, its full-screen state and the two volume levels pass between a
 * window and the preferences file. The fixture points its windows at one file under the harness's
 * documents, which the tests write beforehand or read back afterwards. One test opens windows over
 * different files, one sends volume keys through SDL's event queue, and one drives WindowMemory
 * directly with times of its own choosing, so that it needn't wait on a real clock.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "harness/Harness.h"
#include "harness/SdlTestParts.h"
#include "platform/audio/Audio.h"
#include "platform/audio/RecordingAudioSink.h"
#include "platform/backend/WindowBackend.h"
#include "platform/backend/WindowMemory.h"
#include "platform/input/InputEvents.h"
#include "platform/system/Preferences.h"

using namespace platform;

namespace {

namespace fs = std::filesystem;

// Real windows on SDL's dummy video driver, which needs no display; its one display
// is 1024 by 768.
class WindowPreferencesTest : public ::testing::Test {
protected:
    harness::DummyVideoDriver dummyVideo_;
    harness::Harness h{{.keepLogLines = true}};
    // Built from h, so it has to stay declared after it: members are initialised in the order of
    // their declaration.
    fs::path file = h.documents() / PreferencesFile::fileName;

    void write(const std::string& text) { std::ofstream(file, std::ios::binary) << text; }
    // Loads through a new PreferencesFile each time, so the answer comes from the file and not
    // from an object the test already holds.
    Preferences onDisk() { return PreferencesFile(file, h.rt().log()).load(); }
    // Sets the directory and the file in whatever definition it is given, so a case fills in only
    // the fields it is about. ASSERT_TRUE can't be used in a function that returns a value, so
    // callers assert the result before using it.
    std::unique_ptr<WindowBackend> open(BackendDef def = {}) {
        def.resourceDirectory = h.documents();
        def.preferences = file;
        auto window = WindowBackend::create(h.rt(), def);
        EXPECT_TRUE(window) << "the dummy video driver opened no window";
        return window;
    }
};

SDL_Event keyEvent(Uint32 type, SDL_Scancode code) {
    // Zeroed first, so the modifiers and the repeat count are nought.
    SDL_Event e{};
    e.type = type;
    e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.scancode = code;
    e.key.keysym.sym = SDL_GetKeyFromScancode(code);
    return e;
}

TEST_F(WindowPreferencesTest, TheWindowOpensAsItWasLeftUnlessAScaleIsAskedOrItIsAReplays) {
    const struct {
        const char* what;
        const char* file;  // nothing: no file yet
        double scale;
        bool scaleAsked;
        bool remembersWindow;
        // The size starts as 480 by 320 times the scale. A remembered width or height replaces its
        // own side only, so 700 alone gives 700 by 320. The result is held between 240 by 160 and
        // the display's size, so 100 by 50 opens as 240 by 160. An asked scale, or a window that
        // doesn't remember, leaves the file's values out: scale 2 gives 960 by 640.
        int width, height;
    } cases[] = {
        {"nothing remembered", nullptr, 1, false, true, 480, 320},
        {"a remembered size", R"({"windowWidth": 700, "windowHeight": 500})", 1, false, true, 700,
         500},
        {"--scale wins over it", R"({"windowWidth": 700, "windowHeight": 500})", 2, true, true, 960,
         640},
        {"only the width remembered", R"({"windowWidth": 700})", 1, false, true, 700, 320},
        {"smaller than the window may be", R"({"windowWidth": 100, "windowHeight": 50})", 1, false,
         true, 240, 160},
        {"larger than the display", R"({"windowWidth": 5000, "windowHeight": 4000})", 1, false,
         true, 1024, 768},
        {"full screen", R"({"fullScreen": true, "windowWidth": 700, "windowHeight": 500})", 1,
         false, true, 1024, 768},
        {"full screen, but --scale asked", R"({"fullScreen": true})", 1, true, true, 480, 320},
        {"a replay's window keeps its scale", R"({"windowWidth": 700, "windowHeight": 500})", 2,
         false, false, 960, 640},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove(file);
        if (c.file) write(c.file);
        auto window = open(
            {.scale = c.scale, .remembersWindow = c.remembersWindow, .scaleAsked = c.scaleAsked});
        ASSERT_TRUE(window);
        EXPECT_EQ(window->letterbox().windowWidth, c.width);
        EXPECT_EQ(window->letterbox().windowHeight, c.height);
        // Closed before the file is looked for, so that a write made on closing would be caught as
        // well.
        window.reset();
        // Opening changes nothing on disk.
        EXPECT_EQ(fs::exists(file), c.file != nullptr);
    }
}

TEST_F(WindowPreferencesTest,
       VolumeKeysChangeTheLevelsWithinZeroAndOneKeepThemAndNeverReachTheGame) {
    const SDL_Scancode musicDown = SDL_SCANCODE_LEFTBRACKET, musicUp = SDL_SCANCODE_RIGHTBRACKET,
                       effectsDown = SDL_SCANCODE_SEMICOLON, effectsUp = SDL_SCANCODE_APOSTROPHE;
    const struct {
        const char* what;
        // One press is worth a tenth, and the level is held between 0 and 1: three down from 1
        // give 0.7, twelve down stop at 0, and two down with one up give 0.9.
        std::vector<SDL_Scancode> presses;
        double music, effects;
        bool typing = false;  // a name is being typed: the keys are letters
    } cases[] = {
        {"up at the top stays there", {musicUp, effectsUp}, 1, 1},
        {"three tenths down", {musicDown, musicDown, musicDown}, 0.7, 1},
        {"down past silence stays silent", std::vector<SDL_Scancode>(12, effectsDown), 1, 0},
        {"typing a name", {musicDown, effectsDown}, 1, 1, true},
        {"down and up again", {effectsDown, effectsDown, effectsUp, musicDown}, 0.9, 0.9},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove(file);
        // The levels belong to the runtime, which outlasts each case's window, so both are put
        // back to 1 or the previous case's would carry over.
        h.rt().audio().setMusicLevel(1);
        h.rt().audio().setEffectsLevel(1);
        std::vector<std::string> keysSeen;
        Listener keys = makeListener([&](const Event& e) {
            keysSeen.push_back(e.as<KeyEvent>()->keyName);
            return true;
        });
        h.rt().events().addEventListener("key", keys);
        // The pointer keeps the text entry open until the end of this pass; the case after the
        // typing one needs its volume keys to work again.
        std::shared_ptr<void> typing = c.typing ? h.rt().textEntry().begin() : nullptr;

        auto window = open();
        ASSERT_TRUE(window);
        // Drops what was queued while the window opened, so the frame below starts from the keys
        // pushed here.
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        for (const SDL_Scancode key : c.presses) {
            // Releases are pushed too, because the game must not hear a volume key come up any
            // more than go down. SDL_PushEvent copies the event, so these locals may end before
            // run() reads the queue.
            SDL_Event down = keyEvent(SDL_KEYDOWN, key), up = keyEvent(SDL_KEYUP, key);
            SDL_PushEvent(&down);
            SDL_PushEvent(&up);
        }
        // A key of the game's beside them still goes through.
        SDL_Event one = keyEvent(SDL_KEYDOWN, SDL_SCANCODE_ESCAPE);
        SDL_PushEvent(&one);
        // One frame has to take in the whole queue, up to twelve presses with their releases and
        // the Escape after them.
        window->run(h.rt(), {.frames = 1});
        window.reset();
        // The listener writes to keysSeen by reference, and that vector ends with this pass, so it
        // must not stay installed.
        h.rt().events().removeEventListener("key", keys);

        EXPECT_EQ(keysSeen, std::vector<std::string>{"back"});
        EXPECT_DOUBLE_EQ(h.rt().audio().musicLevel(), c.music);
        EXPECT_DOUBLE_EQ(h.rt().audio().effectsLevel(), c.effects);
        // Heard on the device: the music channel and an effect channel.
        auto& sink = dynamic_cast<RecordingAudioSink&>(h.rt().audio().sink());
        EXPECT_DOUBLE_EQ(sink.level(kMusicChannel), c.music);
        EXPECT_DOUBLE_EQ(sink.level(kMusicChannel + 1), c.effects);
        // Kept when they changed; nothing written when nothing did.
        const bool changed = c.music != 1 || c.effects != 1;
        EXPECT_EQ(fs::exists(file), changed);
        // Holds for the unchanged cases too: with no file, load() gives defaults in which both
        // volumes are 1.
        EXPECT_EQ(onDisk(), (Preferences{.musicVolume = c.music, .effectsVolume = c.effects}));
    }
    // The next window starts at the levels the last one kept.
    h.rt().audio().setMusicLevel(1);
    h.rt().audio().setEffectsLevel(1);
    // The file is still the last case's, with 0.9 for both. The levels were just set to 1, so
    // finding 0.9 below shows that opening the window loaded them.
    ASSERT_TRUE(open());
    EXPECT_DOUBLE_EQ(h.rt().audio().musicLevel(), 0.9);
    EXPECT_DOUBLE_EQ(h.rt().audio().effectsLevel(), 0.9);
}

// The size as the player leaves the plain window, saved once it holds still.
TEST_F(WindowPreferencesTest, ASizeIsKeptOnceItHoldsStillFullScreenAtOnceAndTheLastSizeAtTheEnd) {
    // No WindowBackend is made in this test, so it starts the video subsystem itself. SDL counts
    // these calls, and the SDL_QuitSubSystem at the end pairs with this one.
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    SDL_Window* window = SDL_CreateWindow("t", 0, 0, 480, 320, SDL_WINDOW_RESIZABLE);
    ASSERT_TRUE(window) << SDL_GetError();
    PreferencesFile preferences(file, h.rt().log());
    WindowMemory memory(window, preferences, {480, 320});
    // The window is changed before the memory is told: resized() is given only a time, so the size
    // has to come from the window itself.
    const auto sized = [&](int w, int h, std::uint64_t at) {
        SDL_SetWindowSize(window, w, h);
        memory.resized(at);
    };

    // Dragging an edge: only where it stops is kept.
    sized(600, 400, 0);
    sized(800, 500, 100);
    // The second change starts the wait afresh. It counts from 100, not from 0, so one millisecond
    // before 100 + kSettleMs nothing may be written, and at that moment exactly 800 by 500 must
    // be.
    memory.settle(100 + WindowMemory::kSettleMs - 1);
    EXPECT_FALSE(fs::exists(file)) << "saved while still moving";
    memory.settle(100 + WindowMemory::kSettleMs);
    EXPECT_EQ(onDisk(), (Preferences{.windowWidth = 800, .windowHeight = 500}));

    // Full screen is kept at once; its size is the display's, not the window's.
    SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN_DESKTOP);
    memory.switchedFullScreen(true);
    // A resize reported in full screen, with a settle() three seconds later, must not replace the
    // remembered 800 by 500.
    memory.resized(2000);
    memory.settle(5000);
    EXPECT_EQ(onDisk(), (Preferences{.fullScreen = true, .windowWidth = 800, .windowHeight = 500}));

    SDL_SetWindowFullscreen(window, 0);
    memory.switchedFullScreen(false);
    sized(640, 480, 6000);
    memory.flush();  // the window closes before the size settled
    // fullScreen is at its default here, so this also checks that leaving full screen was
    // recorded.
    EXPECT_EQ(onDisk(), (Preferences{.windowWidth = 640, .windowHeight = 480}));

    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    // The memory's file and those made by onDisk() share this log, so an empty one shows that no
    // load or save had anything to report.
    EXPECT_TRUE(h.rt().log().lines().empty());
}

}  // namespace
