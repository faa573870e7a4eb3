#include <benchmark/benchmark.h>

#include "bench/BusyLevel.h"

namespace {

// One frame (one fixed step of 0.02 s): game logic and physics of the busy level.
void BM_BusyLevelFrame(benchmark::State& state) {
    bench::BusyLevel level;
    level.Settle();
    for (auto _ : state) {
        level.RefillUntimed(state);
        level.Frame();
    }
}
BENCHMARK(BM_BusyLevelFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
