#pragma once
// A lap ridden in simulation by a careful rider alone on the track, on the
// race's own physics: what a bike is worth on a track, in seconds. The rider
// takes the inside of each corner, brakes for the corners ahead at the last
// point its brakes allow, takes each at a share of what its line holds, and
// rides flat out everywhere else; as a careful player does.
//
// A lap of a few thousand steps costs well under a millisecond.

#include "platform/racekit/bike_physics.h"

namespace racekit {

class RaceTrack;

struct CarefulRider {
    float corner_share = 0.99f;  // of the holdable speed it takes each corner at
    float brake_room = 1;        // metres of room it leaves itself before a braking point
};

// Seconds of a flying lap (the second, after a standing start on the line);
// 0 when the track is no lap or the bike never gets round.
float flying_lap(const RaceTrack& track, const BikeStats& bike, const CarefulRider& rider = {});
// Seconds of the first lap, from a standstill on the line: a one-lap race.
float standing_lap(const RaceTrack& track, const BikeStats& bike, const CarefulRider& rider = {});

}  // namespace racekit
