#include "platform/racekit/track_outline.h"

#include <algorithm>
#include <cmath>

namespace racekit {

// The nearest whole number of millimetres, an exact half to the even one, as
// "%.3f" prints it: `metres * 1000` is rounded once, so where it lands close
// to a half-way mark the exact product's side of the mark decides. Then the
// nearest double to that many thousandths, as a scene file's number is read.
float millimetres(double metres) {
    double k = std::nearbyint(metres * 1000);
    if (std::fma(metres, 1000, -(k + 0.5)) > 0) k += 1;
    else if (std::fma(metres, 1000, -(k - 0.5)) < 0) k -= 1;
    return static_cast<float>(k / 1000);
}

namespace {

constexpr double kArcStep = 5;        // metres between points round a bend
constexpr double kStraightStep = 20;  // and down a straight
constexpr float kFarthest = 100000;   // metres from the start line a corner or a radius may reach

struct Point {
    double x, z;
};

Point corner_at(const std::vector<OutlineCorner>& outline, size_t k) {
    const OutlineCorner& c = outline[k % outline.size()];
    return {c.x, c.z};
}

double distance(Point a, Point b) { return std::hypot(b.x - a.x, b.z - a.z); }

Point unit(Point a, Point b) {
    const double n = distance(a, b);
    return {(b.x - a.x) / n, (b.z - a.z) / n};
}

// The bend at a corner: where its arc begins, the way in, how far it turns
// and which way, and how much of each edge it takes.
struct Bend {
    Point start, in;
    double turn, radius, cut;
    bool left;
};

Bend bend_at(const std::vector<OutlineCorner>& outline, size_t k) {
    const size_t n = outline.size();
    const Point here = corner_at(outline, k);
    const Point u = unit(corner_at(outline, k + n - 1), here);
    const Point w = unit(here, corner_at(outline, k + 1));
    Bend b{};
    b.in = u;
    b.left = u.x * w.z - u.z * w.x > 0;
    b.turn = std::acos(std::clamp(u.x * w.x + u.z * w.z, -1.0, 1.0));
    b.radius = outline[k % n].radius;
    b.cut = b.radius * std::tan(b.turn / 2);
    b.start = {here.x - u.x * b.cut, here.z - u.z * b.cut};
    return b;
}

size_t steps_over(double length, double step, size_t least) {
    return std::max(least, static_cast<size_t>(std::ceil(length / step)));
}


void add(std::vector<engine::Vec3>& out, double x, double z) { out.push_back({millimetres(x), 0, millimetres(z)}); }

void add_straight(std::vector<engine::Vec3>& out, Point from, Point to) {
    const size_t steps = steps_over(distance(from, to), kStraightStep, 1);
    for (size_t j = 0; j < steps; ++j) {
        const double s = static_cast<double>(steps), i = static_cast<double>(j);
        add(out, from.x + (to.x - from.x) * i / s, from.z + (to.z - from.z) * i / s);
    }
}

// The last straight, back to the start line at (0, 0).
void add_home_straight(std::vector<engine::Vec3>& out, Point from) {
    const size_t steps = steps_over(distance(from, {0, 0}), kStraightStep, 1);
    for (size_t j = 0; j < steps; ++j) {
        const double left = 1 - static_cast<double>(j) / static_cast<double>(steps);
        add(out, from.x * left, from.z * left);
    }
}

// Adds the bend's points and returns where it ends.
Point add_bend(std::vector<engine::Vec3>& out, const Bend& b) {
    const Point normal = b.left ? Point{-b.in.z, b.in.x} : Point{b.in.z, -b.in.x};
    const Point centre{b.start.x + normal.x * b.radius, b.start.z + normal.z * b.radius};
    const double from = std::atan2(b.start.x - centre.x, b.start.z - centre.z);
    const double sign = b.left ? -1 : 1;
    const size_t steps = steps_over(b.radius * b.turn, kArcStep, 2);
    for (size_t j = 0; j < steps; ++j) {
        const double a = from + sign * b.turn * static_cast<double>(j) / static_cast<double>(steps);
        add(out, centre.x + b.radius * std::sin(a), centre.z + b.radius * std::cos(a));
    }
    const double end = from + sign * b.turn;
    return {centre.x + b.radius * std::sin(end), centre.z + b.radius * std::cos(end)};
}

std::string corner_fault(size_t k, const char* field, const std::string& what) {
    return "field 'outline'[" + std::to_string(k) + "]: field '" + field + "': " + what;
}

}  // namespace

void OutlineCorner::describe(engine::RecordBuilder<OutlineCorner>& b) {
    b.field("x", &OutlineCorner::x);
    b.field("z", &OutlineCorner::z);
    b.field("radius", &OutlineCorner::radius);
}

std::string outline_fault(const std::vector<OutlineCorner>& outline) {
    const size_t n = outline.size();
    if (n < 3) return "field 'outline': a track needs at least three corners, found " + std::to_string(n);
    for (size_t k = 0; k < n; ++k) {
        const OutlineCorner& c = outline[k];
        if (!(std::fabs(c.x) <= kFarthest)) return corner_fault(k, "x", "more than 100 km from the start line");
        if (!(std::fabs(c.z) <= kFarthest)) return corner_fault(k, "z", "more than 100 km from the start line");
        if (!(c.radius <= kFarthest)) return corner_fault(k, "radius", "more than 100 km");
    }
    for (size_t k = 0; k < n; ++k) {
        if (distance(corner_at(outline, k), corner_at(outline, k + 1)) == 0)
            return corner_fault(k, "x", "the same place as the next corner");
        if (!(outline[k].radius > 0)) return corner_fault(k, "radius", "must be more than 0");
    }
    for (size_t k = 0; k < n; ++k) {
        const Bend here = bend_at(outline, k), next = bend_at(outline, k + 1);
        if (!std::isfinite(here.cut)) return corner_fault(k, "radius", "the track turns back on itself here");
        const double edge = distance(corner_at(outline, k), corner_at(outline, k + 1));
        if (here.cut + next.cut > edge) {
            // The larger bend is the one to ease.
            const size_t at = here.cut >= next.cut ? k : (k + 1) % n;
            const size_t other = at == k ? (k + 1) % n : k;
            return corner_fault(at, "radius", "does not fit: with the bend at corner " + std::to_string(other) +
                                                  ", the edge between them is too short");
        }
    }
    return "";
}

std::vector<engine::Vec3> outline_centreline(const std::vector<OutlineCorner>& outline) {
    std::vector<engine::Vec3> out;
    Point here{0, 0};
    for (size_t k = 0; k < outline.size(); ++k) {
        const Bend b = bend_at(outline, k);
        add_straight(out, here, b.start);
        here = add_bend(out, b);
    }
    add_home_straight(out, here);
    return out;
}

}  // namespace racekit
