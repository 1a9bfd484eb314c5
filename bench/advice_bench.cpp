// Advice worked out from laps in simulation, from scratch each time.
//
// The garage's: the next level's track read from its scene and every upgrade
// and bike ridden round it by the careful rider, as the garage's card asks
// the first time it comes up. Wanted: under 50 ms.

#include <benchmark/benchmark.h>

#include <optional>

#include "app/game.h"
#include "menu/garage_manager.h"
#include "menu/upgrade_advisor.h"
#include "platform/engine/world.h"
#include "platform/racekit/scene_track.h"
#include "progress/keys.h"
#include "race/next_level_outlook.h"

namespace {

// A game on a store in memory, started in the main menu.
app::GameOptions menu_options() {
    app::GameOptions o;
    o.store_path = ":memory:";
    o.seed = 1;
    o.scene = "MainMenu";
    return o;
}

void BM_UpgradeAdvice(benchmark::State& state) {
    app::Game game(menu_options());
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

// The result screen's outlook on the next level from scratch, as its first
// frame works it out: the track read from its scene, the player's laps here
// and there and the field's few laps ridden, and the fields drawn. Wanted:
// under 50 ms.
void BM_NextLevelOutlook(benchmark::State& state) {
    app::Game game(menu_options());
    game.start();
    game.world().frame();
    const std::optional<racekit::SceneTrack> here = racekit::SceneTrack::read(game.world(), "Track03");
    if (!here) {
        state.SkipWithError("no track");
        return;
    }
    // From the second-to-last level to the last, on Mountain Circuit: six riders.
    const racekit::BikeStats bike{260, 70, 70, 70};
    float chance = 0;
    for (auto _ : state) {
        chance = race::next_level_outlook(game.world(), here->track(), 62.0f, bike, 29).win_chance;
        benchmark::DoNotOptimize(chance);
    }
    state.counters["chance"] = chance;
}
BENCHMARK(BM_NextLevelOutlook)->Unit(benchmark::kMillisecond);
