// Cost of one tick as the number of timers, tweens and touchable objects grows.
// Read the results as ratios between rows of one run, never as absolute times.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "platform/core/Runtime.h"
#include "platform/display/Shapes.h"

namespace {

platform::RuntimeDef benchDef() {
    platform::RuntimeDef def;
    def.documentsDirectory = std::filesystem::temp_directory_path() / "vellomire-bench";
    return def;
}

void BM_TickWithTweens(benchmark::State& state) {
    platform::Runtime rt(benchDef());
    for (int i = 0; i < state.range(0); ++i) {
        auto r = rt.stage().insert(platform::Rect::create({.width = 10, .height = 10}));
        // Long tweens: they stay active for the whole measurement.
        rt.tweens().to(r, {.time = 1'000'000'000, .x = 480.0, .alpha = 0.0});
    }
    for (auto _ : state) rt.tick();
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_TickWithTweens)->Arg(10)->Arg(100)->Arg(1000);

void BM_TickWithTimers(benchmark::State& state) {
    platform::Runtime rt(benchDef());
    long long fired = 0;
    for (int i = 0; i < state.range(0); ++i) {
        rt.timers().performWithDelay(
            33 + i % 100, [&](const platform::TimerEvent&) { ++fired; }, 0);
    }
    for (auto _ : state) rt.tick();
    benchmark::DoNotOptimize(fired);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_TickWithTimers)->Arg(10)->Arg(100)->Arg(1000);

void BM_HitTest(benchmark::State& state) {
    platform::Runtime rt(benchDef());
    auto listener = platform::makeListener([](const platform::Event&) { return false; });
    for (int i = 0; i < state.range(0); ++i) {
        auto r = rt.stage().insert(platform::Rect::create(
            {.x = static_cast<double>(i % 480), .y = 160, .width = 20, .height = 20}));
        r->addEventListener("touch", listener);
    }
    for (auto _ : state) benchmark::DoNotOptimize(rt.touches().hitTest(240, 160));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_HitTest)->Arg(10)->Arg(100)->Arg(1000);

}  // namespace
