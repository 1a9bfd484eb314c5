/*
 * Draws bikes and riders from filled shapes in three views, each laid out in a unit of its own.
 * The view from above turns and scales its points through a Frame, while the side view and the
 * standing rider use the largest unit that fits their box. Looks come from two tables read through
 * pick. Shapes are painted back to front, so the order of the calls decides what covers what.
 */
#include "app/window/bike_art.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <iterator>

namespace window {
namespace {

constexpr Colour kTyre{26, 26, 30};
constexpr Colour kRim{176, 180, 190};
constexpr Colour kMetal{120, 124, 134};
constexpr Colour kEngine{58, 60, 68};
constexpr Colour kSeat{34, 34, 38};

const BikeLook kBikes[] = {
    {{214, 48, 48}, {250, 250, 250}, 0.3f},  {{40, 120, 220}, {255, 214, 64}, 0.6f}, {{250, 170, 30}, {30, 30, 34}, 0.8f},
    {{40, 170, 90}, {240, 240, 240}, 1.0f},  {{130, 70, 200}, {80, 220, 230}, 0.9f}, {{30, 30, 36}, {230, 60, 60}, 1.0f},
    {{235, 235, 240}, {40, 90, 200}, 0.7f},  {{0, 170, 180}, {250, 120, 40}, 1.0f},
};
const RiderLook kRiders[] = {
    {{30, 60, 150}, {240, 240, 240}, {40, 40, 50}},  {{200, 40, 40}, {255, 210, 60}, {30, 30, 40}},
    {{30, 30, 34}, {60, 200, 120}, {200, 200, 220}}, {{240, 120, 20}, {30, 30, 34}, {120, 180, 255}},
    {{120, 40, 160}, {250, 250, 250}, {250, 150, 40}}, {{20, 140, 140}, {250, 90, 150}, {30, 30, 40}},
    {{230, 230, 230}, {220, 40, 40}, {40, 40, 50}},  {{90, 110, 40}, {240, 200, 40}, {30, 30, 40}},
};

template <class T, size_t N>
const T& pick(const T (&table)[N], int number) {
    // In C++ the remainder of a negative number is not positive, so N is added and the remainder
    // taken again. With 8 entries, -1 becomes 7 and 9 becomes 1.
    return table[static_cast<size_t>(((number % static_cast<int>(N)) + static_cast<int>(N)) % static_cast<int>(N))];
}

// Points on a bike from above, in lengths of the bike: u across (right), v along (forward).
struct Frame {
    Point at;
    float length;
    // Both are unit vectors at right angles; the scaling comes from length alone.
    Point f, r;  // forward and right on the screen
    Point operator()(float u, float v) const {
        return {at.x + (f.x * v + r.x * u) * length, at.y + (f.y * v + r.y * u) * length};
    }
};

void quad(Canvas& canvas, const Frame& fr, float u0, float v0, float u1, float v1, Colour c) {
    // The corners run round the outline; in a crossed order the polygon would not be convex.
    Point p[] = {fr(u0, v0), fr(u1, v0), fr(u1, v1), fr(u0, v1)};
    canvas.polygon(p, c);
}

void oval(Canvas& canvas, const Frame& fr, float u, float v, float ru, float rv, Colour c) {
    constexpr int kSides = 12;
    std::array<Point, kSides> p;
    // Twelve points 30 degrees apart stand in for the curve, since the canvas has discs but no
    // ellipses, and the shape must turn with the bike.
    for (int k = 0; k < kSides; ++k) {
        float a = 6.2831853f * static_cast<float>(k) / kSides;
        p[static_cast<size_t>(k)] = fr(u + ru * std::cos(a), v + rv * std::sin(a));
    }
    canvas.polygon(p, c);
}

void stroke(Canvas& canvas, Point a, Point b, float width, Colour c) {
    Point p[] = {a, b};
    canvas.band(p, width, c, false);
}

}  // namespace

BikeLook bike_look(int number) { return pick(kBikes, number); }
RiderLook rider_look(int number) { return pick(kRiders, number); }

void draw_bike_from_above(Canvas& canvas, Point at, float heading, float length, float lean, const BikeLook& bike,
                          const RiderLook& rider) {
    // Screen y grows downward, hence the minus. Heading 0 gives forward (0, -1) and right (1, 0);
    // a quarter turn clockwise gives forward (1, 0) and right (0, 1).
    const Frame fr{at, length, {std::sin(heading), -std::cos(heading)}, {std::cos(heading), std::sin(heading)}};
    lean = std::clamp(lean, -1.0f, 1.0f);
    // The tyres go first so that the body hides their inner ends: the rear one runs up to v =
    // -0.27, and the body begins at -0.3.
    quad(canvas, fr, -0.07f, -0.5f, 0.07f, -0.27f, kTyre);
    quad(canvas, fr, -0.055f, 0.3f, 0.055f, 0.5f, kTyre);
    Point body[] = {fr(-0.12f, -0.3f), fr(0.12f, -0.3f), fr(0.17f, 0.0f), fr(0.13f, 0.26f),
                    fr(0.0f, 0.38f),   fr(-0.13f, 0.26f), fr(-0.17f, 0.0f)};
    canvas.polygon(body, bike.body);
    quad(canvas, fr, -0.035f, -0.3f, 0.035f, 0.34f, bike.trim);
    stroke(canvas, fr(-0.21f, 0.2f), fr(0.21f, 0.2f), std::max(1.5f, length * 0.045f), kMetal);
    // The rider hangs off towards the inside of the corner.
    const float off = lean * 0.12f;
    // The arms start at shoulders that move with the lean but end at fixed points on the
    // handlebar, so the hands stay on it.
    stroke(canvas, fr(off - 0.1f, 0.02f), fr(-0.2f, 0.2f), std::max(1.5f, length * 0.06f), rider.suit);
    stroke(canvas, fr(off + 0.1f, 0.02f), fr(0.2f, 0.2f), std::max(1.5f, length * 0.06f), rider.suit);
    oval(canvas, fr, off, -0.08f, 0.15f, 0.18f, rider.suit);
    // The helmet moves 1.4 times as far as the torso, 0.168 against 0.12 bike lengths at full
    // lean, so the rider seems to tilt and not just slide.
    oval(canvas, fr, off * 1.4f, 0.1f, 0.1f, 0.11f, rider.helmet);
    oval(canvas, fr, off * 1.4f, 0.16f, 0.06f, 0.035f, rider.visor);
}

void draw_bike_from_side(Canvas& canvas, const Rect& box, const BikeLook& bike, const RiderLook* rider) {
    // In wheel radii: 6.4 long, 2.9 high (3.9 with a rider).
    const float high = rider ? 3.9f : 2.9f;
    // The largest wheel radius that fits both ways with 0.2 to spare. For a bike alone in a 330 x
    // 124 box, the width allows 50 and the height 40, so R is 40.
    const float R = std::min(static_cast<float>(box.w) / 6.6f, static_cast<float>(box.h) / (high + 0.2f));
    if (R < 2) return;
    const float g = static_cast<float>(box.y) + (static_cast<float>(box.h) + high * R) / 2;  // the ground
    const float x0 = static_cast<float>(box.x) + (static_cast<float>(box.w) - 6.4f * R) / 2;
    // x runs right from the back of the rear tyre and y runs up from the ground, so a wheel
    // standing on the ground has its centre at y = 1.
    auto p = [&](float x, float y) { return Point{x0 + x * R, g - y * R}; };
    const Point rear = p(1, 1), front = p(5.4f, 1);

    stroke(canvas, rear, p(2.8f, 1.3f), 0.28f * R, kMetal);                     // swingarm
    stroke(canvas, p(2.5f, 1.1f), p(0.9f, 1.55f), 0.22f * R, kRim);             // exhaust
    Point engine[] = {p(2.3f, 0.8f), p(3.4f, 0.8f), p(3.7f, 1.5f), p(2.4f, 1.7f)};
    canvas.polygon(engine, kEngine);
    stroke(canvas, front, p(4.6f, 2.7f), 0.2f * R, kRim);                        // fork
    Point tank[] = {p(1.9f, 1.9f), p(2.6f, 2.5f), p(4.0f, 2.6f), p(4.6f, 2.3f), p(3.9f, 1.6f), p(2.4f, 1.5f)};
    canvas.polygon(tank, bike.body);
    Point tail[] = {p(0.5f, 2.25f), p(2.0f, 2.0f), p(2.2f, 1.6f), p(1.2f, 1.75f)};
    canvas.polygon(tail, bike.body);
    stroke(canvas, p(1.0f, 2.25f), p(2.6f, 2.3f), 0.22f * R, kSeat);
    // The nose grows with the fairing: reach is 0.6 for a fairing of 0.6 and 0.8 for a full one. A
    // bike at 0.4 or less shows its headlamp instead.
    if (bike.fairing > 0.4f) {
        // A fairing round the front, longer on a racer.
        float reach = 0.3f + 0.5f * bike.fairing;
        Point nose[] = {p(4.2f, 2.9f), p(4.9f + reach, 2.2f), p(4.6f + reach, 1.5f), p(3.8f, 1.3f), p(3.8f, 2.4f)};
        canvas.polygon(nose, bike.body);
        stroke(canvas, p(3.9f, 1.9f), p(4.7f + reach, 1.9f), 0.14f * R, bike.trim);
    } else {
        canvas.disc(p(4.85f, 2.55f), 0.32f * R, kRim);  // a round headlamp
    }
    stroke(canvas, p(2.3f, 2.05f), p(4.3f, 2.1f), 0.12f * R, bike.trim);
    for (Point wheel : {rear, front}) {
        canvas.disc(wheel, R, kTyre);
        canvas.ring(wheel, 0.68f * R, 0.14f * R, kRim);
        canvas.disc(wheel, 0.16f * R, kRim);
    }
    // The rider is painted over the finished bike. The helmet tops out at 3.45 + 0.48 = 3.93
    // radii, just over the 3.9 allowed, which the spare 0.2 takes in.
    if (!rider) return;
    const RiderLook& r = *rider;
    const Point hip = p(2.2f, 2.45f), shoulder = p(3.6f, 3.2f), knee = p(3.4f, 1.95f);
    stroke(canvas, hip, knee, 0.5f * R, r.suit);                      // thigh
    stroke(canvas, knee, p(2.6f, 1.35f), 0.36f * R, r.suit);          // shin
    stroke(canvas, hip, shoulder, 0.72f * R, r.suit);                 // back
    stroke(canvas, shoulder, p(4.5f, 2.65f), 0.3f * R, r.suit);       // arm
    canvas.disc(p(3.95f, 3.45f), 0.48f * R, r.helmet);
    Point visor[] = {p(4.05f, 3.6f), p(4.42f, 3.5f), p(4.38f, 3.25f), p(4.0f, 3.3f)};
    canvas.polygon(visor, r.visor);
}

void draw_rider_standing(Canvas& canvas, const Rect& box, const RiderLook& rider) {
    // In heads: 7 high, 2.6 wide.
    const float u = std::min(static_cast<float>(box.h) / 7.2f, static_cast<float>(box.w) / 2.8f);
    if (u < 2) return;
    const float cx = static_cast<float>(box.x) + static_cast<float>(box.w) / 2;
    const float top = static_cast<float>(box.y) + (static_cast<float>(box.h) - 7 * u) / 2;
    // Here y runs down from the top of the head and x is measured from the middle, so paired limbs
    // differ only in the sign of x.
    auto p = [&](float x, float y) { return Point{cx + x * u, top + y * u}; };
    // The legs come before the torso, which ends at 4.2 and so covers their tops at 4.0.
    stroke(canvas, p(-0.35f, 4.0f), p(-0.45f, 6.9f), 0.6f * u, rider.suit);
    stroke(canvas, p(0.35f, 4.0f), p(0.45f, 6.9f), 0.6f * u, rider.suit);
    Point torso[] = {p(-0.85f, 1.5f), p(0.85f, 1.5f), p(0.65f, 4.2f), p(-0.65f, 4.2f)};
    canvas.polygon(torso, rider.suit);
    stroke(canvas, p(-0.85f, 1.7f), p(-1.15f, 4.0f), 0.42f * u, rider.suit);
    stroke(canvas, p(0.85f, 1.7f), p(1.15f, 4.0f), 0.42f * u, rider.suit);
    stroke(canvas, p(0, 1.6f), p(0, 4.1f), 0.25f * u, rider.helmet);  // the suit's stripe
    canvas.disc(p(0, 0.75f), 0.75f * u, rider.helmet);
    Point visor[] = {p(-0.55f, 0.55f), p(0.55f, 0.55f), p(0.45f, 1.0f), p(-0.45f, 1.0f)};
    canvas.polygon(visor, rider.visor);
}

}  // namespace window
