#pragma once
// A ghost riding along in a ride on a track: the stored ghost of the track,
// shown where it was as far into its lap as the player is into theirs, with
// the gap between them; and the player's laps recorded, the fastest kept as
// the new ghost when it beats the stored one. Draws no random numbers and
// touches no racer: a race with a ghost is the race without one.

#include <string>

#include "platform/racekit/ghost_trace.h"
#include "platform/racekit/race_view.h"
#include "platform/store/preference_store.h"

namespace racekit {

class RaceTrack;

class GhostRun {
public:
    // The ride begins on `track`: its stored ghost, if any, rides along.
    void start(const store::PreferenceStore& store, const RaceTrack& track);
    // The player crosses the line, ending the lap begun at the last crossing
    // after `lap_seconds` (< 0: none was begun), and begins another.
    void cross_line(float lap_seconds, float lateral);
    // The player is `distance` round the lap, `seconds` into it.
    void ride(float seconds, float distance, float lateral) { recorder_.ride(seconds, distance, lateral); }
    // Stores the ride's fastest lap as the track's ghost when it beats the stored
    // one; true when it did. `rides_on`: the new ghost rides the laps still to come.
    bool keep(store::PreferenceStore& store, bool rides_on);
    // The ghost's place and the gap for a player `seconds` into a lap and
    // `distance` round it; `timed`: the player rides a timed lap.
    void fill(const RaceTrack& track, bool timed, float seconds, float distance, GhostView& out) const;

    bool has_ghost() const { return has_ghost_; }
    const GhostTrace& ghost() const { return ghost_; }
    const std::string& track() const { return track_; }

private:
    std::string track_;
    float length_ = 0;
    GhostTrace ghost_;
    bool has_ghost_ = false;
    GhostRecorder recorder_;
};

}  // namespace racekit
