// Placeholder until the draw benchmarks land.
#include <benchmark/benchmark.h>

static void BM_drawPlaceholder(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(state.iterations());
}
BENCHMARK(BM_drawPlaceholder);
