#pragma once
// What a result screen says about the race just ridden: the finishing order
// with times and gaps, the player's time and best lap, the coins won and the
// balance, and what the level to race next asks of the bike. Read from the race and
// the store without allocating beyond `out`'s own room; any front end can show it.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/racekit/race_view.h"
#include "race/next_level_outlook.h"

namespace engine { class World; }

namespace frontend {

struct ResultRow {
    std::string_view name;  // valid as long as the race view it came from
    bool player = false;
    int32_t position = 0;
    bool finished = false;
    bool estimated = false;  // still riding when the player came home: time and gap from its pace
    float time = 0;  // race seconds at the line, once finished or estimated
    float gap = 0;   // seconds behind the winner, once finished or estimated
};

struct RaceResult {
    std::vector<ResultRow> order;  // by finishing position
    bool you_finished = false;
    float your_time = 0;
    float race_best_lap = 0;       // the player's best lap of this race; 0 when none
    float wide_seconds = 0;        // the player's seconds running wide this race
    float down_seconds = 0;        // and down after falls
    int32_t falls = 0;
    float best_lap = 0;            // the stored best lap of this track; 0 when none
    bool best_lap_earlier = false; // that best was ridden in an earlier race, not this one
    int32_t coins_won = 0;
    int32_t balance = 0;
    bool won = false;
    // Seconds: after a win, how far ahead of the second; after a loss, how far behind the winner.
    float margin = 0;
    bool has_margin = false;       // a rider to measure it against had a time
    bool has_next = false;         // a career level to race next exists
    int32_t next_level = 0;        // 0-based: the next after a win, this one again after a loss
    int32_t next_fastest = 0;      // the fastest top speed an opponent there can draw, km/h
    float your_top_speed = 0;      // km/h
    race::NextLevelOutlook outlook;  // the next level's fastest rider against the player's bike
    uint64_t outlook_for = 0;      // the scene load it was worked out in (its laps are ridden once a race)
};

// Fills `out` once the race is complete; false before then.
bool read_race_result(engine::World& world, const racekit::RaceView& race, RaceResult& out);

// What a row without a time says in every front end: "no finish" for the
// player, "still riding" for a rider out on the track.
inline std::string_view without_a_time(const ResultRow& row) { return row.player ? "no finish" : "still riding"; }
// A row's time as every front end says it: the winner's time ("1:25.1"),
// everyone else's gap to the winner ("+1.7 s"), " est." after one worked out
// from a rider's pace, and why when there is none.
std::string row_time(const ResultRow& row);
// This race's best lap and the track's, named as the race names them, and
// whether this race set the track's: "Best lap 1:53.8   Track best 1:53.8
// (this race)", "Best lap 1:54.1   Track best 1:52.0 (earlier race)".
std::string best_lap_text(const RaceResult& result);

// The balance, and that nothing was won when nothing was: coins won are said
// once, by the race's own reward line ("You won : 500 Coins").
std::string balance_text(const RaceResult& result);
// What the level to race next asks of the bike, as every front end says it
// ("Level 3: rivals up to 182 km/h; your bike tops out at 175 km/h"); empty
// when there is no next level.
std::string next_level_line(const RaceResult& result);
// What cost a lost race, from the player's own ride, and the way to win it:
// "You ran wide for 14.2 s and were down 4.0 s after 2 falls: brake to the
// speed called before each corner and you would win it."; the win is promised
// only when a careful ride of the bike would win the level most times. Empty
// after a win or a clean ride.
std::string race_cost_text(const RaceResult& result);
// How the race went: "A clear win, by 27.0 s.", "You were 3.2 s behind the
// winner."; empty without a rider to measure against.
std::string margin_text(const RaceResult& result);
// What that says of the next level: how often the player would win it ridden
// the same way, and a cleaner ride, a faster bike or an upgrade only when
// that is under a half; empty when there is no next level or nothing to go by.
std::string outlook_text(const RaceResult& result);
// What cost a lost race and the chances: what a front end says after the margin.
std::string what_next_text(const RaceResult& result);
// All of it, as a front end with one place for it says it; empty when there is no next level.
std::string next_level_advice(const RaceResult& result);
// The numbers say the player is likely to lose the next level as they ride now.
inline bool likely_to_lose(const RaceResult& result) {
    return result.has_next && result.outlook.known && result.outlook.win_chance < 0.5f;
}

}  // namespace frontend
