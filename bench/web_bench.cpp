// The page's steady racing frame, natively: the engine's frame, what the page
// shows read and its JSON text built, on the race bench/race_bench.cpp times.
// The page times the same two in WebAssembly (scripts/web-frame-cost.sh).

#include <benchmark/benchmark.h>

#include "app/web/steady_race.h"

namespace {

void BM_PageWorldFrame(benchmark::State& state) {
    web::SteadyRace race;
    if (!race.steady()) return state.SkipWithError("the race is not running with six racers");
    for (auto _ : state) race.world_frame();
}
BENCHMARK(BM_PageWorldFrame);

void BM_PageFrame(benchmark::State& state) {
    web::SteadyRace race;
    if (!race.steady()) return state.SkipWithError("the race is not running with six racers");
    for (auto _ : state) race.page_frame();
}
BENCHMARK(BM_PageFrame);

}  // namespace
