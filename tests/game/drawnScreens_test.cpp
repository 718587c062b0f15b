// The menu and a busy moment of a game, drawn headless at both scales, against
// the pictures kept in tests/fixtures/screens. Run with VELLOMIRE_WRITE_SCREENS=1
// to write new pictures after a change of art or layout, then look at them.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "App.h"
#include "autoplay/autoPlayer.h"
#include "controllers/Game.h"
#include "harness/TempDir.h"
#include "platform/backend/HeadlessBackend.h"
#include "platform/core/Runtime.h"
#include "platform/events/EventBus.h"
#include "platform/scene/SceneManager.h"
#include "platform/text/FontLibrary.h"
#include "platform/text/TextEngine.h"
#include "scenes/gameScene.h"
#include "startup.h"

namespace game {
namespace {

const std::filesystem::path kScreens =
    std::filesystem::path(VELLOMIRE_SOURCE_DIR) / "tests" / "fixtures" / "screens";

// The app as the binary builds it headless, with the automatic player in a game.
struct DrawnApp {
    harness::TempDir documents;
    platform::Runtime runtime{
        {.documentsDirectory = documents.path(), .resourceDirectory = VELLOMIRE_SOURCE_DIR}};
    platform::FontLibrary fonts{runtime.log()};
    std::shared_ptr<platform::TextEngine> text = std::make_shared<platform::TextEngine>(fonts);
    std::unique_ptr<App> app;
    std::unique_ptr<AutoPlayer> player;
    platform::Listener startPlayer = platform::makeListener([this](const platform::Event&) {
        if (app->game && !player && app->game->isRunning()) {
            player = std::make_unique<AutoPlayer>(runtime, *app->game);
            player->start();
        }
        return false;
    });

    DrawnApp() {
        runtime.setTextMeasurer(text);
        // The screen's edges come from a backend, as in the binary.
        auto first = backend(1);
        app = startUp(runtime);
    }
    void playGame(double seed) {
        GameSceneParams params;
        params.randomSeed = seed;
        runtime.scenes().gotoScene(gameSceneName, {.params = params});
        if (!app->game) app->game = std::make_unique<Game>(*app);
        runtime.events().addEventListener("enterFrame", startPlayer);
    }
    std::unique_ptr<platform::HeadlessBackend> backend(int scale) {
        return platform::HeadlessBackend::create(
            runtime, {.scale = static_cast<double>(scale),
                      .resourceDirectory = VELLOMIRE_SOURCE_DIR,
                      .text = text.get()});
    }
};

SDL_Surface* loadArgb(const std::filesystem::path& path) {
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) return nullptr;
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    return argb;
}

std::uint32_t pixel(const SDL_Surface& s, int x, int y) {
    return static_cast<const std::uint32_t*>(s.pixels)[y * s.pitch / 4 + x];
}

struct Difference {
    long long pixels = 0;
    int largest = 0;  // per channel, 0..255
    int x = -1, y = -1;
};

Difference compare(const SDL_Surface& a, const SDL_Surface& b) {
    Difference d;
    for (int y = 0; y < a.h; ++y) {
        for (int x = 0; x < a.w; ++x) {
            const std::uint32_t p = pixel(a, x, y), q = pixel(b, x, y);
            if (p == q) continue;
            ++d.pixels;
            for (int shift : {0, 8, 16}) {
                const int c = std::abs(int((p >> shift) & 0xff) - int((q >> shift) & 0xff));
                if (c > d.largest) d = {d.pixels, c, x, y};
            }
        }
    }
    return d;
}

struct Screen {
    std::string name;
    std::optional<double> gameSeed;  // a game with the automatic player, or the menu
    long long ticks;
};

class DrawnScreens : public ::testing::TestWithParam<Screen> {};

TEST_P(DrawnScreens, LookAsTheyDidAtBothScales) {
    const Screen& screen = GetParam();
    DrawnApp app;
    if (screen.gameSeed) app.playGame(*screen.gameSeed);
    app.runtime.runTicks(screen.ticks);
    const bool write = std::getenv("VELLOMIRE_WRITE_SCREENS") != nullptr;
    for (int scale : {1, 2}) {
        SCOPED_TRACE("scale " + std::to_string(scale));
        const auto file = kScreens / (screen.name + "@" + std::to_string(scale) + ".png");
        auto backend = app.backend(scale);
        backend->drawFrame(app.runtime);
        // A second frame on the same renderer must not show anything of the first.
        backend->drawFrame(app.runtime);
        if (write) {
            ASSERT_TRUE(backend->saveScreenshot(file));
            continue;
        }
        SDL_Surface* want = loadArgb(file);
        ASSERT_NE(want, nullptr) << file << ": " << IMG_GetError();
        const SDL_Surface& got = backend->surface();
        ASSERT_EQ(got.w, want->w);
        ASSERT_EQ(got.h, want->h);
        const Difference d = compare(got, *want);
        SDL_FreeSurface(want);
        if (d.pixels > 0) {
            const auto shot = std::filesystem::temp_directory_path() / file.filename();
            backend->saveScreenshot(shot);
            ADD_FAILURE() << d.pixels << " pixels differ, by up to " << d.largest
                          << " at " << d.x << "," << d.y << "; the picture drawn is " << shot;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Screens, DrawnScreens,
    ::testing::Values(Screen{"menu", std::nullopt, 200},
                      // Goblins, rockets, the princess and the whole HUD are on screen.
                      Screen{"busyGame", 1, 4950}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace game
