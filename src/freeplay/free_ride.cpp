#include "freeplay/free_ride.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "platform/bikekit/bike_controller.h"
#include "platform/engine/world_api.h"
#include "platform/racekit/lap_records.h"
#include "platform/racekit/race_track.h"
#include "progress/keys.h"
#include "race/time_counter.h"

namespace freeplay {

namespace {
constexpr float kOnTheLine = 1;      // metres: a ride starting this close to the line times its first lap
constexpr float kLineStep = 0.25f;   // of the track's width, a press of left or right
constexpr float kRollToStop = 0.6f;  // the brake once the time is up
constexpr size_t kLapsKept = 1024;   // laps a session keeps times of, room made at the start
}  // namespace

void FreeRide::describe(engine::ClassBuilder<FreeRide>& b) {
    b.field("track", &FreeRide::track);
    b.field("timer", &FreeRide::timer);
    b.field("lapText", &FreeRide::lap_text);
    b.field("bestText", &FreeRide::best_text);
    b.field("speedText", &FreeRide::speed_text);
    b.field("rideOver", &FreeRide::ride_over);
    b.field("rideOverText", &FreeRide::ride_over_text);
    b.field("laps", &FreeRide::laps);
    b.field("bestLap", &FreeRide::best_lap);
    b.field("lastLap", &FreeRide::last_lap);
    b.op("Throttle", &FreeRide::throttle);
    b.op("Brake", &FreeRide::brake);
    b.op("Left", &FreeRide::left);
    b.op("Right", &FreeRide::right);
}

// An outright ask made once the scene is there counts, even one made before
// its first frame (the console's `input throttle 1` straight after a load).
void FreeRide::on_create() { ride_asks_ = world().input().ride_asks(); }

void FreeRide::on_start() {
    if (ride_over) ride_over->set_active(false);
    if (speed_text) speed_text->text.reserve(16);
    show_lap();
    show_speed();
    // The bike the set-up made ready: the active one of the scene's bikes.
    engine::GameObject* bike = world().find_with_tag("Player");
    auto* controller = bike ? bike->get_component<bikekit::PlayerBikeController>() : nullptr;
    if (!controller || !track || !track->valid()) {
        log().warning("FreeRide: no bike and track to ride");
        return;
    }
    bike_ = bike;
    const bikekit::BikeSettings& s = controller->settings;
    stats_ = {s.forward_speed_limit, s.braking, s.handling, s.torque};
    float distance = 0, lateral = 0;
    track->project(bike->position(), distance, lateral);
    float inside = std::max(track->half_width() - racekit::kEdgeMargin, 0.0f);
    ride_.distance = distance;
    ride_.lateral = line_ = std::clamp(lateral, -inside, inside);
    on_the_line_ = distance < kOnTheLine;
    stored_best_ = read_stored_best();
    lap_times_.reserve(kLapsKept);
    inputs_ = riding_inputs();
    ghost_.start(world().store(), *track);
}

void FreeRide::throttle() {
    if (over_) return;
    by_buttons_ = true;
    controls_.throttle = 1;
    controls_.brake = 0;
}

void FreeRide::brake() {
    by_buttons_ = true;
    controls_.throttle = 0;
    controls_.brake = 1;
}

void FreeRide::left() {
    if (!track) return;
    by_buttons_ = true;
    float inside = std::max(track->half_width() - racekit::kEdgeMargin, 0.0f);
    line_ = std::min(line_ + kLineStep * track->width, inside);
}

void FreeRide::right() {
    if (!track) return;
    by_buttons_ = true;
    float inside = std::max(track->half_width() - racekit::kEdgeMargin, 0.0f);
    line_ = std::max(line_ - kLineStep * track->width, -inside);
}

void FreeRide::on_update() {
    float dt = world().delta_time();
    if (!bike_ || !track || !track->valid() || !(dt > 0)) return;
    if (!over_ && timer && timer->time_left <= 0) finish();
    ride(dt);
}

racekit::RiderControls FreeRide::riding_inputs() const {
    const engine::Input& in = world().input();
    return {in.throttle(), in.brake(), in.steer()};
}

// The riding inputs ride as in a race from when the player moves them or the
// console sets one (a throttle merely resting open is nobody asking) until a
// riding button is pressed; the buttons' throttle and brake stay set until the
// next press, and their line is kept to.
racekit::RiderControls FreeRide::riding_controls(float dt) {
    const racekit::RiderControls in = riding_inputs();
    const uint32_t asks = world().input().ride_asks();
    if (in.throttle != inputs_.throttle || in.brake != inputs_.brake || in.steer != inputs_.steer || asks != ride_asks_)
        by_buttons_ = false;
    inputs_ = in;
    ride_asks_ = asks;
    const float to_line = (line_ - ride_.lateral) / (racekit::kLineSpeed * dt);
    if (over_) return {0, kRollToStop, to_line};
    if (by_buttons_) return {controls_.throttle, controls_.brake, to_line};
    return {in.throttle, in.brake, in.steer != 0 ? in.steer : to_line};
}

void FreeRide::ride(float dt) {
    racekit::RiderControls c = riding_controls(dt);
    c.steer = std::clamp(c.steer, -1.0f, 1.0f);
    const bool steered = !over_ && !by_buttons_ && inputs_.steer != 0;
    const float before = ride_.distance, sideways = ride_.lateral;
    const int32_t falls = ride_.falls;
    const bool wide = ride_.sliding;
    racekit::ride(ride_, stats_, c, *track, dt);
    if (ride_.falls != falls) tell(engine::EventKind::Fell);
    else if (ride_.sliding && !wide) tell(engine::EventKind::RanWide);
    if (steered) line_ = ride_.lateral;  // the line the keys left the bike on
    clock_ += dt;
    // A ride from the start line times its first lap from the moment it sets off.
    if (on_the_line_ && ride_.distance > before) {
        on_the_line_ = false;
        lap_start_ = clock_ - dt;
        ghost_.cross_line(-1, sideways);
    }
    if (ride_.distance != before || ride_.lateral != sideways) {
        pose_ = track->pose(ride_.distance, ride_.lateral);
        posed_ = true;
        bike_->set_position(pose_.position);
        bike_->set_rotation(pose_.rotation());
    }
    count_laps(before);
    if (lap_start_ >= 0 && !over_) ghost_.ride(clock_ - lap_start_, track->wrap(ride_.distance), ride_.lateral);
    show_speed();
}

// A lap is timed from one crossing of the start line to the next.
// The ride's moments are told as a race's are, about the player's own bike.
engine::GameEvent& FreeRide::tell(engine::EventKind kind) {
    engine::GameEvent& e = world().events().add(kind);
    e.who.assign(view_name());
    e.player = true;
    return e;
}

void FreeRide::count_laps(float before) {
    const float length = track->length(), after = ride_.distance;
    if (!(after > before)) return;
    for (float line = (std::floor(before / length) + 1) * length; line <= after; line += length) {
        float at = clock_ - world().delta_time() * (after - line) / (after - before);
        if (lap_start_ >= 0) {
            float lap = at - lap_start_;
            ++laps;
            last_lap = lap;
            if (best_lap <= 0 || lap < best_lap) best_lap = lap;
            engine::GameEvent& e = tell(engine::EventKind::Lap);
            e.lap = laps;
            e.time = lap;
            if (lap_times_.size() < kLapsKept) lap_times_.push_back(lap);
            float stored = read_stored_best();
            if (!(stored > 0) || lap < stored) {
                write_stored_best(lap);
                stored_best_ = lap;
                if (best_text) best_text->text = race::clock_text(lap);
            }
            show_lap();
        }
        ghost_.cross_line(lap_start_ >= 0 ? at - lap_start_ : -1, ride_.lateral);
        if (lap_start_ >= 0) ghost_.keep(world().store(), true);
        lap_start_ = at;
    }
}

// A stored best that is no lap time (a damaged store) counts as none.
float FreeRide::read_stored_best() const {
    const store::PreferenceStore& s = world().store();
    float best = trial_scene_.empty() ? progress::keys::BestTime.read(s) : progress::keys::TimeTrialBest.read(s, trial_scene_);
    return std::isfinite(best) && best > 0 ? best : 0;
}

void FreeRide::write_stored_best(float lap) {
    store::PreferenceStore& s = world().store();
    if (trial_scene_.empty()) progress::keys::BestTime.write(s, lap);
    else progress::keys::TimeTrialBest.write(s, trial_scene_, lap);
}

void FreeRide::finish() {
    over_ = true;
    controls_ = {};
    if (ride_over) ride_over->set_active(true);
    if (ride_over_text) {
        std::string best = best_lap > 0 ? racekit::time_text(best_lap) : "none";
        ride_over_text->text = "Laps: " + std::to_string(laps) + "   Best lap: " + best;
    }
}

void FreeRide::show_lap() {
    if (lap_text) lap_text->text = std::to_string(laps + 1);
}

void FreeRide::show_speed() {
    int32_t kmh = static_cast<int32_t>(std::lround(ride_.speed * racekit::kKmh));
    if (!speed_text || kmh == shown_speed_) return;
    shown_speed_ = kmh;
    char buf[16];
    int n = std::snprintf(buf, sizeof buf, "%d km/h", static_cast<int>(kmh));
    speed_text->text.assign(buf, static_cast<size_t>(std::max(n, 0)));
}

void FreeRide::fill_view(racekit::RaceView& out) {
    const bool paused = !over_ && world().time_scale() <= 0;
    out = {};
    out.phase = over_ ? racekit::RacePhase::Complete : racekit::RacePhase::Racing;
    out.paused = paused;
    out.state = racekit::race_state(out.phase, paused);
    out.race_time = clock_;
    out.time_left = timer ? std::max(timer->time_left, 0.0f) : 0;
    out.no_limit = !timer;
    out.lap_time = lap_seconds();
    out.lap_times = std::span<const float>(lap_times_);
    if (!bike_ || !track || !track->valid()) return;
    const racekit::RaceTrack& t = *track;
    out.track_length = t.length();
    out.track = {t.track_name, t.length(), t.width, std::span<const engine::Vec3>(t.points),
                 std::span<const racekit::Corner>(t.corners()), stored_best_};

    // Where the frame's ride put the bike; before its first frame, looked up.
    const racekit::TrackPose pose = posed_ ? pose_ : t.pose(ride_.distance, ride_.lateral);
    racekit::RacerView& v = view_;
    v.name = view_name();
    v.player = true;
    v.x = pose.position.x;
    v.z = pose.position.z;
    v.heading = pose.heading();
    v.lateral = ride_.lateral;
    v.distance = ride_.distance;
    v.lap_progress = std::clamp(ride_.distance / t.length() - std::floor(ride_.distance / t.length()), 0.0f, 1.0f);
    v.lap = v.laps = laps + 1;  // no last lap
    v.speed = ride_.speed * racekit::kKmh;
    v.top_speed = stats_.top_speed;
    v.best_lap = best_lap;
    v.last_lap = last_lap;
    v.sliding = ride_.sliding;
    v.fallen = ride_.fallen();
    out.racers = std::span<const racekit::RacerView>(&view_, 1);

    const racekit::RiderControls asked = over_ ? racekit::RiderControls{} : by_buttons_ ? controls_ : inputs_;
    out.player.throttle = asked.throttle;
    out.player.brake = asked.brake;
    out.player.steer = asked.steer;
    racekit::read_corner_ahead(t, ride_.distance, stats_.handling, out.player);
    ghost_.fill(t, lap_start_ >= 0 && !over_, clock_ - lap_start_, t.wrap(ride_.distance), out.ghost);
}

THROTTLE_COMPONENT(FreeRide)

}  // namespace freeplay
