#pragma once
// The race as the terminal shows it, over the whole terminal below the race's
// own top rows: the track from above with every rider on it, the standings
// with gaps, the player's speed, throttle and brake, and a large countdown.

#include "platform/racing/race_view.h"

namespace terminal {

// `top` is the first terminal row the race may use.
void draw_race_view(const racing::RaceView& race, float throttle, int top);

}  // namespace terminal
