#pragma once
// What the level to race next holds for the player: how often they would win
// it, ridden as they just rode, against the fields it can draw. The player's
// lap there is a careful lap of their bike in simulation, scaled by how their
// race just run compared with a careful lap of the same bike on its track;
// each rider's lap is worked out from its top speed and its form of the day
// as the race draws them, ridden at its paces. Riding round each other is
// left out. A few milliseconds of simulation (platform/racekit/lap_simulator.h),
// worth working out once a result.

#include <cstdint>

#include "platform/racekit/bike_physics.h"

namespace engine { class WorldApi; }
namespace racekit { class RaceTrack; }

namespace race {

struct NextLevelOutlook {
    bool known = false;         // a track, a field and laps to go by
    float yours = 0;            // seconds for a lap there, ridden as the race just run
    float win_chance = 0;       // 0..1: the share of the fields it draws the player beats so
    float careful_chance = 0;   // the same, ridden as a careful lap of the same bike
};

// `ridden`: the player's seconds over the race just run on `here` (one lap
// from the grid); 0 when they did not finish, and the careful lap stands in.
NextLevelOutlook next_level_outlook(engine::WorldApi& world, const racekit::RaceTrack& here, float ridden,
                                    const racekit::BikeStats& bike, int32_t next_level);

}  // namespace race
