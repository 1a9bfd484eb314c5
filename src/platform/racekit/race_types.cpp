/*
 * Turns the racing enums into their words and back, folds the pause into the race state, and binds
 * the settings and reward records to their field names. RaceSettings holds difficulty and race
 * type as text, so the parse functions lead from there to the enums; they match the exact
 * lower-case words.
 */
#include "platform/racekit/race_types.h"

#include "platform/engine/hot.h"

namespace racekit {

std::string_view state_name(RaceState s) {
    switch (s) {
        case RaceState::StartingGrid: return "starting-grid";
        case RaceState::Racing: return "racing";
        case RaceState::Paused: return "paused";
        case RaceState::Complete: return "complete";
    }
    return "unknown";
}

std::string_view countdown_word(CountdownPhase phase, int32_t number) {
    static constexpr std::string_view kNumbers[] = {"1", "2", "3"};
    if (phase == CountdownPhase::Go) return "GO";
    // The range test keeps the index inside the table: 3 reads entry 2, while 0 or 4 gives an
    // empty word.
    if (phase == CountdownPhase::Number && number >= 1 && number <= 3) return kNumbers[number - 1];
    return {};
}

THROTTLE_HOT RaceState race_state(RacePhase phase, bool paused) {
    switch (phase) {
        case RacePhase::Grid: return RaceState::StartingGrid;
        case RacePhase::Complete: return RaceState::Complete;
        // Countdown and Finishing read as Racing here, so callers needing those moments must ask
        // for the phase.
        default: return paused ? RaceState::Paused : RaceState::Racing;
    }
}

std::string_view difficulty_name(AiDifficulty d) {
    switch (d) {
        case AiDifficulty::Easy: return "easy";
        case AiDifficulty::Medium: return "medium";
        case AiDifficulty::Hard: return "hard";
    }
    return "hard";
}

bool parse_difficulty(std::string_view name, AiDifficulty& out) {
    // Compares with difficulty_name, so both directions share one set of words. An unknown name
    // leaves `out` untouched.
    for (AiDifficulty d : {AiDifficulty::Easy, AiDifficulty::Medium, AiDifficulty::Hard})
        if (difficulty_name(d) == name) {
            out = d;
            return true;
        }
    return false;
}

std::string_view race_type_name(RaceType t) { return t == RaceType::Sprint ? "sprint" : "circuit"; }

bool parse_race_type(std::string_view name, RaceType& out) {
    if (name == "circuit") out = RaceType::Circuit;
    else if (name == "sprint") out = RaceType::Sprint;
    else return false;
    return true;
}

void RaceSettings::describe(engine::RecordBuilder<RaceSettings>& b) {
    b.field("laps", &RaceSettings::laps);
    b.field("totalRacers", &RaceSettings::total_racers);
    b.field("aiDifficulty", &RaceSettings::ai_difficulty);
    b.field("raceType", &RaceSettings::race_type);
    b.field("playerName", &RaceSettings::player_name);
    b.field("formDrop", &RaceSettings::form_drop);
}

void RaceReward::describe(engine::RecordBuilder<RaceReward>& b) {
    b.field("currency", &RaceReward::currency);
    b.field("vehicle", &RaceReward::vehicle);
    b.field("track", &RaceReward::track);
}

}  // namespace racekit
