#pragma once
// How a motorbike rides a track, from the four ratings a garage gives a bike:
// top speed caps the speed, torque sets the acceleration, braking the
// deceleration, and handling the grip that decides how fast each corner can be
// taken (v = sqrt(grip x g x radius)). A bike that enters a corner faster than
// it can hold runs wide, scrubbing speed until it has it gathered up again; far
// too fast, it falls and the rider remounts after a couple of seconds.
//
// A racer's line is its lateral offset from the centreline. In a corner the
// inside line is the shorter way round but the tighter curve.
//
// One step is a pure function of the state, the bike, the controls, the track
// and the step's length, so a race replays bit for bit.

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/engine/bindings.h"
#include "platform/racekit/race_track.h"

namespace racekit {


// A bike as the garage rates it.
struct BikeStats {
    float top_speed = 70;  // km/h
    float braking = 30;
    float handling = 30;
    float torque = 30;
};

// What the rider does: throttle and brake 0..1, steer -1 (right) .. 1 (left),
// the rate at which the line moves.
struct RiderControls {
    float throttle = 0;
    float brake = 0;
    float steer = 0;
};

struct BikeState {
    THROTTLE_RECORD(BikeState)
    static void describe(engine::RecordBuilder<BikeState>& b);
    float distance = 0;  // metres along the race from the start line, laps included
    float lateral = 0;   // metres from the centreline, + to the left
    float speed = 0;     // metres a second
    float down = 0;      // seconds until the rider is back on the bike after a fall
    float launch = 0;    // seconds of launch boost left after a good start
    bool sliding = false;  // running wide in a corner
    int32_t falls = 0;
    bool fallen() const { return down > 0; }
};

inline constexpr float kGravity = 9.81f;
inline constexpr float kKmh = 3.6f;            // km/h in a metre a second
inline constexpr float kRemountSeconds = 2.0f;
inline constexpr float kFallRatio = 1.3f;      // this far over the holdable speed, the bike goes down
inline constexpr float kLineSpeed = 4.0f;      // metres a second sideways at full steer
inline constexpr float kEdgeMargin = 1.0f;     // a rider keeps this far inside the edge
inline constexpr float kLaunchSeconds = 1.2f;
inline constexpr float kLaunchBoost = 1.5f;    // acceleration times this while launching

// How a ratings point turns into physics. A rookie's 30 holds 0.8 g, pulls
// 5.6 m/s2 and brakes at 5.5; a superbike's 85 holds 1.35 g, pulls 12.2 and
// brakes at 13.75.
inline constexpr float kGripBase = 0.50f, kGripPerPoint = 0.010f;
inline constexpr float kPullBase = 2.0f, kPullPerPoint = 0.12f;
inline constexpr float kBrakeBase = 1.0f, kBrakePerPoint = 0.15f;
inline constexpr float kTightest = 3.0f;  // no line is tighter than this radius

// Lateral acceleration the tyres hold, in g.
inline float grip(float handling) { return std::max(0.3f, kGripBase + kGripPerPoint * handling); }
// Metres a second squared, from standstill.
inline float acceleration(float torque) { return std::max(0.5f, kPullBase + kPullPerPoint * torque); }
// Metres a second squared, at full brake.
inline float deceleration(float braking) { return std::max(1.0f, kBrakeBase + kBrakePerPoint * braking); }
// The highest speed (m/s) a bike with this handling holds round a curve of this radius.
inline float holdable_speed(float radius, float handling) {
    return std::sqrt(grip(handling) * kGravity * std::max(radius, 0.0f));
}
// The radius of the curve a racer on `lateral` rides through `corner`.
inline float line_radius(const Corner& corner, float lateral) {
    return std::max(corner.radius - static_cast<float>(corner.turn) * lateral, kTightest);
}

// The speed (m/s) to tell a rider for a corner: what the bike holds on the
// corner's tightest line, with a little in hand for a display that rounds and
// a rider a touch over it, so keeping to it never runs wide on any line.
inline constexpr float kAdviceShare = 0.95f;
inline float advised_speed(const Corner& corner, float handling) {
    return kAdviceShare * holdable_speed(corner.tightest_line, handling);
}

// One step of `dt` game seconds, from `here`: the corner the bike is in at
// the start of the step, or null.
void ride(BikeState& s, const BikeStats& bike, const RiderControls& c, const RaceTrack& track, const Corner* here,
          float dt);
// The same, finding the corner itself.
void ride(BikeState& s, const BikeStats& bike, const RiderControls& c, const RaceTrack& track, float dt);

}  // namespace racekit
