#pragma once
// The race as the terminal shows it, over the whole terminal below the race's
// own top rows: the track from above with every rider on it, the standings
// with gaps, the player's speed, throttle and brake, and a large countdown.

#include "app/frontend/race_result.h"
#include "platform/racekit/race_view.h"

namespace terminal {

// Of the game's 80-column grid, the map takes the columns left of the panel
// beside it, where the standings and a scene's riding buttons stand.
inline constexpr int kRacePanelColumns = 30;
inline constexpr int kMapColumns = 80 - kRacePanelColumns - 1;

// `top` is the first terminal row the race may use. Without `with_panel` the
// map and its riders only: a panel drawn over the race (its pause) has nothing
// of the standings, the gauges or the countdown showing in pieces beside it.
void draw_race_view(const racekit::RaceView& race, float throttle, int top, bool with_panel = true);

// What the race came to, in the rows from `top` down to the help line: the
// finishing order with times and gaps (on one line when rows are short), your
// time and best lap, the coins and balance, and what the next level asks.
void draw_race_result(const frontend::RaceResult& result, int top);

}  // namespace terminal
