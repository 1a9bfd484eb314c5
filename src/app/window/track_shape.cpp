/*
 * Turns the race's track into a closed loop of ground points with running distances, which at()
 * searches to turn metres along the lap into a point and heading. update() must have run first;
 * until then at() returns a default place. place() uses none of this state and copies the racers
 * directly.
 */
#include "app/window/track_shape.h"

#include <algorithm>
#include <cmath>

namespace window {

namespace {
constexpr float kPi = 3.14159265f;
}

void TrackShape::update(const racekit::RaceView& race) {
    const auto& t = race.track;
    // The same track as last time (a scene loaded again may reuse the memory, so the name and length count too).
    if (t.points.data() == built_from_ && t.points.size() == points_.size() && t.name == name_ && t.length == lap_)
        return;
    // Kept only to be compared, never read through.
    built_from_ = t.points.data();
    name_ = t.name;
    lap_ = t.length;
    points_.clear();
    for (const engine::Vec3& p : t.points) points_.push_back({p.x, p.z});
    corners_.assign(t.corners.begin(), t.corners.end());
    width_ = t.width > 0 ? t.width : 12;
    measure();
    ++revision_;
}

void TrackShape::measure() {
    along_.assign(points_.size(), 0);
    float total = 0;
    for (size_t i = 0; i < points_.size(); ++i) {
        along_[i] = total;
        // The modulo joins the last point to the first, so the length includes the closing
        // stretch.
        const TrackPoint &a = points_[i], &b = points_[(i + 1) % points_.size()];
        total += std::hypot(b.x - a.x, b.z - a.z);
    }
    length_ = total;
    min_x_ = max_x_ = min_z_ = max_z_ = 0;
    if (points_.empty()) return;
    auto [lx, hx] = std::minmax_element(points_.begin(), points_.end(), [](auto& a, auto& b) { return a.x < b.x; });
    auto [lz, hz] = std::minmax_element(points_.begin(), points_.end(), [](auto& a, auto& b) { return a.z < b.z; });
    min_x_ = lx->x;
    max_x_ = hx->x;
    min_z_ = lz->z;
    max_z_ = hz->z;
}

BikePlace TrackShape::at(float distance) const {
    BikePlace p;
    if (points_.size() < 2 || length_ <= 0) return p;
    // Wraps any distance into one lap: on a 400 m loop, -50 becomes 350.
    float d = std::fmod(distance, length_);
    if (d < 0) d += length_;
    // Finds the first point beyond d; the one before it starts the segment. With points at 0, 100,
    // 200 and 300, 350 picks the last, halfway along the closing segment.
    size_t i = static_cast<size_t>(std::upper_bound(along_.begin(), along_.end(), d) - along_.begin());
    i = i == 0 ? 0 : i - 1;
    const TrackPoint &a = points_[i], &b = points_[(i + 1) % points_.size()];
    float seg = (i + 1 < along_.size() ? along_[i + 1] : length_) - along_[i];
    float t = seg > 0 ? (d - along_[i]) / seg : 0;
    p.x = a.x + (b.x - a.x) * t;
    p.z = a.z + (b.z - a.z) * t;
    p.heading = std::atan2(b.x - a.x, b.z - a.z);
    return p;
}

void TrackShape::place(const racekit::RaceView& race, std::vector<BikePlace>& out) {
    out.clear();
    int opponent = 0;
    for (const auto& r : race.racers) {
        BikePlace p;
        p.x = r.x;
        p.z = r.z;
        p.heading = r.heading * kPi / 180;
        p.player = r.player;
        // Opponents count up in race order, skipping the player.
        p.number = r.player ? 0 : ++opponent;
        p.sliding = r.sliding;
        p.fallen = r.fallen;
        p.speed = r.speed;
        p.distance = r.distance;
        p.gap = r.gap;
        p.position = r.position;
        p.name = r.name;
        out.push_back(p);
    }
}

}  // namespace window
