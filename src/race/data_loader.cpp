/*
 * Prepares a race from the stored choices: bike first, then racer name, then level settings, all
 * written into the race manager. LoadRacePreferences does the same work after finding the scene's
 * manager itself. A bike number outside BikeNames becomes 0 both here and in current_bike, so the
 * scripts that tune the bike read the values of the bike that was placed.
 */
#include "race/data_loader.h"

#include <filesystem>
#include <string>

#include "platform/engine/scene_catalog.h"
#include "platform/engine/world_api.h"
#include "platform/racing/race_manager.h"
#include "progress/keys.h"
#include "race/level_settings.h"

void DataLoader::describe(engine::ClassBuilder<DataLoader>& b) {
    b.base<racing::RacePreferencesLoader>();
    b.field("ResourceFolder", &DataLoader::ResourceFolder);
    b.field("BikeNames", &DataLoader::BikeNames);
    b.op("LoadRacePreferences", &DataLoader::LoadRacePreferences);
}

int32_t DataLoader::current_bike(engine::WorldApi& world) {
    int32_t bike = progress::keys::CurrentBike.read(world.store());
    DataLoader* loader = world.find_component<DataLoader>();
    // Without a loader there is no list to check against, and the stored number is returned as it
    // is. With 3 names, 2 is kept, while 3 and -1 give 0.
    if (!loader || (bike >= 0 && static_cast<size_t>(bike) < loader->BikeNames.size())) return bike;
    return 0;
}

void DataLoader::LoadRacePreferences() {
    racing::RaceManager* race = racing::RaceManager::of(world());
    if (!race) throw engine::ScriptError("no race manager in the scene");
    load_race_preferences(*race);
}

void DataLoader::load_race_preferences(racing::RaceManager& race) {
    auto& store = world().store();
    log().info("Instanciating Player Bike ......;;;;;;;;;;;;;;;;;;;;;;;;");
    int32_t bike = progress::keys::CurrentBike.read(store);
    log().info("Loading Player Vehicle : " + std::to_string(bike));
    if (bike < 0 || static_cast<size_t>(bike) >= BikeNames.size()) {
        log().warning("DataLoader: stored bike " + std::to_string(bike) + " is not in this scene; racing bike 0");
        bike = 0;
    }
    // Cleared first, so an empty list or a missing template leaves no vehicle set, not an earlier
    // one.
    race.playerVehicle.clear();
    if (!BikeNames.empty()) {
        std::string resource = ResourceFolder + BikeNames[static_cast<size_t>(bike)];
        std::string path = world().catalog().resource_path(resource);
        // The manager is given the resource name; the path serves only to check that the template
        // file exists.
        if (!path.empty() && std::filesystem::is_regular_file(path)) race.playerVehicle = resource;
        else log().warning("DataLoader: no player bike template \"" + resource + "\"");
    }

    if (progress::keys::PlayerName.is_stored(store)) {
        std::string name = progress::keys::PlayerName.read(store);
        if (!name.empty()) {
            log().info("Loading Player Name : " + name);
            race.raceSettings.playerName = name;
        }
    }

    auto level = race::level_settings(progress::keys::CurrentLevel.read(store));
    // For a level outside the table the manager keeps its own race settings and rewards; bike and
    // name are already set by now.
    if (!level) return;
    race.raceSettings.laps = race::kLevelLaps;
    race.raceSettings.totalRacers = level->racers;
    race.raceSettings.aiDifficulty = std::string(racing::difficulty_name(racing::AiDifficulty::Hard));
    race.raceSettings.raceType = std::string(racing::race_type_name(racing::RaceType::Circuit));
    // front() needs an entry, so an empty list gets one. Rewards for lower places stay as they
    // are.
    if (race.raceRewards.empty()) race.raceRewards.emplace_back();
    race.raceRewards.front().currency = level->reward;
}

THROTTLE_COMPONENT(DataLoader)
