// The garage's advice from scratch: the next level's track read from its
// scene and every upgrade and bike ridden round it by the careful rider, as
// the garage's card asks the first time it comes up. Wanted: under 50 ms.

#include <benchmark/benchmark.h>

#include "app/game.h"
#include "menu/garage_manager.h"
#include "menu/upgrade_advisor.h"
#include "platform/engine/world.h"
#include "progress/keys.h"

namespace {

void BM_UpgradeAdvice(benchmark::State& state) {
    app::GameOptions o;
    o.store_path = ":memory:";
    o.seed = 1;
    o.scene = "MainMenu";
    app::Game game(o);
    // The last level, on Mountain Circuit: the longest laps to ride.
    progress::keys::UnlockedLevel.write(game.store(), 29);
    game.start();
    game.world().frame();
    const menu::GarageManager& garage = *game.world().find_component<menu::GarageManager>();
    size_t items = 0;
    for (auto _ : state) {
        menu::UpgradeAdvisor advisor;
        items = advisor.advise(game.world(), garage).size();
        benchmark::DoNotOptimize(items);
    }
    state.counters["items"] = static_cast<double>(items);
}
BENCHMARK(BM_UpgradeAdvice)->Unit(benchmark::kMillisecond);

}  // namespace
