/*
 * Turns a closed centreline into look-up tables measured in metres from the start line, and
 * answers from them where a bike is and which corner it is in or nearing. on_create takes the
 * points from the outline when only that is given, then rebuild makes the tables in an order that
 * matters, each from the ones before. Queries wrap a race distance into one lap, jump to a row of
 * the per-metre index and step on from there; the cursor versions first try what the racer's last
 * look-up left. A length of zero marks an unusable track. Corner pointers and cursors do not
 * outlive a rebuild.
 */
#include "platform/racekit/race_track.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/engine/hot.h"
#include "platform/engine/log.h"
#include "platform/racekit/bike_physics.h"

namespace racekit {

namespace {

constexpr float kRad2Deg = 180.0f / std::numbers::pi_v<float>;

engine::Vec3 flat(const engine::Vec3& v) { return {v.x, 0, v.z}; }

// The signed radius of the circle through three points on the ground: + when
// the track bends left at b, very large when it runs straight.
float signed_radius(const engine::Vec3& a, const engine::Vec3& b, const engine::Vec3& c) {
    // The circle through three points has radius (product of the sides) / (2 * cross product). For
    // (x, z) points (0, 0), (0, 10), (-10, 10) the cross product is 100 and the sides multiply to
    // 1414, so the radius is +7.07, a left bend.
    engine::Vec3 ab = flat(b - a), bc = flat(c - b), ac = flat(c - a);
    float turn = ab.x * bc.z - ab.z * bc.x;
    float sides = ab.length() * bc.length() * ac.length();
    // Also catches repeated points, where both sides are 0, so the division below never sees a
    // zero. Radii of 500 km and more count as straight.
    if (std::fabs(turn) * 1e6f <= sides) return 1e9f;
    return sides / (2 * turn);
}

engine::Vec3 left_of(const engine::Vec3& tangent) { return {-tangent.z, 0, tangent.x}; }

constexpr float kAdvisedHandling = 50;
constexpr float kStencil = 6;  // metres each way over which a point's bend is read
float centreline_advice(float radius) { return holdable_speed(radius, kAdvisedHandling) * kKmh; }

}  // namespace

void RaceTrack::describe(engine::ClassBuilder<RaceTrack>& b) {
    b.field("trackName", &RaceTrack::track_name);
    b.field("width", &RaceTrack::width);
    b.field("cornerRadius", &RaceTrack::corner_radius);
    b.field("points", &RaceTrack::points);
    b.field("outline", &RaceTrack::outline);
    b.check(&RaceTrack::outline_check);
}

std::string RaceTrack::outline_check() const {
    if (outline.empty()) return "";
    if (!points.empty()) return "field 'outline': give the track its outline or its points, not both";
    return outline_fault(outline);
}

void RaceTrack::on_create() {
    // Points given directly win over an outline. After a faulty outline the points stay empty, so
    // rebuild leaves the track invalid.
    if (!outline.empty() && points.empty()) {
        if (std::string fault = outline_fault(outline); !fault.empty())
            log().error("RaceTrack " + label() + ": " + fault);
        else
            points = outline_centreline(outline);
    }
    rebuild();
}

std::string RaceTrack::label() const { return track_name.empty() ? game_object().name() : track_name; }

void RaceTrack::rebuild() {
    // Cleared before the checks below, so a rebuild that gives up leaves valid() false rather than
    // the old lap.
    length_ = 0;
    at_.clear();
    tangent_.clear();
    corners_.clear();
    metres_.clear();
    spans_.clear();
    const size_t n = points.size();
    if (n < 3) {
        log().error("RaceTrack " + label() + ": a track needs at least three points");
        return;
    }
    // One entry more than there are points: at_[n] is the lap's length, so at_[i + 1] - at_[i]
    // also holds for the segment that closes the loop.
    at_.resize(n + 1);
    tangent_.resize(n);
    std::vector<float> radius(n);
    for (size_t i = 0; i < n; ++i) {
        const engine::Vec3& prev = points[(i + n - 1) % n];
        const engine::Vec3& here = points[i];
        const engine::Vec3& next = points[(i + 1) % n];
        at_[i + 1] = at_[i] + (next - here).length();
        // Both directions are made unit length before adding, so a long segment does not pull the
        // tangent its way. Height counts in the distances above but not in the direction.
        engine::Vec3 dir = flat(here - prev).normalized() + flat(next - here).normalized();
        tangent_[i] = dir.normalized();
    }
    length_ = at_[n];
    // The bend at each point, read over a few metres each way: points a step
    // apart on a wide curve differ by less than their rounding.
    for (size_t i = 0; i < n; ++i) {
        // Starting from the neighbours, each end moves out until it is kStencil metres away: six
        // points each way when they lie 1 m apart. The n / 3 bound keeps the two ends from meeting
        // on a track with few points.
        size_t back = (i + n - 1) % n, ahead = (i + 1) % n;
        for (size_t k = 1; k < n / 3 && std::fabs(at_[i] - at_[back] + (back > i ? length_ : 0)) < kStencil; ++k)
            back = (back + n - 1) % n;
        for (size_t k = 1; k < n / 3 && std::fabs(at_[ahead] - at_[i] + (ahead < i ? length_ : 0)) < kStencil; ++k)
            ahead = (ahead + 1) % n;
        radius[i] = signed_radius(points[back], points[i], points[ahead]);
    }
    // Written as a negation so that a length that is not a number is refused too.
    if (!(length_ > 0)) {
        log().error("RaceTrack " + label() + ": the points do not make a lap");
        length_ = 0;
        return;
    }
    find_corners(radius);
    const float inside = std::max(half_width() - kEdgeMargin, 0.0f);
    // The turn's sign puts the offset on the inside of the bend: + (left) for a left corner, - for
    // a right one.
    for (Corner& c : corners_) c.tightest_line = line_radius(c, static_cast<float>(c.turn) * inside);
    index_metres();
    spans_.resize(n);
    for (size_t i = 0; i < n; ++i) {
        size_t j = (i + 1) % n;
        float span = at_[i + 1] - at_[i];
        // A segment of no length gets 0 per metre, so pose_on stays at its start instead of
        // dividing by zero.
        spans_[i] = {points[i], points[j] - points[i], at_[i], span > 0 ? 1 / span : 0, tangent_[i].x, tangent_[i].z,
                     tangent_[j].x - tangent_[i].x, tangent_[j].z - tangent_[i].z};
    }
}

// Runs of points bending the same way tighter than `cornerRadius`; each corner
// reaches half a segment beyond its first and last point.
void RaceTrack::find_corners(const std::vector<float>& r) {
    const size_t n = r.size();
    auto side = [&](size_t i) -> int32_t {
        float v = r[i % n];
        if (std::fabs(v) >= corner_radius) return 0;
        return v > 0 ? 1 : -1;
    };
    // Start the walk where a run begins, so no corner is cut in two by the start line.
    size_t start = 0;
    while (start < n && side(start) != 0 && side(start) == side(start + n - 1)) ++start;
    // The walk went all the way round without finding a beginning: every point bends the same way,
    // so the lap is one corner.
    if (start == n) {
        if (side(0) != 0) {
            float tightest = std::fabs(*std::min_element(r.begin(), r.end(), [](float a, float b) {
                return std::fabs(a) < std::fabs(b);
            }));
            corners_.push_back({0, length_, tightest, side(0), centreline_advice(tightest)});
        }
        return;
    }
    auto segment = [&](size_t i) { return at_[i % n + 1] - at_[i % n]; };
    for (size_t k = 0; k < n;) {
        size_t i = start + k;
        int32_t turn = side(i);
        if (turn == 0) {
            ++k;
            continue;
        }
        size_t last = i;
        float tightest = std::fabs(r[i % n]);
        // `last` may run past n, hence the modulo on each use; the bound on k stops a run from
        // taking in a point twice.
        while (k + 1 < n && side(last + 1) == turn) {
            ++last;
            ++k;
            tightest = std::min(tightest, std::fabs(r[last % n]));
        }
        ++k;
        float span = at_[last % n] - at_[i % n];
        // The run crosses the start line. On a 1000 m lap with 10 m segments, points from 980 to
        // 20 give -960, then 40, and the corner reaches from 975 to 1025.
        if (span < 0) span += length_;
        float from = at_[i % n] - 0.5f * segment(i + n - 1);
        float to = at_[i % n] + span + 0.5f * segment(last);
        // Half the segment before point 0 lies at the end of the previous lap, so both ends move
        // on a lap: -5 to 45 becomes 995 to 1045.
        if (from < 0) {
            from += length_;
            to += length_;
        }
        corners_.push_back({from, to, tightest, turn, centreline_advice(tightest)});
    }
    // The walk may begin anywhere on the lap, but index_metres and next_corner count on corners in
    // order of `from`.
    std::sort(corners_.begin(), corners_.end(), [](const Corner& a, const Corner& b) { return a.from < b.from; });
}

// One walk along the lap: the segment, and the corners (in lap order), only
// ever move on.
void RaceTrack::index_metres() {
    // A lap of 100.4 m gets rows 0 to 101, the last one standing for the lap's very end.
    metres_.resize(static_cast<size_t>(std::ceil(length_)) + 1);
    const size_t count = corners_.size();
    size_t seg = 0, next = 0;
    for (size_t m = 0; m < metres_.size(); ++m) {
        float at = std::min(static_cast<float>(m), length_);
        while (seg + 2 < at_.size() && at_[seg + 1] <= at) ++seg;
        while (next < count && corners_[next].from <= at) ++next;
        Metre& here = metres_[m];
        here.segment = static_cast<uint32_t>(seg);
        if (count == 0) continue;
        // Past the last corner's beginning the next one is the first corner of the following lap.
        here.next = static_cast<int32_t>(next % count);
        // The corner ridden here is the last begun, or one running over the line.
        size_t last = next == 0 ? count - 1 : next - 1;
        if (within(corners_[last], at)) here.corner = static_cast<int32_t>(last);
        else if (within(corners_[count - 1], at)) here.corner = static_cast<int32_t>(count - 1);
    }
}

THROTTLE_HOT const RaceTrack::Metre& RaceTrack::metre(float wrapped) const {
    return metres_[std::min(static_cast<size_t>(wrapped), metres_.size() - 1)];
}

bool RaceTrack::within(const Corner& c, float w) const {
    // The second test is for a corner running over the line: with a 1000 m lap and a corner from
    // 975 to 1025, a bike at 20 is tested as 1020.
    return (w >= c.from && w <= c.to) || (w + length_ >= c.from && w + length_ <= c.to);
}

float RaceTrack::wrap(float distance) const {
    if (!valid()) return 0;
    if (distance >= 0 && distance < length_) return distance;
    // floor rounds down for negative distances too, so a bike 30 m behind the line on a 1000 m lap
    // is at 970.
    float w = distance - length_ * std::floor(distance / length_);
    // Rounding can land w on the length itself, which is the start line again.
    return w >= 0 && w < length_ ? w : 0;
}

THROTTLE_HOT float RaceTrack::wrap(float distance, TrackCursor& cursor) const {
    // With two laps behind it on a 1000 m lap, 2050 becomes 50 without a division; the laps are
    // counted again only when the result leaves the lap.
    float w = distance - length_ * cursor.laps;
    if (w >= 0 && w < length_) return w;
    cursor.laps = valid() ? std::floor(distance / length_) : 0;
    return wrap(distance);
}

THROTTLE_HOT size_t RaceTrack::segment_at(float wrapped) const {
    // The row holds the segment at the metre's start; where points lie closer than a metre, the
    // walk goes on to the right one.
    size_t i = metre(wrapped).segment;
    while (i + 2 < at_.size() && at_[i + 1] <= wrapped) ++i;
    return i;
}

THROTTLE_HOT size_t RaceTrack::segment_from(float wrapped, size_t hint) const {
    // Tries the hinted segment and the one after it, which covers a bike that has just passed a
    // point.
    for (size_t i = hint; i < hint + 2 && i + 1 < at_.size(); ++i)
        if (at_[i] <= wrapped && wrapped < at_[i + 1]) return i;
    return segment_at(wrapped);
}

TrackPose RaceTrack::pose(float distance, float lateral) const {
    if (!valid()) return {};
    float w = wrap(distance);
    return pose_on(segment_at(w), w, lateral);
}

THROTTLE_HOT TrackPose RaceTrack::pose(float distance, float lateral, TrackCursor& cursor) const {
    if (!valid()) return {};
    float w = wrap(distance, cursor);
    cursor.segment = segment_from(w, cursor.segment);
    return pose_on(cursor.segment, w, lateral);
}

THROTTLE_HOT TrackPose RaceTrack::pose_on(size_t i, float w, float lateral) const {
    const Span& s = spans_[i];
    float t = (w - s.start) * s.per_metre;
    float tx = s.tx + s.turn_x * t, tz = s.tz + s.turn_z * t;
    // A blend of two unit vectors is shorter than one, so it is scaled back. Where opposite
    // tangents cancel out, the segment's own direction serves instead.
    float length = std::sqrt(tx * tx + tz * tz);
    if (length > 1e-6f) {
        tx /= length;
        tz /= length;
    } else {
        engine::Vec3 d = flat(s.run).normalized();
        tx = d.x;
        tz = d.z;
    }
    engine::Vec3 centre = s.from + s.run * t;
    return {{centre.x - tz * lateral, centre.y, centre.z + tx * lateral}, tx, tz};
}

float TrackPose::heading() const { return std::atan2(forward_x, forward_z) * kRad2Deg; }

// A turn about the vertical: cos and sin of half the heading from its cos
// (forward_z) and sin (forward_x).
THROTTLE_HOT engine::Quat TrackPose::rotation() const {
    float c2 = (1 + forward_z) * 0.5f;
    // Facing straight back, the half-angle's cosine is about 0 and would be divided by below; this
    // is the half turn itself.
    if (c2 < 1e-8f) return {0, 1, 0, 0};
    float c = std::sqrt(c2);
    return {0, forward_x / (2 * c), 0, c};
}

const Corner* RaceTrack::corner_at(float distance) const {
    if (!valid()) return nullptr;
    float w = wrap(distance);
    const Metre& m = metre(w);
    // The row describes the metre's start, so a corner beginning within the metre is still its
    // `next`; both are tested against the exact distance.
    for (int32_t c : {m.corner, m.next})
        if (c >= 0 && within(corners_[static_cast<size_t>(c)], w)) return &corners_[static_cast<size_t>(c)];
    return nullptr;
}

const Corner* RaceTrack::next_corner(float distance, float* ahead) const {
    if (corners_.empty() || !valid()) return nullptr;
    float w = wrap(distance);
    size_t c = static_cast<size_t>(metre(w).next);
    // One that begins within this metre but behind the bike is passed.
    float start = std::floor(w);
    if (corners_[c].from > start && corners_[c].from <= w) c = (c + 1) % corners_.size();
    const Corner& next = corners_[c];
    float gap = next.from - w;
    // The corner lies over the start line: from 950 to a corner at 100 on a 1000 m lap, -850
    // becomes 150.
    if (gap <= 0) gap += length_;
    if (ahead) *ahead = gap;
    return &next;
}

CornerSpot RaceTrack::spot(float distance) const {
    CornerSpot s;
    s.here = corner_at(distance);
    s.next = next_corner(distance, &s.ahead);
    return s;
}

// Between two corner ends in a row the corner ridden and the next one stay
// the same: only the metres to the next change.
THROTTLE_HOT CornerSpot RaceTrack::spot(float distance, TrackCursor& cursor) const {
    if (!valid()) return {};
    float w = wrap(distance, cursor);
    // Both ends are left out because within() counts a corner's ends as part of it. A fresh cursor
    // has an empty stretch and so takes the full look-up.
    if (w > cursor.stretch_from && w < cursor.stretch_to && cursor.spot.next) {
        // Built afresh rather than written into the cursor and read back whole.
        float ahead = cursor.spot.next->from - w;
        if (ahead <= 0) ahead += length_;
        return {cursor.spot.here, cursor.spot.next, ahead};
    }
    cursor.spot = spot(w);
    // Narrowed to the nearest corner ends on either side. With corners at 100 to 200 and 400 to
    // 500, a bike at 150 gets the stretch 100 to 200.
    cursor.stretch_from = 0;
    cursor.stretch_to = length_;
    for (const Corner& c : corners_)
        for (float end : {c.from, c.to >= length_ ? c.to - length_ : c.to}) {
            if (end <= w) cursor.stretch_from = std::max(cursor.stretch_from, end);
            else cursor.stretch_to = std::min(cursor.stretch_to, end);
        }
    return cursor.spot;
}

void RaceTrack::project(const engine::Vec3& world, float& distance, float& lateral) const {
    distance = 0;
    lateral = 0;
    if (!valid()) return;
    const size_t n = points.size();
    // Tries every segment, on the ground only, so its cost grows with the number of points. On a
    // tie the earlier segment wins.
    float best = INFINITY;
    for (size_t i = 0; i < n; ++i) {
        engine::Vec3 a = flat(points[i]), b = flat(points[(i + 1) % n]), p = flat(world);
        engine::Vec3 ab = b - a;
        float len2 = engine::dot(ab, ab);
        float t = len2 > 0 ? std::clamp(engine::dot(p - a, ab) / len2, 0.0f, 1.0f) : 0;
        engine::Vec3 off = p - (a + ab * t);
        float d2 = engine::dot(off, off);
        if (d2 < best) {
            best = d2;
            distance = at_[i] + t * (at_[i + 1] - at_[i]);
            lateral = engine::dot(off, left_of(ab.normalized()));
        }
    }
}

THROTTLE_COMPONENT(RaceTrack)

}  // namespace racekit
