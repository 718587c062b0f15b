// Placeholder until the ticks benchmarks land.
#include <benchmark/benchmark.h>

static void BM_ticksPlaceholder(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(state.iterations());
}
BENCHMARK(BM_ticksPlaceholder);
