#include "app/window/race_camera.h"

#include <algorithm>
#include <cmath>

namespace window {
namespace {

constexpr float kPi = 3.14159265f;
// At full speed the camera looks this share of the view's shorter side ahead of the bike.
constexpr float kLookAhead = 0.22f;
constexpr float kLookAheadSpeed = 200;  // km/h for the whole look-ahead
// Seen from above, the intro flies this many times higher than its cameras stand,
// so a camera by the grid frames the grid and one high up a good part of the track.
constexpr float kIntroLift = 96;
constexpr float kFewestMetres = 60, kMostMetres = 900;
// Seconds for 63 % of the way: the middle keeps up with the bike, the width and the turn ease.
constexpr float kFollowMiddle = 0.1f, kFollowWidth = 0.9f, kFollowTurn = 0.45f;

}  // namespace

float metres_high_at(float speed_kmh) {
    const float t = std::clamp(speed_kmh / kWideSpeed, 0.0f, 1.0f);
    const float smooth = t * t * (3 - 2 * t);  // no kink at rest nor at full width
    return kRestMetresHigh + (kFastMetresHigh - kRestMetresHigh) * smooth;
}

float look_ahead(float speed_kmh, float metres_across) {
    return std::clamp(speed_kmh / kLookAheadSpeed, 0.0f, 1.0f) * kLookAhead * metres_across;
}

float metres_high_framed(float height, float field_of_view_degrees) {
    const float half = field_of_view_degrees * kPi / 360;
    // A camera under the ground or with no view is a scene's mistake: the race's own framing then.
    if (!(height > 0) || !(half > 0) || !(half < kPi / 2)) return kRestMetresHigh;
    return std::clamp(kIntroLift * 2 * height * std::tan(half), kFewestMetres, kMostMetres);
}

float wrapped(float angle) {
    if (!std::isfinite(angle)) return 0;
    angle = std::remainder(angle, 2 * kPi);
    return angle <= -kPi ? angle + 2 * kPi : angle;
}

float eased_share(float seconds, float time_constant) {
    if (!(seconds > 0)) return 0;
    if (!(time_constant > 0)) return 1;
    return 1 - std::exp(-seconds / time_constant);
}

CameraFrame keeping_in_view(const CameraFrame& frame, float x, float z, float half_wide, float half_high, float keep) {
    const float c = std::cos(frame.turn), s = std::sin(frame.turn);
    const float dx = x - frame.x, dz = z - frame.z;
    // Across and up the screen, in metres from the middle.
    const float across = dx * c - dz * s, up = dx * s + dz * c;
    const float over_across = across - std::clamp(across, -half_wide * keep, half_wide * keep);
    const float over_up = up - std::clamp(up, -half_high * keep, half_high * keep);
    CameraFrame moved = frame;
    moved.x += over_across * c + over_up * s;
    moved.z += -over_across * s + over_up * c;
    return moved;
}

void RaceCamera::follow(const CameraFrame& aim, float seconds) {
    const float middle = eased_share(seconds, kFollowMiddle);
    frame_.x += (aim.x - frame_.x) * middle;
    frame_.z += (aim.z - frame_.z) * middle;
    frame_.metres_high += (aim.metres_high - frame_.metres_high) * eased_share(seconds, kFollowWidth);
    // The short way round, so a heading across north does not spin the view.
    frame_.turn = wrapped(frame_.turn + wrapped(aim.turn - frame_.turn) * eased_share(seconds, kFollowTurn));
}

}  // namespace window
