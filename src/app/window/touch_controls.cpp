/*
 * Splits off the two lower corners for brake and throttle, decides when they apply, and paints
 * them. The painter takes the rectangles it is given, so touches tested against the same ones
 * match the picture.
 */
#include "app/window/touch_controls.h"

#include <algorithm>

#include "app/window/palette.h"

namespace window {
namespace {

// A share of the width from each side, and of the height from the bottom:
// a thumb's reach either way the phone is held.
constexpr float kAreaWidth = 0.3f, kAreaHeight = 0.35f;

constexpr Colour kBrake{224, 90, 71}, kThrottle{95, 191, 107};

void paint_area(Canvas& canvas, const Rect& r, Colour c, bool held, std::string_view label) {
    canvas.fill(r, {c.r, c.g, c.b, static_cast<uint8_t>(held ? 110 : 48)});
    canvas.outline(r, {c.r, c.g, c.b, 160}, 2);
    // A seventh of the shorter side, held to 10..22: a 120 x 280 area gives 17.
    const int size = std::clamp(std::min(r.w, r.h) / 7, 10, 22);
    canvas.print(label, r.x + r.w / 2, r.y + (r.h - canvas.text().line_height(size, Face::Bold)) / 2, size, palette::kText,
                 Align::Centre, Face::Bold, r.w - 8);
}

}  // namespace

RidingAreas riding_areas(int width, int height) {
    // The cast drops the fraction, so an area is never wider than its share.
    const int w = static_cast<int>(static_cast<float>(width) * kAreaWidth);
    const int h = static_cast<int>(static_cast<float>(height) * kAreaHeight);
    return {{0, height - h, w, h}, {width - w, height - h, w, h}};
}

bool riding(const frontend::Situation& s) {
    // A pause, an ad, a question or help each ends riding, even mid-race.
    return s.racing && !s.race_paused && !s.ad_open && s.asking == frontend::Question::None && !s.help;
}

void paint_riding_areas(Canvas& canvas, const RidingAreas& areas, const frontend::RideControls& held) {
    paint_area(canvas, areas.brake, kBrake, held.brake > 0, "BRAKE");
    paint_area(canvas, areas.throttle, kThrottle, held.throttle > 0, "THROTTLE");
}

}  // namespace window
