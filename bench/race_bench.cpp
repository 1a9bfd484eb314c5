// The career race in "GamePlay" with six racers: the cost of a steady racing
// frame and its heap allocations (must be 0), the racing model's share of it,
// and how much faster than real time a whole race, intro to result screen,
// simulates at 60 fps.
//
// Allocations are counted at malloc, beneath whatever operator new the
// program uses, so this file needs no operator new of its own.

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <memory>

#include "platform/engine/world.h"
#include "platform/racekit/race_manager.h"
#include "platform/store/preference_store.h"
#include "app/game.h"

#if !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
namespace {
std::atomic<int64_t> g_mallocs{0};
}
extern "C" void* __libc_malloc(size_t);
extern "C" void* malloc(size_t n) {
    g_mallocs.fetch_add(1, std::memory_order_relaxed);
    return __libc_malloc(n);
}
#define RACE_BENCH_COUNTS 1
#else
namespace {
std::atomic<int64_t> g_mallocs{0};
}
#endif

namespace {

constexpr int kFps = 60;

struct Race {
    Race() : store(store::PreferenceStore::in_memory()) {
        store->set_int("CurrentLevel", 8);  // six racers
        world = std::make_unique<engine::World>(*store, engine::WorldOptions{kFps, 5, ""});
        app::add_game_services(*world);
        world->switch_scene_now("GamePlay");
    }
    racekit::RaceManager& race() { return *racekit::RaceManager::of(*world); }
    std::unique_ptr<store::PreferenceStore> store;
    std::unique_ptr<engine::World> world;
};

bool counting() {
    int64_t before = g_mallocs.load();
    void* volatile p = std::malloc(16);
    std::free(p);
    return g_mallocs.load() > before;
}

// Six racers riding a race that never ends, so every measured frame is a
// racing frame; false (with the benchmark skipped) when it is not so.
bool steady_race(Race& r, benchmark::State& state) {
    r.race().race_settings.laps = 1'000'000;
    for (int i = 0; i < 25 * kFps; ++i) r.world->frame();
    if (r.race().racers().size() == 6 && r.race().started()) return true;
    state.SkipWithError("the race is not running with six racers");
    return false;
}

void BM_RaceFrame(benchmark::State& state) {
    if (!counting()) {
        state.SkipWithError("allocations cannot be counted in this build");
        return;
    }
    Race r;
    if (!steady_race(r, state)) return;
    int64_t before = g_mallocs.load();
    for (auto _ : state) r.world->frame();
    int64_t allocations = g_mallocs.load() - before;
    state.counters["allocations"] = static_cast<double>(allocations);
    if (allocations != 0) state.SkipWithError("a steady racing frame allocated");
}
BENCHMARK(BM_RaceFrame);

// The racing model alone: one step of the race manager (six racers ride,
// are held on their lines, cross the line, are sorted and placed), without
// the rest of the frame.
void BM_RaceModel(benchmark::State& state) {
    Race r;
    if (!steady_race(r, state)) return;
    racekit::RaceManager& race = r.race();
    int64_t before = g_mallocs.load();
    for (auto _ : state) race.on_update();
    state.counters["allocations"] = static_cast<double>(g_mallocs.load() - before);
}
BENCHMARK(BM_RaceModel);

// `x_real_time` is race seconds per second of the benchmark's CPU time: on a
// machine shared with other work the wall clock counts their time too.
void BM_WholeRace(benchmark::State& state) {
    double simulated = 0;
    for (auto _ : state) {
        Race r;
        // Looked up once: finding it by type every frame would cost more than
        // some of what is measured.
        const racekit::RaceManager& race = r.race();
        int64_t frames = 0;
        // Up to the result screen: the race manager's closing step is half a
        // second after it turns complete.
        while (race.state() != racekit::RaceState::Complete && frames < 600 * kFps) {
            r.world->frame();
            ++frames;
        }
        for (int i = 0; i < kFps / 2 + 1; ++i, ++frames) r.world->frame();
        simulated += static_cast<double>(frames) / kFps;
    }
    state.counters["race_seconds"] = simulated / static_cast<double>(state.iterations());
    state.counters["x_real_time"] = benchmark::Counter(simulated, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_WholeRace)->Unit(benchmark::kMillisecond);

}  // namespace
