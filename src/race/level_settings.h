#pragma once
// The career's level tables: the race settings of each level (laps, racers,
// reward) and the opponents' top speeds. Levels 0 to 29 have entries; any
// other level races on what the scene carries.

#include <cstdint>
#include <optional>

#include "platform/racekit/race_types.h"

namespace engine { class Random; }

namespace race {

inline constexpr int32_t kLevelLaps = 1;
// Every level's riders ride the framework's hardest.
inline constexpr racekit::AiDifficulty kLevelDifficulty = racekit::AiDifficulty::Hard;

struct LevelSettings {
    int32_t racers;  // the player included
    int32_t reward;  // first-place coins
};
std::optional<LevelSettings> level_settings(int32_t level);

// Levels 0 and 1 draw a real speed from min to bound, both included; the other
// levels a whole speed from min up to, not including, bound.
struct OpponentSpeedRange {
    bool real;
    int32_t min;
    int32_t bound;
};
std::optional<OpponentSpeedRange> opponent_speed_range(int32_t level);
float draw_opponent_speed(engine::Random& random, const OpponentSpeedRange& range);

}  // namespace race
