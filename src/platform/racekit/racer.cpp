/*
 * Ties a racer's track state to its scene object and to whichever controller the object carries.
 * Ratings are read live from that controller until fix_stats freezes them, after which stats()
 * returns the kept copy. Placing turns distance and lateral offset into a pose, moves the object
 * there and keeps the pose for displays.
 */
#include "platform/racekit/racer.h"

#include "platform/bikekit/bike_controller.h"
#include "platform/engine/hot.h"
#include "platform/racekit/ai_motorbike_controller.h"
#include "platform/racekit/race_track.h"

namespace racekit {

void BikeState::describe(engine::RecordBuilder<BikeState>& b) {
    b.field("distance", &BikeState::distance);
    b.field("lateral", &BikeState::lateral);
    b.field("speed", &BikeState::speed);
    b.field("down", &BikeState::down);
    b.field("launch", &BikeState::launch);
    b.field("sliding", &BikeState::sliding);
    b.field("falls", &BikeState::falls);
}

void Racer::describe(engine::ClassBuilder<Racer>& b) {
    b.field("racerName", &Racer::racer_name);
    b.field("ride", &Racer::ride);
    b.field("position", &Racer::position);
    b.field("finishOrder", &Racer::finish_order);
    b.field("finishTime", &Racer::finish_time);
    b.field("bestLap", &Racer::best_lap);
}

void Racer::on_create() {
    bike_ = game_object().get_component<bikekit::PlayerBikeController>();
    ai_ = game_object().get_component<AIMotorbikeController>();
    // An object with both controllers counts as the player's, matching the order in which
    // live_stats reads them.
    computer_ = !bike_ && ai_;
}

float Racer::top_speed() const { return stats().top_speed; }

const BikeStats& Racer::live_stats() const {
    // Cleared first, so a racer with neither controller has ratings of zero. The returned
    // reference is to this shared member, so a later live read changes what an earlier caller
    // holds.
    stats_ = {0, 0, 0, 0};
    if (auto* b = bike_.get())
        stats_ = {b->settings.forward_speed_limit, b->settings.braking, b->settings.handling, b->settings.torque};
    else if (auto* a = ai_.get())
        stats_ = a->stats();
    return stats_;
}

void Racer::fix_stats() {
    // Read before the flag is set, since stats() stops asking the controller from then on.
    live_stats();
    stats_fixed_ = true;
}

void Racer::set_controls(bool on) {
    riding_ = on;
    if (auto* b = bike_.get()) b->controls_on = on;
    if (auto* a = ai_.get()) a->controls_on = on;
}

// The pose is kept once the object is placed: copied whole straight after
// the track wrote it field by field, it would wait for those writes to land.
THROTTLE_HOT void Racer::place_on(const RaceTrack& track, bool at_origin) {
    const TrackPose p = track.pose(ride.distance, ride.lateral, cursor);
    engine::GameObject& o = game_object();
    if (at_origin) {
        o.set_local_position(p.position);
        o.set_local_rotation(p.rotation());
    } else {
        o.set_position(p.position);
        o.set_rotation(p.rotation());
    }
    pose_ = p;
    placed_ = true;
}

THROTTLE_COMPONENT(Racer)

}  // namespace racekit
