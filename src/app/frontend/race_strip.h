#pragma once
// The race as text: a strip of the lap with every racer on it, and the
// player's line of speed, place and time. Pure.

#include <span>
#include <string>

#include "platform/racing/race_view.h"

namespace terminal {

// A `width`-wide strip: '=' is track, '|' the finish line, '@' the player and
// 1..9 the opponents in spawn order, placed by how far round the race they are.
// A racer ahead of another on the same cell wins the cell.
std::string track_strip(std::span<const racing::RacerView> racers, int width);

// How far through the whole race a racer is, 0..1.
float race_fraction(const racing::RacerView& r);

// "1:05.3"
std::string race_clock(float seconds);

// "Pos 2/4  Lap 1/1  72 km/h  1:05.3  Throttle [####    ]"
std::string player_line(const racing::RaceView& view, float throttle);

}  // namespace terminal
