#include "platform/racekit/lap_simulator.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "platform/racekit/race_track.h"

namespace racekit {

namespace {

constexpr float kStep = 1.0f / 60;     // the race's own frame
constexpr float kLongest = 1200;       // seconds: a bike slower than this never gets round
constexpr float kInsideMargin = 1.5f;  // the inside line, metres from the edge
constexpr float kLineLead = 80;        // metres before a corner it moves to the inside
constexpr size_t kLookAhead = 3;       // corners it brakes for

// Metres from `w` round the lap to where `c` begins.
float gap_to(const RaceTrack& t, float w, const Corner& c) {
    float g = c.from - w;
    return g <= 0 ? g + t.length() : g;
}

RiderControls careful_controls(const RaceTrack& t, const BikeState& s, const BikeStats& bike, const CarefulRider& rider,
                               const Corner* here) {
    const std::vector<Corner>& corners = t.corners();
    const float w = t.wrap(s.distance), top = bike.top_speed / kKmh, edge = t.half_width() - kInsideMargin;
    auto inside = [&](const Corner& c) { return static_cast<float>(c.turn) * edge; };
    auto hold = [&](const Corner& c, float lateral) {
        return rider.corner_share * holdable_speed(line_radius(c, lateral), bike.handling);
    };
    size_t first = static_cast<size_t>(
        std::find_if(corners.begin(), corners.end(), [&](const Corner& c) { return c.from > w; }) - corners.begin());

    RiderControls out;
    float line = s.lateral;
    if (here) line = inside(*here);
    else if (!corners.empty() && gap_to(t, w, corners[first % corners.size()]) < kLineLead)
        line = inside(corners[first % corners.size()]);
    out.steer = std::clamp((line - s.lateral) / (kLineSpeed * 0.1f), -1.0f, 1.0f);

    for (size_t k = 0; k < std::min(kLookAhead, corners.size()); ++k) {
        const Corner& c = corners[(first + k) % corners.size()];
        float entry = hold(c, inside(c));
        float room = (s.speed * s.speed - entry * entry) / (2 * deceleration(bike.braking)) + rider.brake_room;
        if (s.speed > entry && gap_to(t, w, c) <= room) {
            out.brake = 1;
            return out;
        }
    }
    float want = here ? std::min(top, hold(*here, s.lateral)) : top;
    out.throttle = std::clamp(want / top, 0.0f, 1.0f);
    return out;
}

// Sets off from a standstill on the line and rides `laps` laps: the seconds of
// each crossing of the line, 0 for one never made.
std::pair<float, float> crossings(const RaceTrack& track, const BikeStats& bike, const CarefulRider& rider, int laps) {
    if (!track.valid() || !(bike.top_speed > 0)) return {0, 0};
    const float lap = track.length();
    BikeState s;
    float clock = 0, first_line = 0;
    while (clock < kLongest) {
        const float before = s.distance;
        const Corner* here = track.corner_at(s.distance);
        ride(s, bike, careful_controls(track, s, bike, rider, here), track, here, kStep);
        clock += kStep;
        for (float line : {lap, 2 * lap}) {
            if (!(before < line && s.distance >= line)) continue;
            float at = clock - kStep * (s.distance - line) / std::max(s.distance - before, 1e-6f);
            if (line == lap) first_line = at;
            if (line == lap * static_cast<float>(laps)) return {first_line, line == lap ? 0 : at};
        }
    }
    return {first_line, 0};
}

}  // namespace

float flying_lap(const RaceTrack& track, const BikeStats& bike, const CarefulRider& rider) {
    const auto [first, second] = crossings(track, bike, rider, 2);
    return second > 0 ? second - first : 0;
}

float standing_lap(const RaceTrack& track, const BikeStats& bike, const CarefulRider& rider) {
    return crossings(track, bike, rider, 1).first;
}

}  // namespace racekit
