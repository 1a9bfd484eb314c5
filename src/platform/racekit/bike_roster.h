#pragma once
// The bikes of the game, one row each in scenes/resources/Bikes/Roster.json:
// what the garage sells, what the player's bike rides with, and the classes
// the computer riders' bikes are matched to. A bike's row number is its bike
// number everywhere, stored keys included.

#include <cstdint>
#include <string>
#include <vector>

namespace engine {
class SceneCatalog;
}

namespace racekit {

struct RosterBike {
    std::string name;
    int32_t price = 0;
    bool owned = false;  // from the first start
    int32_t speed = 0, braking = 0, handling = 0, torque = 0;
    int32_t max_speed = 0, max_braking = 0, max_handling = 0, max_torque = 0;
    int32_t speed_step = 0, braking_step = 0, handling_step = 0, torque_step = 0;  // what a garage upgrade adds
};

inline constexpr const char* kBikeRoster = "Bikes/Roster";

// The roster of the world's scenes folder; throws SceneError naming the file,
// the row and the column of a fault.
std::vector<RosterBike> read_bike_roster(const engine::SceneCatalog& catalog);

}  // namespace racekit
