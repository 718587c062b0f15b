// Ticks without drawing: a whole game played by the automatic player, as the
// headless binary runs it, and one tick of a crowd of goblins, spread out or
// all piled on one spot (where every goblin touches every other).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <memory>
#include <optional>

#include "App.h"
#include "autoplay/autoPlayer.h"
#include "controllers/Game.h"
#include "gameEntities/Enemy.h"
#include "gameEntities/playWorld.h"
#include "platform/backend/HeadlessBackend.h"
#include "platform/core/Runtime.h"
#include "platform/display/Group.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/SceneManager.h"
#include "platform/text/TextEngine.h"
#include "scenes/gameScene.h"
#include "startup.h"

namespace {

// The runtime, fonts and (undrawn) headless backend the binary builds.
struct Host {
    platform::Runtime runtime{
        {.documentsDirectory = std::filesystem::temp_directory_path() / "vellomire-ticks-bench",
         .resourceDirectory = VELLOMIRE_SOURCE_DIR}};
    platform::FontLibrary fonts{runtime.log()};
    std::shared_ptr<platform::TextEngine> text = std::make_shared<platform::TextEngine>(fonts);
    std::unique_ptr<platform::Backend> backend;
    std::unique_ptr<game::App> app;

    Host() {
        runtime.log().setSink({});
        runtime.setTextMeasurer(text);
        backend = platform::HeadlessBackend::create(
            runtime, {.scale = 1, .resourceDirectory = VELLOMIRE_SOURCE_DIR, .text = text.get()});
        app = game::startUp(runtime);
    }
};

// One autoplayed game of seed 1 to its end, with a fresh player from its first
// frame of play, the way `--headless --game --autoplay --seed 1` plays it.
void BM_AutoplayGame(benchmark::State& state) {
    long long ticks = 0;
    double score = 0;
    for (auto _ : state) {
        Host host;
        platform::Runtime& rt = host.runtime;
        game::App& app = *host.app;
        game::GameSceneParams params;
        params.randomSeed = 1;
        rt.scenes().gotoScene(game::gameSceneName, {.params = params});
        if (!app.game) app.game = std::make_unique<game::Game>(app);
        std::unique_ptr<game::AutoPlayer> player;
        bool ended = false;
        auto startPlayer = platform::makeListener([&](const platform::Event&) {
            if (!app.game->isRunning()) {
                player.reset();
            } else if (!player) {
                player = std::make_unique<game::AutoPlayer>(
                    rt, *app.game, game::AutoPlayerDef{.giveUpAfter = 15 * 60 * 1000});
                player->start();
            }
            return false;
        });
        auto onEnd = platform::makeListener([&](const platform::Event& e) {
            const auto& end = *e.as<game::GameEvent>();
            if (end.phase != "end") return false;
            ended = true;
            score = end.params.totalScore;
            return false;
        });
        rt.events().addEventListener("enterFrame", startPlayer);
        rt.events().addEventListener("game", onEnd);
        const long long first = rt.tickCount();
        const auto began = std::chrono::steady_clock::now();
        while (!ended && rt.tick()) {
        }
        const auto took = std::chrono::steady_clock::now() - began;
        state.SetIterationTime(std::chrono::duration<double>(took).count());
        ticks += rt.tickCount() - first;
        player.reset();
    }
    state.counters["ticks_per_s"] =
        benchmark::Counter(static_cast<double>(ticks), benchmark::Counter::kIsRate);
    state.counters["score"] = score;
}
BENCHMARK(BM_AutoplayGame)->UseManualTime()->Unit(benchmark::kMillisecond);

// N falling goblins made by the game's own module, standing still in a started
// play world (no launch impulse): a grid 60 units apart, or all at one spot.
void crowdTick(benchmark::State& state, bool overlapping) {
    Host host;
    platform::Runtime& rt = host.runtime;
    rt.runTicks(2);
    game::startPlayWorld(rt);
    auto layer = rt.stage().insert(platform::Group::create());
    const auto n = static_cast<int>(state.range(0));
    const int columns = static_cast<int>(std::ceil(std::sqrt(n)));
    for (int i = 0; i < n; ++i) {
        auto goblin = host.app->enemyModule->create(1 + i % 2);
        goblin->x = overlapping ? 160 : 30 + 60.0 * (i % columns);
        goblin->y = overlapping ? 240 : 30 + 60.0 * (i / columns);
        layer->insert(goblin);
    }
    rt.runTicks(3);  // the contacts of the pile are made once
    for (auto _ : state) rt.tick();
    state.counters["bodies"] = static_cast<double>(rt.physics().bodyCount());
    game::stopPlayWorld(rt);
}

void BM_CrowdSpread(benchmark::State& state) {
    crowdTick(state, false);
}
void BM_CrowdOverlapping(benchmark::State& state) {
    crowdTick(state, true);
}
BENCHMARK(BM_CrowdSpread)->Arg(10)->Arg(100)->Arg(300)->Arg(1000)->Arg(3000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CrowdOverlapping)
    ->Arg(10)
    ->Arg(100)
    ->Arg(300)
    ->Arg(1000)
    ->Arg(3000)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
