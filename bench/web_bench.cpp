// The page's steady racing frame, natively: the engine's frame, and the frame
// drawn by the window's painters into the page's commands, on the race
// bench/race_bench.cpp times (text measured as even widths here: the page
// asks its canvas once a character).
// The page times the same two in WebAssembly (scripts/web-frame-cost.sh).

#include <benchmark/benchmark.h>

#include "app/web/steady_race.h"

namespace {

struct EvenText final : window::TextMetrics {
    int width(std::string_view text, int size, window::Face) override { return static_cast<int>(text.size()) * size * 3 / 5; }
    int line_height(int size, window::Face) override { return size * 7 / 6; }
};

void BM_PageWorldFrame(benchmark::State& state) {
    EvenText text;
    web::SteadyRace race(text);
    if (!race.steady()) return state.SkipWithError("the race is not running with six racers");
    for (auto _ : state) race.world_frame();
}
BENCHMARK(BM_PageWorldFrame);

void BM_PageFrame(benchmark::State& state) {
    EvenText text;
    web::SteadyRace race(text);
    if (!race.steady()) return state.SkipWithError("the race is not running with six racers");
    for (auto _ : state) race.page_frame();
}
BENCHMARK(BM_PageFrame);

}  // namespace
