/*
 * Fills the race manager before a race from the preference store, the bike roster and the level
 * tables. The bike goes first, then the player's name, then the level's settings, and each part
 * can be skipped without stopping the ones after it. What is skipped for name or level stays as
 * the manager already had it.
 */
#include "race/data_loader.h"

#include <filesystem>
#include <string>

#include "platform/engine/scene_catalog.h"
#include "platform/engine/world_api.h"
#include "platform/racekit/bike_roster.h"
#include "platform/racekit/race_manager.h"
#include "progress/keys.h"
#include "race/losing_streak.h"
#include "race/level_settings.h"

namespace race {

namespace {
constexpr const char* kBikeTemplate = "Bike";
}  // namespace

void DataLoader::describe(engine::ClassBuilder<DataLoader>& b) {
    b.base<racekit::RacePreferencesLoader>();
    b.field("ResourceFolder", &DataLoader::resource_folder);
    b.field("BikeNames", &DataLoader::bike_names);
    b.op("LoadRacePreferences", &DataLoader::load_scene_race_preferences);
}

// With no loader in the scene there is no list to check against, so the stored number is returned
// as it is.
int32_t DataLoader::current_bike(engine::WorldApi& world) {
    int32_t bike = progress::keys::CurrentBike.read(world.store());
    DataLoader* loader = world.find_component<DataLoader>();
    if (!loader || (bike >= 0 && static_cast<size_t>(bike) < loader->bike_names.size())) return bike;
    return 0;
}

void DataLoader::load_scene_race_preferences() {
    racekit::RaceManager* race = racekit::RaceManager::of(world());
    if (!race) throw engine::ScriptError("no race manager in the scene");
    load_race_preferences(*race);
}

// Every bike rides the one template, named after its bike number, with its
// roster row's ratings; the garage's upgrades are the bike tuning's to add.
void DataLoader::place_bike(racekit::RaceManager& race, size_t bike) {
    // With the default folder this is "PlayerVehicles/Bike", whichever bike was chosen.
    const std::string resource = resource_folder + kBikeTemplate;
    const std::string path = world().catalog().resource_path(resource);
    if (path.empty() || !std::filesystem::is_regular_file(path)) {
        log().warning("DataLoader: no player bike template \"" + resource + "\"");
        return;
    }
    // A roster that can't be read is logged and leaves this list empty; the bike is then still
    // placed under its name, but without ratings.
    std::vector<racekit::RosterBike> roster;
    try {
        roster = racekit::read_bike_roster(world().catalog());
    } catch (const std::exception& e) {
        log().error(std::string("DataLoader: ") + e.what());
    }
    race.player_vehicle = resource;
    // Replaces the whole placement, so the ratings below have to be added after it.
    race.player_placement = {{"name", bike_names[bike]}};
    if (bike >= roster.size()) return;
    const racekit::RosterBike& row = roster[bike];
    race.player_placement["set"][kBikeTemplate]["PlayerBikeController"] = {
        {"settings.braking", row.braking}, {"settings.handling", row.handling}, {"settings.torque", row.torque}};
}

void DataLoader::load_race_preferences(racekit::RaceManager& race) {
    auto& store = world().store();
    log().info("Instanciating Player Bike ......;;;;;;;;;;;;;;;;;;;;;;;;");
    int32_t bike = progress::keys::CurrentBike.read(store);
    log().info("Loading Player Vehicle : " + std::to_string(bike));
    // With three names, 0 to 2 pass, while -1 and 3 fall back to 0. An empty list refuses every
    // number, and the check further down then places no bike.
    if (bike < 0 || static_cast<size_t>(bike) >= bike_names.size()) {
        log().warning("DataLoader: stored bike " + std::to_string(bike) + " is not in this scene; racing bike 0");
        bike = 0;
    }
    // Cleared first, because placing the bike may return early and a vehicle set before must not
    // remain.
    race.player_vehicle.clear();
    race.player_placement = nullptr;
    if (!bike_names.empty()) place_bike(race, static_cast<size_t>(bike));

    // Asked first because a plain read would give the default "NoName" and overwrite the name
    // already in the settings.
    if (progress::keys::PlayerName.is_stored(store)) {
        std::string name = progress::keys::PlayerName.read(store);
        if (!name.empty()) {
            log().info("Loading Player Name : " + name);
            race.race_settings.player_name = name;
        }
    }

    auto level = race::level_settings(progress::keys::CurrentLevel.read(store));
    // A level outside the tables keeps the race settings it has; bike and name are already in
    // place.
    if (!level) return;
    race.race_settings.laps = race::kLevelLaps;
    race.race_settings.total_racers = level->racers;
    race.race_settings.ai_difficulty = std::string(racekit::difficulty_name(race::kLevelDifficulty));
    race.race_settings.race_type = std::string(racekit::race_type_name(racekit::RaceType::Circuit));
    // Three losses in a row at the level in progress give 0.075; any other level gives 0.
    race.race_settings.form_drop = race::form_drop(store, progress::keys::CurrentLevel.read(store));
    // The reward goes into the first entry, so there must be one; further entries are left alone.
    if (race.race_rewards.empty()) race.race_rewards.emplace_back();
    race.race_rewards.front().currency = level->reward;
}

THROTTLE_COMPONENT(DataLoader)

}  // namespace race
