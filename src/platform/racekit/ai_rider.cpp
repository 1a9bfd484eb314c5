#include "platform/racekit/ai_rider.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/engine/hot.h"
#include "platform/engine/random.h"
#include "platform/racekit/race_track.h"

namespace racekit {

namespace {

// By difficulty: easy, medium, hard.
constexpr std::array<AiStyle, 3> kStyles{{
    {0.87f, 0.86f, 0.65f, 0.30f, 1.30f, 0.2f, 0.0f, 0.04f, 0.03f},
    {0.91f, 0.91f, 0.80f, 0.15f, 1.20f, 0.5f, 0.3f, 0.03f, 0.04f},
    {0.93f, 0.94f, 0.96f, 0.04f, 1.15f, 0.8f, 0.6f, 0.12f, 0.04f},
}};
constexpr AiStyle kCoolDown{0.5f, 0.85f, 0.7f, 0, 1, 0, 0, 0, 0};

constexpr float kInsideMargin = 1.5f;  // the inside line keeps this far from the edge
constexpr float kLineLead = 15;        // metres of slack to be on the line before a corner
constexpr float kPassLook = 25;        // metres ahead it looks for a slower rider
constexpr float kSameLine = 1.6f;      // closer than this sideways is the same line
constexpr float kPassOffset = 2.4f;    // how far over it moves to pass
constexpr float kDefendLook = 12;      // metres behind it watches when defending
constexpr float kAlongside = 5;        // a rider this close behind is alongside
constexpr float kDefendRoom = 80;      // no defending this close to a corner
constexpr float kSteerShare = 0.6f;    // an AI steers at most this hard
constexpr float kSteerTime = 0.25f;    // seconds to close a gap to its line
constexpr float kReaction = 0.05f;     // seconds of lead on a braking point
// The most of the holdable speed a rider takes a corner at: right at the
// limit, the least turn of the bars towards the inside runs the bike wide.
constexpr float kCornerLimit = 0.985f;

// The scale of top speeds, km/h, over which a faster bike gains its rider pace.
constexpr float kClassScaleFrom = 70, kClassScaleTo = 300;

// 0 for a bike at the bottom of the scale, 1 at the top.
float bike_class(float top_speed) {
    const float lo = kClassScaleFrom, hi = kClassScaleTo;
    return std::clamp((top_speed - lo) / (hi - lo), 0.0f, 1.0f);
}

float pick_line(const BikeState& s, const Corner* here, const Corner* focus, float gap, float edge, const AiStyle& style,
                const Traffic& traffic) {
    float line = s.lateral;
    if (focus) {
        float inside = static_cast<float>(focus->turn) * edge;
        float needed = std::fabs(inside - s.lateral) / (kLineSpeed * kSteerShare) * std::max(s.speed, 5.0f) + kLineLead;
        if (here || gap <= needed) line = inside;
    }
    if (const BikeState* a = traffic.ahead) {
        float d = a->distance - s.distance;
        bool closing = s.speed > a->speed + 0.3f || d < 4;
        if (d < kPassLook && closing && std::fabs(a->lateral - line) < kSameLine)
            line = a->lateral + (a->lateral > 0 ? -kPassOffset : kPassOffset);
    }
    if (const BikeState* b = traffic.behind; b && !here && gap > kDefendRoom) {
        float d = s.distance - b->distance;
        // Only while it comes up from behind: alongside, the line is its own.
        if (d > kAlongside && d < kDefendLook && b->speed > s.speed) line += (b->lateral - line) * style.defend;
    }
    return line;
}

void set_paces(const BikeStats& bike, const AiStyle& style, AiPlan& plan) {
    plan.pace_style = &style;
    plan.pace_bike = bike.top_speed;
    plan.pace_form = plan.form;
    plan.top = std::max(bike.top_speed, 1.0f) / kKmh;
    const RiderPaces paces = rider_paces(style, bike.top_speed, plan.form);
    plan.corner_pace = paces.corners;
    plan.straight = paces.straights * plan.top;
}

}  // namespace

RiderPaces rider_paces(const AiStyle& style, float top_speed, float form) {
    const float gain = style.class_gain * bike_class(top_speed);
    return {std::min(style.straight_pace * form + gain, 1.0f), std::min(style.corner_pace * form + gain, kCornerLimit)};
}

const AiStyle& ai_style(AiDifficulty d) { return kStyles[static_cast<size_t>(d)]; }
const AiStyle& cool_down_style() { return kCoolDown; }

THROTTLE_HOT RiderControls ai_controls(const BikeState& s, const BikeStats& bike, const AiStyle& style, AiPlan& plan,
                          const Traffic& traffic, const RaceTrack& track, const CornerSpot& spot, engine::Random& random) {
    RiderControls c;
    if (plan.pace_style != &style || plan.pace_bike != bike.top_speed || plan.pace_form != plan.form) set_paces(bike, style, plan);
    const float top = plan.top;
    const float gap = spot.ahead;
    const Corner* here = spot.here;
    const Corner* next = spot.next;
    const Corner* focus = here ? here : next;
    const bool new_focus = focus != plan.corner;
    if (new_focus) {
        plan.corner = focus;
        plan.over = focus && random.range(0.0f, 1.0f) < style.mistake_chance ? style.mistake_over : 1.0f;
    }

    const float edge = std::max(track.half_width() - kInsideMargin, 0.0f);
    const float line = std::clamp(pick_line(s, here, focus, gap, edge, style, traffic), -edge, edge);
    c.steer = std::clamp((line - s.lateral) / (kLineSpeed * kSteerTime), -kSteerShare, kSteerShare);

    const float corner_pace = plan.corner_pace;
    float want = plan.straight;
    if (here)
        want = std::min(want, corner_pace * holdable_speed(line_radius(*here, s.lateral), bike.handling) *
                                  (focus == here ? plan.over : 1.0f));
    if (next) {
        if (plan.entry_for != next || plan.entry_style != &style || new_focus) {
            float over = focus == next ? plan.over : 1.0f;
            plan.entry = corner_pace * holdable_speed(line_radius(*next, next->turn * edge), bike.handling) * over;
            plan.entry_for = next;
            plan.entry_style = &style;
        }
        const float entry = plan.entry;
        const float decel = style.brake_use * deceleration(bike.braking);
        float room = (s.speed * s.speed - entry * entry) / (2 * decel);
        if (s.speed > entry && gap <= room + s.speed * kReaction) {
            c.brake = style.brake_use;
            return c;
        }
    }
    c.throttle = want / top;
    return c;
}

std::vector<BikeStats> bike_classes(const std::vector<RosterBike>& roster) {
    std::vector<BikeStats> out;
    for (const RosterBike& b : roster)
        out.push_back({static_cast<float>(b.speed), static_cast<float>(b.braking), static_cast<float>(b.handling),
                       static_cast<float>(b.torque)});
    return out;
}

BikeStats matched_bike(const std::vector<BikeStats>& classes, float top_speed) {
    if (classes.empty()) return {top_speed};
    auto rated = [&](const BikeStats& s) { return BikeStats{top_speed, s.braking, s.handling, s.torque}; };
    if (top_speed < classes.front().top_speed) return rated(classes.front());
    for (size_t i = 1; i < classes.size(); ++i) {
        const BikeStats &lo = classes[i - 1], &hi = classes[i];
        if (top_speed >= hi.top_speed) continue;
        const float share = top_speed - lo.top_speed, span = hi.top_speed - lo.top_speed;
        auto between = [&](float a, float b) { return a + (b - a) * share / span; };
        return {top_speed, between(lo.braking, hi.braking), between(lo.handling, hi.handling),
                between(lo.torque, hi.torque)};
    }
    return rated(classes.back());
}

}  // namespace racekit
