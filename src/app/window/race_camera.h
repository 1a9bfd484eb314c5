#pragma once
// The race camera above the track: how much ground it shows at a speed, how
// far ahead along the heading it looks, which way is up (north, or the
// player's heading), how an intro camera's framing reads from above, and the
// easing that carries it from frame to frame by the game's clock. Pure.

namespace window {

// Where the camera is and how it frames the ground.
struct CameraFrame {
    float x = 0, z = 0;       // metres at the view's middle
    float metres_high = 200;  // ground shown from the view's top to its bottom
    float turn = 0;           // radians: this heading points up the screen (0: north up)
};

// The ground shown at rest, and at kWideSpeed and above: the view widens between, smoothly.
inline constexpr float kRestMetresHigh = 200;
inline constexpr float kFastMetresHigh = 330;
inline constexpr float kWideSpeed = 130;  // km/h

// Ground shown from top to bottom at a speed in km/h.
float metres_high_at(float speed_kmh);
// Metres ahead of the bike along its heading that the view's middle stands, for
// a view `metres_across` metres along its shorter side: the faster, the further.
float look_ahead(float speed_kmh, float metres_across);
// The ground an intro camera frames, seen from above: a camera higher up or
// with a wider field of view shows more of the track.
float metres_high_framed(float height, float field_of_view_degrees);
// An angle in radians brought into (-pi, pi].
float wrapped(float angle);
// The share of the way to its aim an eased value covers in `seconds`, for a
// value that gets 63 % of the way there in `time_constant` seconds.
float eased_share(float seconds, float time_constant);
// The view's middle moved the least that keeps (x, z) inside the view's inner
// part: `keep` of its half width and half height (metres) round the middle, in
// the view's own turned frame.
CameraFrame keeping_in_view(const CameraFrame& frame, float x, float z, float half_wide, float half_high, float keep);

// The camera's frame eased towards an aim by game seconds: a clock standing
// still leaves it where it is, a long step arrives.
class RaceCamera {
public:
    const CameraFrame& frame() const { return frame_; }
    // There at once (a new race, the first frame).
    void cut_to(const CameraFrame& aim) { frame_ = aim; }
    // The middle follows closely, the width and the turn more slowly, so neither jumps.
    void follow(const CameraFrame& aim, float seconds);

private:
    CameraFrame frame_;
};

}  // namespace window
