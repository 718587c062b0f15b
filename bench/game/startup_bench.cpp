// Start-up to the first drawn frame, in process, beside SDL alone; and the peak
// memory of a drawn boss fight, measured in a fresh child process so that nothing
// the other rows loaded counts towards it.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

#include "autoplay/autoPlayer.h"
#include "controllers/Game.h"
#include "platform/backend/HeadlessBackend.h"
#include "platform/core/Runtime.h"
#include "platform/scene/SceneManager.h"
#include "platform/sprite/SpriteLibrary.h"
#include "platform/text/FontLibrary.h"
#include "platform/text/TextEngine.h"
#include "resourcesPreloader.h"
#include "scenes/gameScene.h"
#include "startup.h"

namespace {

const std::filesystem::path kDocuments = std::filesystem::temp_directory_path() / "vellomire-bench";

platform::Log& quiet(platform::Log& log) {
    log.setSink({});
    return log;
}

// What the headless game builds before its first frame, in the same order.
struct HeadlessGame {
    explicit HeadlessGame(double scale)
        : runtime({.documentsDirectory = kDocuments, .resourceDirectory = VELLOMIRE_SOURCE_DIR}),
          fonts(quiet(runtime.log())),
          text(std::make_shared<platform::TextEngine>(fonts)) {
        runtime.setTextMeasurer(text);
        backend = platform::HeadlessBackend::create(
            runtime,
            {.scale = scale, .resourceDirectory = VELLOMIRE_SOURCE_DIR, .text = text.get()});
        app = game::startUp(runtime);
    }

    platform::Runtime runtime;
    platform::FontLibrary fonts;
    std::shared_ptr<platform::TextEngine> text;
    std::unique_ptr<platform::HeadlessBackend> backend;
    std::unique_ptr<game::App> app;
};

// The floor: SDL's video off screen, a software renderer and one frame.
void BM_BareSdlFirstFrame(benchmark::State& state) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    for (auto _ : state) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) state.SkipWithError(SDL_GetError());
        SDL_Surface* surface =
            SDL_CreateRGBSurfaceWithFormat(0, 480, 320, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
        SDL_SetRenderDrawColor(renderer, 30, 60, 90, 255);
        SDL_RenderClear(renderer);
        SDL_RenderPresent(renderer);
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
}
BENCHMARK(BM_BareSdlFirstFrame)->Unit(benchmark::kMillisecond);

// Runtime, fonts and the app up, the main menu shown once.
void BM_StartUpToFirstDrawnFrame(benchmark::State& state) {
    for (auto _ : state) {
        HeadlessGame g(1);
        if (!g.app) state.SkipWithError("the game did not start");
        g.runtime.tick();
        g.backend->drawFrame(g.runtime);
    }
}
BENCHMARK(BM_StartUpToFirstDrawnFrame)->Unit(benchmark::kMillisecond);

// The pieces of the row above, each alone.
void BM_StartUpRuntimeOnly(benchmark::State& state) {
    for (auto _ : state) {
        platform::Runtime runtime(
            {.documentsDirectory = kDocuments, .resourceDirectory = VELLOMIRE_SOURCE_DIR});
        benchmark::DoNotOptimize(&runtime);
    }
}
BENCHMARK(BM_StartUpRuntimeOnly)->Unit(benchmark::kMillisecond);

// The font set-up and the faces the menu's texts need, Latin and Cyrillic.
void BM_StartUpFontsForTheMenu(benchmark::State& state) {
    platform::Log log;
    log.setSink({});
    for (auto _ : state) {
        platform::FontLibrary fonts(log);
        for (const char* family : {"GosmickSansBold", "DIN-Black", "Arial"}) {
            benchmark::DoNotOptimize(fonts.fontFor(family, 'A', 20));
            benchmark::DoNotOptimize(fonts.fontFor(family, U'Ж', 20));
        }
    }
}
BENCHMARK(BM_StartUpFontsForTheMenu)->Unit(benchmark::kMillisecond);

void BM_StartUpSheetsPreloaded(benchmark::State& state) {
    platform::Runtime runtime(
        {.documentsDirectory = kDocuments, .resourceDirectory = VELLOMIRE_SOURCE_DIR});
    runtime.log().setSink({});
    for (auto _ : state) {
        game::ResourcesPreloader preloader(runtime);
        for (std::string_view name : game::ResourcesPreloader::sheetList()) {
            runtime.sprites().forget(game::descriptorPath(name));
        }
        if (!preloader.preload()) state.SkipWithError("a sheet did not load");
    }
}
BENCHMARK(BM_StartUpSheetsPreloaded)->Unit(benchmark::kMillisecond);

constexpr const char* kBossFightFlag = "--drawn-boss-fight";
// Play goes on this long into the fight, so its sprites and effects are all out.
constexpr int kFramesIntoTheFight = 300;
constexpr int kFramesAtMost = 9000;

// The child's work: autoplay with seed 1 until the boss fight, drawing every frame
// at scale 2. Its exit code says whether the fight came.
int drawnBossFight() {
    HeadlessGame g(2);
    if (!g.app) return 2;
    game::GameSceneParams params;
    params.randomSeed = 1;
    g.runtime.scenes().gotoScene(game::gameSceneName, {.params = params});
    if (!g.app->game) g.app->game = std::make_unique<game::Game>(*g.app);
    std::unique_ptr<game::AutoPlayer> player;
    int frames = 0, intoTheFight = -1;
    while (frames < kFramesAtMost && intoTheFight < kFramesIntoTheFight) {
        if (g.app->game->isRunning() && !player) {
            player = std::make_unique<game::AutoPlayer>(g.runtime, *g.app->game);
            player->start();
        }
        if (!g.runtime.tick()) break;
        g.backend->drawFrame(g.runtime);
        ++frames;
        if (intoTheFight >= 0 || g.app->game->bossFightExists()) ++intoTheFight;
    }
    return intoTheFight >= 0 ? 0 : 3;
}

// Peak resident memory of the child above, from the kernel's accounting of it.
void BM_DrawnBossFightPeakMemory(benchmark::State& state) {
    double peakMiB = 0;
    for (auto _ : state) {
        std::fflush(nullptr);
        const pid_t child = fork();
        if (child == 0) {
            // A fresh image: none of this process's pages are the child's.
            execl("/proc/self/exe", "startup_bench", kBossFightFlag, static_cast<char*>(nullptr));
            _exit(127);
        }
        int status = 0;
        rusage usage{};
        if (child < 0 || wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) ||
            WEXITSTATUS(status) != 0) {
            state.SkipWithError("the drawn boss fight did not run to the fight");
            break;
        }
        peakMiB = static_cast<double>(usage.ru_maxrss) / 1024.0;  // ru_maxrss is in KiB
    }
    state.counters["peakMiB"] = peakMiB;
}
BENCHMARK(BM_DrawnBossFightPeakMemory)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
    if (argc == 2 && std::strcmp(argv[1], kBossFightFlag) == 0) {
        const int status = drawnBossFight();
        SDL_Quit();
        return status;
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    SDL_Quit();
    return 0;
}
