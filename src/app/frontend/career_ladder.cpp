/*
 * Gathers what is worth telling about a career level from its settings, its scene's track and the
 * player's store, and words it as one line. level_facts fills the struct, taking the track's name
 * from the TrackNames cache; level_line only formats that struct and touches neither world nor
 * store.
 */
#include "app/frontend/career_ladder.h"

#include "platform/engine/scene_catalog.h"
#include "platform/engine/world.h"
#include "app/frontend/race_strip.h"
#include "platform/racekit/lap_records.h"
#include "platform/racekit/scene_track.h"
#include "progress/keys.h"
#include "race/level_settings.h"

namespace frontend {

const std::string& TrackNames::of(engine::WorldApi& world, std::string_view scene) {
    if (auto known = names_.find(scene); known != names_.end()) return known->second;
    // Read from the scene's objects as built, so a track placed from a template is found too.
    auto track = racekit::SceneTrack::read(world, scene);
    std::string name = track ? track->track().track_name : std::string();
    // A scene with no track, or an unnamed one, is cached under its own name, so it is not read
    // again either. Map entries stay put, so the returned reference survives later inserts.
    return names_.emplace(std::string(scene), name.empty() ? std::string(scene) : name).first->second;
}

LevelFacts level_facts(engine::World& world, TrackNames& tracks, int32_t level) {
    LevelFacts f;
    f.level = level;
    std::string_view scene = progress::scene_for_level(level);
    f.track = tracks.of(world, scene);
    f.laps = race::kLevelLaps;
    if (auto settings = race::level_settings(level)) {
        f.racers = settings->racers;
        f.reward = settings->reward;
    }
    // With 3 stored, levels 0 to 2 count as won and level 3 does not.
    f.won = progress::keys::UnlockedLevel.read(world.store()) > level;
    f.best_lap = racekit::stored_best_lap(world.store(), scene);
    return f;
}

std::string level_line(const LevelFacts& f) {
    std::string s = f.track + ", " + std::to_string(f.laps) + (f.laps == 1 ? " lap" : " laps");
    if (f.racers > 0) s += ", " + std::to_string(f.racers) + " riders";
    if (f.won) s += " · Won: no more coins";
    else if (f.reward > 0) s += " · First win: " + std::to_string(f.reward) + " coins";
    s += " · Best lap: " + (f.best_lap > 0 ? terminal::race_clock(f.best_lap) : std::string("none yet"));
    return s;
}

}  // namespace frontend
