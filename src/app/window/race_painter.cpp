#include "app/window/race_painter.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>

#include "app/frontend/race_strip.h"
#include "app/window/palette.h"

namespace window {
namespace {

using palette::kHudBack;
using palette::kPlayer;
constexpr Colour kPlayerHalo{255, 255, 255};
constexpr Colour kGhost{255, 255, 255, 90};  // the best lap's ghost: see-through, under every bike
constexpr Colour kOpponents[] = {{64, 200, 255}, {170, 230, 60}, {190, 120, 255}, {255, 160, 40}, {240, 240, 240}};
// The camera shows this much of the track from top to bottom, whatever the window's size.
constexpr float kMetresHigh = 200;

// Bikes are drawn larger than life so they read at any zoom: pixels long at this many pixels a metre.
float bike_size(float scale) { return std::max(18.0f, scale * 7); }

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
    TrackShape::place(race, bikes_);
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
    float size = bike_size(view_.scale);
    if (race.ghost.shown)
        arrow(canvas, view_.to_screen(race.ghost.x, race.ghost.z), race.ghost.heading * std::numbers::pi_v<float> / 180, size, kGhost);
    for (int pass = 0; pass < 2; ++pass)
        for (const BikePlace& b : bikes_) {
            if (b.player != (pass == 1)) continue;  // the player on top
            Point at = view_.to_screen(b.x, b.z);
            if (b.player) canvas.ring(at, size * 0.8f, 2, kPlayerHalo);
            if (b.down) canvas.ring(at, size * 0.6f, 3, palette::kWarning);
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

// The lines the panel shows under the speed: the place and lap, the time, the
// ghost's gap when there is a ghost, the corner ahead.
int RacePainter::panel_lines(const racing::RaceView& race) {
    return (player_of(race) ? 1 : 0) + 1 + (terminal::ghost_line(race).empty() ? 0 : 1) + (race.player.corner_ahead ? 1 : 0);
}

// Tall enough for every line and both bars, so that one more line (the ghost's)
// does not push the bars out of the panel.
int RacePainter::panel_height(Canvas& canvas, const racing::RaceView& race, const Grid& grid) {
    int size = grid.text_size(), big = grid.heading_size() * 2;
    int bar_h = std::max(4, size / 3);
    return 8 + canvas.text().line_height(big, Face::Bold) + panel_lines(race) * canvas.text().line_height(size) + 8 + 2 * bar_h + 8;
}

void RacePainter::paint_panel(Canvas& canvas, const racing::RaceView& race, const Grid& grid, const SDL_Rect& box) {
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
        std::string laps = terminal::lap_line(race, *me);
        // A ride on its own has no positions.
        if (race.time_left >= 0) std::snprintf(line, sizeof line, "%s", laps.c_str());
        else std::snprintf(line, sizeof line, "Position %d/%zu    %s", me->position, race.racers.size(), laps.c_str());
        canvas.print(line, x, y, size, palette::kText, Align::Left, Face::Bold);
        y += canvas.text().line_height(size);
    }
    std::string clock = terminal::clock_line(race);
    if (race.track.best_lap > 0)
        std::snprintf(line, sizeof line, "Time %s    Best lap %s", clock.c_str(), terminal::race_clock(race.track.best_lap).c_str());
    else
        std::snprintf(line, sizeof line, "Time %s    Best lap --", clock.c_str());
    canvas.print(line, x, y, size, palette::kText);
    y += canvas.text().line_height(size);
    if (std::string ghost = terminal::ghost_line(race); !ghost.empty()) {
        canvas.print(ghost, x, y, size, race.ghost.gap > 0 ? palette::kWarning : palette::kFocus, Align::Left, Face::Bold);
        y += canvas.text().line_height(size);
    }
    const racing::PlayerView& p = race.player;
    if (p.corner_ahead) {
        if (p.corner_distance > 0)
            std::snprintf(line, sizeof line, "Next corner: %.0f km/h in %.0f m", static_cast<double>(p.corner_advised),
                          static_cast<double>(p.corner_distance));
        else
            std::snprintf(line, sizeof line, "In a corner: %.0f km/h holds it", static_cast<double>(p.corner_advised));
        bool too_fast = me && me->speed > p.corner_advised && p.corner_distance < 120;
        canvas.print(line, x, y, size, too_fast ? palette::kWarning : palette::kFocus, Align::Left, Face::Bold);
        y += canvas.text().line_height(size);
    }
    // Throttle and brake as two bars.
    int bar_w = box.w - 24, bar_h = std::max(4, size / 3);
    canvas.fill({x, y + 4, bar_w, bar_h}, palette::kSliderTrack);
    canvas.fill({x, y + 4, static_cast<int>(static_cast<float>(bar_w) * race.player.throttle), bar_h}, palette::kSliderFill);
    canvas.fill({x, y + 8 + bar_h, bar_w, bar_h}, palette::kSliderTrack);
    canvas.fill({x, y + 8 + bar_h, static_cast<int>(static_cast<float>(bar_w) * race.player.brake), bar_h}, palette::kWarning);
}

void RacePainter::paint_hud(Canvas& canvas, const racing::RaceView& race, const Grid& grid, const SDL_Rect& area,
                            const RaceMoment& moment, int clear_below) {
    if (race.state == racing::RaceState::Complete) return;
    int side = std::max(120, area.h / 3);
    int bottom = std::clamp(clear_below, area.y + side + 24, area.y + area.h);
    paint_minimap(canvas, race, {area.x + area.w - side - 12, bottom - side - 12, side, side});
    // Wide enough for its longest line, the corner's, in a small window too.
    int widest = canvas.text().width("In a corner: 999 km/h holds it", grid.text_size(), Face::Bold) + 24;
    int panel_w = std::max({220, area.w / 4, widest}), panel_h = std::max({110, area.h / 5, panel_height(canvas, race, grid)});
    paint_panel(canvas, race, grid, {area.x + 12, bottom - panel_h - 12, panel_w, panel_h});

    int mid_x = area.x + area.w / 2, mid_y = area.y + area.h / 2;
    int huge = std::max(40, area.h / 5);
    // The big texts stand above the player's bike (in the middle), clear of it.
    int above_bike = mid_y - static_cast<int>(bike_size(view_.scale));
    if (race.countdown != racing::CountdownPhase::None)
        canvas.print(racing::countdown_word(race.countdown, race.countdown_number), mid_x, above_bike - canvas.text().line_height(huge, Face::Bold), huge, palette::kFocus,
                     Align::Centre, Face::Bold);
    if (!race.finish_text.empty())
        canvas.print(race.finish_text, mid_x, above_bike - canvas.text().line_height(huge / 2, Face::Bold), huge / 2,
                     palette::kText, Align::Centre, Face::Bold);
    if (moment.time_scale > 0 && moment.time_scale < 1)
        canvas.print("SLOW MOTION", mid_x, mid_y + huge / 4, grid.heading_size(), palette::kFocus, Align::Centre, Face::Bold);
    if (race.state == racing::RaceState::StartingGrid && race.countdown == racing::CountdownPhase::None) {
        // The track's name while the cameras show it round, and how to get on with it.
        char title[96];
        if (race.track.name.empty()) std::snprintf(title, sizeof title, "Intro");
        else std::snprintf(title, sizeof title, "Intro: %.*s", static_cast<int>(race.track.name.size()), race.track.name.data());
        const char* hint = "Enter skips it";
        int big = grid.heading_size(), small = grid.text_size();
        int w = std::max(canvas.text().width(title, big, Face::Bold), canvas.text().width(hint, small)) + 32;
        int title_h = canvas.text().line_height(big, Face::Bold);
        int y = area.y + area.h / 6;
        canvas.fill({mid_x - w / 2, y - 6, w, title_h + canvas.text().line_height(small) + 12}, kHudBack);
        canvas.print(title, mid_x, y, big, palette::kText, Align::Centre, Face::Bold);
        canvas.print(hint, mid_x, y + title_h, small, palette::kDimText, Align::Centre);
    }
}

void RacePainter::paint_result(Canvas& canvas, const frontend::RaceResult& result, const Grid& grid) {
    // The rows below the scene's result panel: the order on the left, the player's facts on the right.
    SDL_Rect box = grid.to_pixels({1, 19, 78, 5});
    canvas.fill(box, kHudBack);
    canvas.outline(box, palette::kPanelEdge, 2);
    int size = grid.text_size(), line_h = canvas.text().line_height(size);
    int x = box.x + 12, y = box.y + 6;
    canvas.print("Finishing order", x, y, size, palette::kDimText, Align::Left, Face::Bold);
    char line[160];
    int col_w = box.w / 4;
    for (size_t i = 0; i < result.order.size() && i < 6; ++i) {
        const frontend::ResultRow& r = result.order[i];
        int cx = x + static_cast<int>(i / 3) * col_w, cy = y + line_h * (1 + static_cast<int>(i % 3));
        std::string time = r.finished || r.estimated ? terminal::race_clock(r.time) : std::string(frontend::without_a_time(r));
        if (r.estimated) time += " est.";
        if ((r.finished || r.estimated) && r.gap > 0) std::snprintf(line, sizeof line, "%d. %.*s  %s  +%.1f s", r.position,
                                                   static_cast<int>(r.name.size()), r.name.data(), time.c_str(),
                                                   static_cast<double>(r.gap));
        else std::snprintf(line, sizeof line, "%d. %.*s  %s", r.position, static_cast<int>(r.name.size()), r.name.data(),
                           time.c_str());
        canvas.print(line, cx, cy, size, r.player ? kPlayer : palette::kText, Align::Left, r.player ? Face::Bold : Face::Regular,
                     col_w - 8);
    }
    int rx = box.x + box.w / 2 + 8, rw = box.w / 2 - 20;
    std::string yours = result.you_finished ? terminal::race_clock(result.your_time) : std::string("--");
    std::string best = result.best_lap > 0 ? terminal::race_clock(result.best_lap) : std::string("--");
    std::snprintf(line, sizeof line, "Your time %s    Best lap here %s", yours.c_str(), best.c_str());
    canvas.print(line, rx, y, size, palette::kText, Align::Left, Face::Bold, rw);
    std::snprintf(line, sizeof line, "Coins won %d    Balance %d", result.coins_won, result.balance);
    canvas.print(line, rx, y + line_h, size, palette::kFocus, Align::Left, Face::Bold, rw);
    if (result.has_next) {
        bool ready = frontend::fast_enough(result);
        canvas.print(frontend::next_level_line(result), rx, y + 2 * line_h, size, ready ? palette::kSliderFill : palette::kWarning, Align::Left,
                     Face::Regular, rw);
        canvas.print(ready ? "Your bike is faster than any of them." : "A faster bike from the garage would make it sure.",
                     rx, y + 3 * line_h, size, palette::kDimText, Align::Left, Face::Regular, rw);
    }
}

}  // namespace window
