#include "app/window/track_shape.h"

#include <algorithm>
#include <cmath>

namespace window {
namespace {

constexpr float kPi = 3.14159265f;
constexpr float kStep = 5;  // metres between the outline's points

float race_distance(const racing::RacerView& r, float lap_length) {
    return (static_cast<float>(std::max(1, r.lap) - 1) + std::clamp(r.lap_progress, 0.0f, 1.0f)) * lap_length;
}

}  // namespace

void TrackShape::update(const racing::RaceView& race) {
    float length = race.track_length > 1 ? race.track_length : 1000;
    if (!points_.empty() && length == built_for_) return;
    built_for_ = length;
    build_oval(length);
    measure();
    ++revision_;
}

// A stadium of the lap's length, its straights twice its bends' radius, the
// start line halfway down the right-hand straight, riders going anticlockwise.
void TrackShape::build_oval(float length) {
    points_.clear();
    float r = length / (4 + 2 * kPi);
    float straight = 2 * r;
    int n = std::max(16, static_cast<int>(length / kStep));
    for (int i = 0; i < n; ++i) {
        float d = length * static_cast<float>(i) / static_cast<float>(n);
        // Walk from the start line: half the right straight up, the top bend,
        // the left straight down, the bottom bend, the rest of the right straight.
        float half = straight / 2, bend = kPi * r;
        TrackPoint p;
        if (d < half) p = {r, d};
        else if ((d -= half) < bend) p = {r * std::cos(d / r), half + r * std::sin(d / r)};
        else if ((d -= bend) < straight) p = {-r, half - d};
        else if ((d -= straight) < bend) p = {-r * std::cos(d / r), -half - r * std::sin(d / r)};
        else p = {r, -half + (d - bend)};
        points_.push_back(p);
    }
}

void TrackShape::measure() {
    along_.assign(points_.size(), 0);
    float total = 0;
    for (size_t i = 0; i < points_.size(); ++i) {
        along_[i] = total;
        const TrackPoint &a = points_[i], &b = points_[(i + 1) % points_.size()];
        total += std::hypot(b.x - a.x, b.z - a.z);
    }
    length_ = total;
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
    float d = std::fmod(distance, length_);
    if (d < 0) d += length_;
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

void TrackShape::place(const racing::RaceView& race, std::vector<BikePlace>& out) const {
    out.clear();
    int opponent = 0;
    for (const auto& r : race.racers) {
        BikePlace p = at(race_distance(r, length_));
        p.player = r.player;
        p.number = r.player ? 0 : ++opponent;
        out.push_back(p);
    }
}

}  // namespace window
