/*
 * Answers level lookups from two fixed tables: bands of levels for racers and first-place reward,
 * and one entry per level for the opponents' speeds. A level outside 0 to 29 gives nullopt, and
 * the callers then leave the existing values in place. draw_opponent_speed turns a range into one
 * speed.
 */
#include "race/level_settings.h"

#include <array>

#include "platform/engine/random.h"

namespace race {

namespace {

struct LevelBand {
    int32_t first, last;
    LevelSettings settings;
};

// Both ends belong to a band, and the bands must leave no gap, since a level in a gap would get no
// settings. Level 5 falls in {4, 7} and gets 5 racers and a reward of 500.
constexpr std::array<LevelBand, 8> kLevels{{
    {0, 0, {2, 500}},
    {1, 1, {3, 500}},
    {2, 3, {4, 500}},
    {4, 7, {5, 500}},
    {8, 17, {6, 600}},
    {18, 20, {6, 700}},
    {21, 27, {5, 700}},
    {28, 29, {6, 700}},
}};

// Indexed by level; level 19 has none, so its riders keep their bikes' own speed.
constexpr std::array<std::optional<OpponentSpeedRange>, 30> kOpponentSpeeds{{
    OpponentSpeedRange{true, 60, 80}, OpponentSpeedRange{true, 60, 80},
    OpponentSpeedRange{false, 100, 120}, OpponentSpeedRange{false, 110, 140}, OpponentSpeedRange{false, 120, 140},
    OpponentSpeedRange{false, 120, 150}, OpponentSpeedRange{false, 140, 180}, OpponentSpeedRange{false, 140, 180},
    OpponentSpeedRange{false, 150, 200}, OpponentSpeedRange{false, 180, 210},
    OpponentSpeedRange{false, 110, 130}, OpponentSpeedRange{false, 120, 140}, OpponentSpeedRange{false, 130, 150},
    OpponentSpeedRange{false, 140, 160}, OpponentSpeedRange{false, 150, 170}, OpponentSpeedRange{false, 160, 180},
    OpponentSpeedRange{false, 170, 190}, OpponentSpeedRange{false, 180, 200}, OpponentSpeedRange{false, 190, 210},
    std::nullopt,
    OpponentSpeedRange{false, 150, 180}, OpponentSpeedRange{false, 150, 180}, OpponentSpeedRange{false, 160, 200},
    OpponentSpeedRange{false, 170, 200}, OpponentSpeedRange{false, 180, 220}, OpponentSpeedRange{false, 200, 230},
    OpponentSpeedRange{false, 210, 240}, OpponentSpeedRange{false, 220, 250}, OpponentSpeedRange{false, 230, 260},
    OpponentSpeedRange{false, 250, 300},
}};

}  // namespace

std::optional<LevelSettings> level_settings(int32_t level) {
    for (const LevelBand& b : kLevels)
        if (level >= b.first && level <= b.last) return b.settings;
    return std::nullopt;
}

std::optional<OpponentSpeedRange> opponent_speed_range(int32_t level) {
    // The negative test must come before the cast, which would turn -1 into a huge index.
    if (level < 0 || level >= static_cast<int32_t>(kOpponentSpeeds.size())) return std::nullopt;
    return kOpponentSpeeds[static_cast<size_t>(level)];
}

float draw_opponent_speed(engine::Random& random, const OpponentSpeedRange& range) {
    // The argument type picks the kind of draw: floats give a real speed, integers a whole one
    // below the bound, so {false, 110, 130} yields 110 to 129.
    if (range.real) return random.range(static_cast<float>(range.min), static_cast<float>(range.bound));
    return static_cast<float>(random.range(range.min, range.bound));
}

}  // namespace race
