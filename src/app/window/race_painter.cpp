#include "app/window/race_painter.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "app/terminal/race_strip.h"
#include "app/window/palette.h"

namespace window {
namespace {

using palette::kHudBack;
using palette::kPlayer;
constexpr Colour kPlayerHalo{255, 255, 255};
constexpr Colour kOpponents[] = {{64, 200, 255}, {170, 230, 60}, {190, 120, 255}, {255, 160, 40}, {240, 240, 240}};
// The camera shows this much of the track from top to bottom, whatever the window's size.
constexpr float kMetresHigh = 200;

Colour bike_colour(const BikePlace& b) {
    if (b.player) return kPlayer;
    return kOpponents[static_cast<size_t>(b.number - 1) % std::size(kOpponents)];
}

// An arrow pointing along the heading, `size` pixels long.
void arrow(Canvas& canvas, Point at, float heading, float size, Colour c) {
    // Screen y grows downwards while z grows up the screen.
    float fx = std::sin(heading), fy = -std::cos(heading);
    float sx = -fy, sy = fx;
    float l = size / 2, w = size * 0.32f;
    Point pts[] = {{at.x + fx * l, at.y + fy * l},
                   {at.x - fx * l + sx * w, at.y - fy * l + sy * w},
                   {at.x - fx * l * 0.55f, at.y - fy * l * 0.55f},
                   {at.x - fx * l - sx * w, at.y - fy * l - sy * w}};
    // Concave at the tail: two triangles.
    Point left[] = {pts[0], pts[1], pts[2]};
    Point right[] = {pts[0], pts[2], pts[3]};
    canvas.polygon(left, c);
    canvas.polygon(right, c);
}

const racing::RacerView* player_of(const racing::RaceView& race) {
    for (const auto& r : race.racers)
        if (r.player) return &r;
    return nullptr;
}

}  // namespace

void RacePainter::follow_player(const racing::RaceView& race, const SDL_Rect& area) {
    shape_.update(race);
    shape_.place(race, bikes_);
    auto mine = std::find_if(bikes_.begin(), bikes_.end(), [](const BikePlace& b) { return b.player; });
    if (mine != bikes_.end()) {
        view_.cx = mine->x;
        view_.cz = mine->z;
    }
    // Quarter steps, so the picture is drawn again only when the window's height really changed.
    view_.scale = std::max(0.5f, std::round(static_cast<float>(area.h) / kMetresHigh * 4) / 4);
    view_.ox = static_cast<float>(area.x) + static_cast<float>(area.w) / 2;
    view_.oy = static_cast<float>(area.y) + static_cast<float>(area.h) / 2;
}

void RacePainter::paint_world(Canvas& canvas, const racing::RaceView& race, const SDL_Rect& area) {
    paint_track(canvas, race, area);
    paint_bikes(canvas, race, area);
}

void RacePainter::paint_track(Canvas& canvas, const racing::RaceView& race, const SDL_Rect& area) {
    follow_player(race, area);
    // Ground all round the track, as far as the camera can look past its edge.
    int margin = std::max(area.w, area.h) / 2 + 16;
    world_layer_.update(canvas.renderer(), shape_, view_.scale, margin, true);
    world_layer_.draw_centred(canvas, view_.cx, view_.cz, area);
}

void RacePainter::paint_bikes(Canvas& canvas, const racing::RaceView& race, const SDL_Rect&) {
    (void)race;
    // Bikes are drawn larger than life so they read at any zoom.
    float size = std::max(18.0f, view_.scale * 7);
    for (int pass = 0; pass < 2; ++pass)
        for (const BikePlace& b : bikes_) {
            if (b.player != (pass == 1)) continue;  // the player on top
            Point at = view_.to_screen(b.x, b.z);
            if (b.player) canvas.ring(at, size * 0.8f, 2, kPlayerHalo);
            if (b.player) arrow(canvas, at, b.heading, size * 1.25f, kPlayerHalo);
            arrow(canvas, at, b.heading, size, bike_colour(b));
        }
}

void RacePainter::paint_minimap(Canvas& canvas, const racing::RaceView&, const SDL_Rect& box) {
    constexpr int kPad = 10;
    float span_x = std::max(1.0f, shape_.max_x() - shape_.min_x() + 2 * shape_.width());
    float span_z = std::max(1.0f, shape_.max_z() - shape_.min_z() + 2 * shape_.width());
    float scale = std::min(static_cast<float>(box.w - 2 * kPad) / span_x, static_cast<float>(box.h - 2 * kPad) / span_z);
    map_layer_.update(canvas.renderer(), shape_, scale, 0, false);
    canvas.fill(box, kHudBack);
    // The map in the middle of its box.
    int x = box.x + (box.w - static_cast<int>(span_x * scale)) / 2;
    int y = box.y + (box.h - static_cast<int>(span_z * scale)) / 2;
    map_layer_.draw_whole(canvas, x, y);
    for (int pass = 0; pass < 2; ++pass)
        for (const BikePlace& b : bikes_) {
            if (b.player != (pass == 1)) continue;
            Point p = map_layer_.at(b.x, b.z);
            canvas.disc({p.x + static_cast<float>(x), p.y + static_cast<float>(y)}, b.player ? 5.0f : 3.5f, bike_colour(b));
        }
}

void RacePainter::paint_panel(Canvas& canvas, const racing::RaceView& race, const Grid& grid, const SDL_Rect& box,
                              const RaceMoment& moment) {
    canvas.fill(box, kHudBack);
    const racing::RacerView* me = player_of(race);
    int size = grid.text_size(), big = grid.heading_size() * 2;
    int x = box.x + 12, y = box.y + 8;
    char line[96];
    std::snprintf(line, sizeof line, "%.0f", me ? static_cast<double>(me->speed) : 0.0);
    int w = canvas.print(line, x, y, big, palette::kText, Align::Left, Face::Bold);
    canvas.print("km/h", x + w + 8, y + big - canvas.text().line_height(size), size, palette::kDimText);
    y += canvas.text().line_height(big, Face::Bold);
    if (me) {
        std::snprintf(line, sizeof line, "Position %d/%zu    Lap %d/%d", me->position, race.racers.size(), me->lap, me->laps);
        canvas.print(line, x, y, size, palette::kText, Align::Left, Face::Bold);
        y += canvas.text().line_height(size);
    }
    std::string clock = terminal::race_clock(race.race_time);
    std::snprintf(line, sizeof line, "Time %s    Best lap --", clock.c_str());
    canvas.print(line, x, y, size, palette::kText);
    y += canvas.text().line_height(size);
    // Throttle and brake as two bars.
    int bar_w = box.w - 24, bar_h = std::max(4, size / 3);
    canvas.fill({x, y + 4, bar_w, bar_h}, palette::kSliderTrack);
    canvas.fill({x, y + 4, static_cast<int>(static_cast<float>(bar_w) * moment.throttle), bar_h}, palette::kSliderFill);
    canvas.fill({x, y + 8 + bar_h, bar_w, bar_h}, palette::kSliderTrack);
    canvas.fill({x, y + 8 + bar_h, static_cast<int>(static_cast<float>(bar_w) * moment.brake), bar_h}, palette::kWarning);
}

void RacePainter::paint_hud(Canvas& canvas, const racing::RaceView& race, const Grid& grid, const SDL_Rect& area,
                            const RaceMoment& moment) {
    if (race.state == racing::RaceState::Complete) return;
    int side = std::max(120, area.h / 3);
    paint_minimap(canvas, race, {area.x + area.w - side - 12, area.y + area.h - side - 12, side, side});
    int panel_w = std::max(220, area.w / 4), panel_h = std::max(110, area.h / 5);
    paint_panel(canvas, race, grid, {area.x + 12, area.y + area.h - panel_h - 12, panel_w, panel_h}, moment);

    int mid_x = area.x + area.w / 2, mid_y = area.y + area.h / 2;
    int huge = std::max(40, area.h / 5);
    if (!race.countdown.empty())
        canvas.print(race.countdown, mid_x, mid_y - huge, huge, palette::kFocus, Align::Centre, Face::Bold);
    if (!race.finish_text.empty())
        canvas.print(race.finish_text, mid_x, mid_y - huge / 2, huge / 2, palette::kText, Align::Centre, Face::Bold);
    if (moment.time_scale > 0 && moment.time_scale < 1)
        canvas.print("SLOW MOTION", mid_x, mid_y + huge / 4, grid.heading_size(), palette::kFocus, Align::Centre, Face::Bold);
    if (race.state == racing::RaceState::StartingGrid && race.countdown.empty())
        canvas.print("Intro", mid_x, area.y + area.h / 6, grid.heading_size(), palette::kText, Align::Centre, Face::Bold);
}

}  // namespace window
