#pragma once
// The racing framework's vocabulary: race states, settings and the reward table.

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/engine/bindings.h"

namespace racekit {

// Where a race is. Pausing is apart from the phase: a race pauses during the
// countdown or the racing, and resumes in the phase it left.
enum class RacePhase {
    Grid,       // bikes on the grid, controls off, through the intro; pausing does nothing
    Countdown,  // from the start of the countdown to GO; the bikes wait
    Racing,     // from GO: the clock runs and the bikes ride
    Finishing,  // the player is over the line: the finish shot; the others ride on
    Complete,   // the race-complete panels show
};

// The race state as the game asks for it: the phase with the pause folded in.
enum class RaceState { StartingGrid, Racing, Paused, Complete };
std::string_view state_name(RaceState s);  // "starting-grid", "racing", "paused", "complete"
RaceState race_state(RacePhase phase, bool paused);

// What the start countdown shows: nothing, a number (3, 2, 1), or GO for a second.
enum class CountdownPhase : uint8_t { None, Number, Go };
// "3", "2", "1", "GO" or "".
std::string_view countdown_word(CountdownPhase phase, int32_t number);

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
    int32_t total_racers = 2;         // the player included
    std::string ai_difficulty = "hard";
    std::string race_type = "circuit";
    std::string player_name = "Player";  // the framework's default racer name
    float form_drop = 0;  // the computer riders' form of the day drawn this much lower, a share of their pace
};

// One paid finishing position: entry 0 for first place, 1 for second, ...
struct RaceReward {
    THROTTLE_RECORD(RaceReward)
    static void describe(engine::RecordBuilder<RaceReward>& b);
    int32_t currency = 0;
    std::string vehicle;  // a vehicle to unlock, or empty
    std::string track;    // a track to unlock, or empty
};

}  // namespace racekit
