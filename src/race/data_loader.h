#pragma once
// The race data loader: when the race manager is created it picks the player's
// bike from the garage choice (the one bike template, with the bike's roster
// ratings), the player's racer name, and the level's race settings.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/racekit/race_hooks.h"

namespace race {

class DataLoader : public racekit::RacePreferencesLoader {
    THROTTLE_CLASS(DataLoader)
public:
    static void describe(engine::ClassBuilder<DataLoader>& b);

    std::string resource_folder = "PlayerVehicles/";
    std::vector<std::string> bike_names;  // by garage bike number

    void load_scene_race_preferences();
    void load_race_preferences(racekit::RaceManager& race) override;

    // The stored "CurrentBike" when the scene's loader has that bike, else 0.
    static int32_t current_bike(engine::WorldApi& world);

private:
    void place_bike(racekit::RaceManager& race, size_t bike);
};

}  // namespace race
