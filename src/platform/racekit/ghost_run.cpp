/*
 * Plays a loaded ghost against the player's lap clock while recording the player's own laps. start
 * comes first, as it sets the track, length and ghost the other calls use. Each line crossing
 * closes the lap in progress, if any, and opens the next; keep then offers the fastest to the
 * store.
 */
#include "platform/racekit/ghost_run.h"

#include <cmath>

#include "platform/racekit/ghost_records.h"
#include "platform/racekit/race_track.h"

namespace racekit {

void GhostRun::start(const store::PreferenceStore& store, const RaceTrack& track) {
    track_ = track.track_name;
    length_ = track.length();
    // A ghost ridden on a track of another shape would ride off it.
    has_ghost_ = load_ghost(store, track_, ghost_) && std::fabs(ghost_.track_length - length_) < 1;
    // Reserved after the load, which may leave the vector a smaller buffer.
    ghost_.samples.reserve(kGhostMaxSamples);
    recorder_.clear_best();
}

void GhostRun::cross_line(float lap_seconds, float lateral) {
    if (lap_seconds > 0) recorder_.end_lap(lap_seconds, length_, lateral);
    recorder_.start_lap(lateral);
}

bool GhostRun::keep(store::PreferenceStore& store, bool rides_on) {
    const GhostTrace& best = recorder_.best();
    // keep_ghost comes last because it writes to the store; the checks before it only look at
    // memory.
    if (best.empty() || (has_ghost_ && ghost_.lap <= best.lap) || !keep_ghost(store, track_, best)) return false;
    if (rides_on) {
        // Within the room reserved at the start: no allocation.
        ghost_.samples.assign(best.samples.begin(), best.samples.end());
        ghost_.lap = best.lap;
        ghost_.track_length = best.track_length;
        has_ghost_ = true;
    }
    return true;
}

void GhostRun::fill(const RaceTrack& track, bool timed, float seconds, float distance, GhostView& out) const {
    out = {};
    if (!has_ghost_ || !timed || !track.valid()) return;
    GhostSample s = ghost_.at(seconds);
    TrackPose pose = track.pose(s.distance, s.lateral);
    out.shown = true;
    out.x = pose.position.x;
    out.z = pose.position.z;
    out.heading = pose.heading();
    out.lateral = s.lateral;
    out.distance = track.wrap(s.distance);
    out.lap = ghost_.lap;
    // Positive when the player is behind: at a spot reached after 30.0 s that the ghost passed at
    // 29.5 s, the gap is 0.5.
    out.gap = seconds - ghost_.time_at(distance);
}

}  // namespace racekit
