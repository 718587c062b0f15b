// Placeholder until the startup benchmarks land.
#include <benchmark/benchmark.h>

static void BM_startupPlaceholder(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(state.iterations());
}
BENCHMARK(BM_startupPlaceholder);
