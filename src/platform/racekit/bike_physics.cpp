#include "platform/racekit/bike_physics.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/hot.h"
#include "platform/racekit/race_track.h"

namespace racekit {

namespace {

constexpr float kPullFade = 0.4f;      // near top speed the pull drops to 60 %
constexpr float kCoast = 1.5f;         // m/s2 lost with the throttle closed
constexpr float kSlideScrub = 7.0f;    // m/s2 lost while running wide
constexpr float kRunOff = 6.0f;        // more, once out at the edge
constexpr float kDrift = 3.0f;         // metres a second towards the outside while running wide
constexpr float kGathered = 0.9f;      // the slide is over below this share of the holdable speed
constexpr float kFullSteerSpeed = 5;   // metres a second from which the line moves at full rate
constexpr float kWalkedSideways = 0.25f;  // the share of that rate at a standstill

}  // namespace

namespace {

void fall(BikeState& s) {
    s.speed = 0;
    s.down = kRemountSeconds;
    s.sliding = false;
    s.launch = 0;
    ++s.falls;
}

void run_wide(BikeState& s, const Corner& corner, float edge, float dt) {
    s.lateral -= static_cast<float>(corner.turn) * kDrift * dt;
    float scrub = kSlideScrub;
    if (std::fabs(s.lateral) >= edge) {
        s.lateral = std::clamp(s.lateral, -edge, edge);
        scrub += kRunOff;
    }
    s.speed = std::max(0.0f, s.speed - scrub * dt);
}

void drive(BikeState& s, const BikeStats& bike, const RiderControls& c, float top, float dt) {
    float brake = std::clamp(c.brake, 0.0f, 1.0f);
    if (brake > 0.01f) {
        s.speed = std::max(0.0f, s.speed - brake * deceleration(bike.braking) * dt);
        s.launch = 0;
        return;
    }
    float target = std::clamp(c.throttle, 0.0f, 1.0f) * top;
    if (s.speed < target) {
        float share = s.speed / top;
        float pull = acceleration(bike.torque) * (1 - kPullFade * share * share);
        if (s.launch > 0) pull *= kLaunchBoost;
        s.speed = std::min(target, s.speed + pull * dt);
    } else {
        s.speed = std::max(target, s.speed - kCoast * dt);
    }
}

}  // namespace

void ride(BikeState& s, const BikeStats& bike, const RiderControls& c, const RaceTrack& track, float dt) {
    ride(s, bike, c, track, track.corner_at(s.distance), dt);
}

THROTTLE_HOT void ride(BikeState& s, const BikeStats& bike, const RiderControls& c, const RaceTrack& track, const Corner* corner,
          float dt) {
    if (!(dt > 0)) return;
    if (s.down > 0) {
        s.down = std::max(0.0f, s.down - dt);
        return;
    }
    s.launch = std::max(0.0f, s.launch - dt);
    const float top = std::max(bike.top_speed, 1.0f) / kKmh;
    const float edge = track.half_width();
    float hold = corner ? holdable_speed(line_radius(*corner, s.lateral), bike.handling) : 0;

    if (corner && s.speed > hold * kFallRatio) {
        fall(s);
        return;
    }
    if (corner && s.speed > hold) s.sliding = true;
    if (s.sliding && (!corner || s.speed <= hold * kGathered)) s.sliding = false;

    if (s.sliding) {
        run_wide(s, *corner, edge, dt);
    } else {
        drive(s, bike, c, top, dt);
        // A rider out at the edge after a slide comes back in at steering pace;
        // a bike barely rolling is walked sideways, slowly.
        float step = kLineSpeed * dt * std::clamp(s.speed / kFullSteerSpeed, kWalkedSideways, 1.0f);
        float limit = std::max(std::max(edge - kEdgeMargin, 0.0f), std::fabs(s.lateral) - step);
        s.lateral = std::clamp(s.lateral + std::clamp(c.steer, -1.0f, 1.0f) * step, -limit, limit);
    }
    s.speed = std::min(s.speed, top);
    float along = corner ? corner->radius / line_radius(*corner, s.lateral) : 1.0f;
    s.distance += s.speed * dt * along;
}

}  // namespace racekit
