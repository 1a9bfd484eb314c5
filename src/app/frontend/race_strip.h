#pragma once
// The race's numbers as the terminal says them: how far round the race a
// racer is, and the race clock. Pure.

#include <string>

#include "platform/racing/race_view.h"

namespace terminal {

// How far through the whole race a racer is, 0..1.
float race_fraction(const racing::RacerView& r);

// "1:05.3"
std::string race_clock(float seconds);

}  // namespace terminal
