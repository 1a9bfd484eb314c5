/*
 * Builds an engine world on an in-memory store, runs its race for 1500 frames (25 seconds at 60 a
 * second), then puts a 390 by 844 page on that same world. After that, callers step the world
 * alone or tick and paint the page.
 */
#include "app/web/steady_race.h"

#include "app/game.h"
#include "platform/racekit/race_manager.h"
#include "progress/keys.h"

namespace web {

namespace {
constexpr int kFps = 60;
constexpr int kSixRiders = 8;  // the first level with a field of six
}  // namespace

SteadyRace::SteadyRace(window::TextMetrics& metrics) : store_(store::PreferenceStore::in_memory()) {
    progress::keys::CurrentLevel.write(*store_, kSixRiders);
    world_ = std::make_unique<engine::World>(*store_, engine::WorldOptions{kFps, 5, ""});
    app::add_game_services(*world_);
    world_->switch_scene_now("GamePlay");
    if (racekit::RaceManager* race = racekit::RaceManager::of(*world_)) race->race_settings.laps = 1'000'000;
    for (int i = 0; i < 25 * kFps; ++i) world_->frame();
    page_ = std::make_unique<Page>(*world_, metrics);
    page_->resize(390, 844);
}

bool SteadyRace::steady() {
    racekit::RaceManager* race = racekit::RaceManager::of(*world_);
    // The null check comes first, since the world may have no race manager.
    return race && race->racers().size() == 6 && race->started();
}

void SteadyRace::page_frame() {
    page_->tick(1000.0 / kFps);
    page_->paint();
}

}  // namespace web
