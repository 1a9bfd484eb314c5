#pragma once
// The racing framework's vocabulary: race states, settings and the reward table.

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/engine/bindings.h"

namespace racing {

enum class RaceState {
    StartingGrid,  // bikes on the grid, controls off; pausing does nothing
    Racing,        // from the start of the countdown; the race clock runs from GO
    Paused,        // time stopped, master volume 0
    Complete,      // after the finish sequence; the race-complete panels show
};
std::string_view state_name(RaceState s);  // "starting-grid", "racing", "paused", "complete"

enum class AiDifficulty { Easy, Medium, Hard };
std::string_view difficulty_name(AiDifficulty d);  // "easy", "medium", "hard"
bool parse_difficulty(std::string_view name, AiDifficulty& out);

enum class RaceType { Circuit, Sprint };  // laps of a closed track, or one run to a line
std::string_view race_type_name(RaceType t);  // "circuit", "sprint"
bool parse_race_type(std::string_view name, RaceType& out);

// Scene data: what the race is. The per-level settings overwrite it at load.
struct RaceSettings {
    THROTTLE_RECORD(RaceSettings)
    static void describe(engine::RecordBuilder<RaceSettings>& b);
    int32_t laps = 1;
    int32_t totalRacers = 2;         // the player included
    std::string aiDifficulty = "hard";
    std::string raceType = "circuit";
    std::string playerName = "Player";  // the framework's default racer name
};

// One paid finishing position: entry 0 for first place, 1 for second, ...
struct RaceReward {
    THROTTLE_RECORD(RaceReward)
    static void describe(engine::RecordBuilder<RaceReward>& b);
    int32_t currency = 0;
    std::string vehicle;  // a vehicle to unlock, or empty
    std::string track;    // a track to unlock, or empty
};

}  // namespace racing
