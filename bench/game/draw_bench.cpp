// What drawing one picture costs with the headless software renderer: a busy
// moment of an automatic game (seed 1) and the main menu, at scale 1 and 2,
// each beside its floor, the same textures copied to the same places with
// bare SDL (opaque, native format, no blending). Read the rows as ratios.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "App.h"
#include "autoplay/autoPlayer.h"
#include "controllers/Game.h"
#include "platform/backend/HeadlessBackend.h"
#include "platform/core/Runtime.h"
#include "platform/events/EventBus.h"
#include "platform/scene/SceneManager.h"
#include "platform/text/TextEngine.h"
#include "scenes/gameScene.h"
#include "startup.h"

namespace {

using Picture = platform::DisplayRenderer::DrawnPicture;

// Goblins, rockets, the princess and the full HUD are on screen by then.
constexpr long long kBusyTick = 4950;
// The menu's entrance has settled by then.
constexpr long long kMenuTick = 200;

enum class Screen { BusyGame, Menu };

// Settings a run leaves behind would change what the next run shows.
std::filesystem::path freshDocuments() {
    const auto path = std::filesystem::temp_directory_path() / "vellomire-bench-draw";
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
    return path;
}

// The app as the binary builds it headless, stopped at the moment to draw.
struct Scene {
    Screen screen;
    int scale;
    platform::Runtime runtime;
    platform::FontLibrary fonts{runtime.log()};
    std::shared_ptr<platform::TextEngine> text = std::make_shared<platform::TextEngine>(fonts);
    std::unique_ptr<platform::HeadlessBackend> backend;
    std::unique_ptr<game::App> app;
    std::unique_ptr<game::AutoPlayer> player;
    platform::Listener startPlayer;

    Scene(Screen which, int s)
        : screen(which),
          scale(s),
          runtime({.documentsDirectory = freshDocuments(), .resourceDirectory = VELLOMIRE_SOURCE_DIR}) {
        runtime.log().setSink({});
        runtime.setTextMeasurer(text);
        backend = platform::HeadlessBackend::create(runtime, def());
        app = game::startUp(runtime);
        if (screen == Screen::Menu) {
            runtime.runTicks(kMenuTick);
            return;
        }
        game::GameSceneParams params;
        params.randomSeed = 1;
        runtime.scenes().gotoScene(game::gameSceneName, {.params = params});
        if (!app->game) app->game = std::make_unique<game::Game>(*app);
        startPlayer = platform::makeListener([this](const platform::Event&) {
            if (!player && app->game->isRunning()) {
                player = std::make_unique<game::AutoPlayer>(runtime, *app->game);
                player->start();
            }
            return false;
        });
        runtime.events().addEventListener("enterFrame", startPlayer);
        runtime.runTicks(kBusyTick);
    }

    platform::BackendDef def() const {
        return {.scale = static_cast<double>(scale),
                .resourceDirectory = VELLOMIRE_SOURCE_DIR,
                .text = text.get()};
    }
};

// One scene at a time: rows of the same scene run one after the other.
Scene& scene(Screen screen, int scale) {
    static std::unique_ptr<Scene> current;
    if (!current || current->screen != screen || current->scale != scale) {
        current.reset();
        current = std::make_unique<Scene>(screen, scale);
        current->backend->drawFrame(current->runtime);  // textures load once, outside the timing
    }
    return *current;
}

void drawScene(benchmark::State& state, Screen screen) {
    Scene& s = scene(screen, static_cast<int>(state.range(0)));
    // The software renderer made for a surface does not batch: each call draws as it is made.
    for (auto _ : state) s.backend->drawFrame(s.runtime);
    state.counters["triangles"] =
        static_cast<double>(s.backend->renderer().lastTriangleCount());
}

// The same textures' areas copied where the frame put them: one opaque
// RenderCopy each, from textures already in the picture's own format.
void drawFloor(benchmark::State& state, Screen screen) {
    Scene& s = scene(screen, static_cast<int>(state.range(0)));
    std::vector<Picture> pictures;
    s.backend->renderer().recordPictures(&pictures);
    s.backend->drawFrame(s.runtime);
    s.backend->renderer().recordPictures(nullptr);

    const SDL_Surface& shown = s.backend->surface();
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, shown.w, shown.h, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    std::map<SDL_Texture*, SDL_Texture*> copies;
    for (const Picture& p : pictures) {
        if (copies.count(p.texture)) continue;
        int w = 0, h = 0;
        SDL_QueryTexture(p.texture, nullptr, nullptr, &w, &h);
        SDL_Texture* copy =
            SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, w, h);
        SDL_SetTextureBlendMode(copy, SDL_BLENDMODE_NONE);
        SDL_SetTextureScaleMode(copy, SDL_ScaleModeLinear);
        copies[p.texture] = copy;
    }
    for (auto _ : state) {
        for (const Picture& p : pictures) {
            SDL_RenderCopyF(renderer, copies[p.texture], &p.source, &p.target);
        }
        SDL_RenderFlush(renderer);
    }
    state.counters["pictures"] = static_cast<double>(pictures.size());
    for (auto& [original, copy] : copies) SDL_DestroyTexture(copy);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
}

// The first frame on a fresh renderer, after the preload that the window's run
// loop makes before it; and that preload alone.
void drawFirstFrame(benchmark::State& state, Screen screen) {
    Scene& s = scene(screen, static_cast<int>(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        auto backend = platform::HeadlessBackend::create(s.runtime, s.def());
        backend->preload(s.runtime);
        state.ResumeTiming();
        backend->drawFrame(s.runtime);
        state.PauseTiming();
        backend.reset();
        state.ResumeTiming();
    }
}

void preload(benchmark::State& state, Screen screen) {
    Scene& s = scene(screen, static_cast<int>(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        auto backend = platform::HeadlessBackend::create(s.runtime, s.def());
        state.ResumeTiming();
        backend->preload(s.runtime);
        state.PauseTiming();
        backend.reset();
        state.ResumeTiming();
    }
}

void BM_DrawBusyGame(benchmark::State& state) { drawScene(state, Screen::BusyGame); }
void BM_FloorBusyGame(benchmark::State& state) { drawFloor(state, Screen::BusyGame); }
void BM_DrawMenu(benchmark::State& state) { drawScene(state, Screen::Menu); }
void BM_FloorMenu(benchmark::State& state) { drawFloor(state, Screen::Menu); }
void BM_FirstMenuFrame(benchmark::State& state) { drawFirstFrame(state, Screen::Menu); }
void BM_PreloadMenu(benchmark::State& state) { preload(state, Screen::Menu); }

BENCHMARK(BM_DrawBusyGame)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FloorBusyGame)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DrawMenu)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FloorMenu)->Arg(1)->Unit(benchmark::kMicrosecond);
// Each of its iterations loads the menu's pictures untimed: a fixed count keeps the row short.
BENCHMARK(BM_FirstMenuFrame)->Arg(1)->Iterations(50)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PreloadMenu)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DrawBusyGame)->Arg(2)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FloorBusyGame)->Arg(2)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DrawMenu)->Arg(2)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FloorMenu)->Arg(2)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FirstMenuFrame)->Arg(2)->Iterations(50)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PreloadMenu)->Arg(2)->Unit(benchmark::kMicrosecond);

}  // namespace
