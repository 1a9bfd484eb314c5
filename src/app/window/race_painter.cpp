#include "app/window/race_painter.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "app/frontend/race_strip.h"
#include "app/window/palette.h"

namespace window {
namespace {

using palette::kHudBack;
using palette::kPlayer;
constexpr Colour kOpponents[] = {{64, 200, 255}, {170, 230, 60}, {190, 120, 255}, {255, 160, 40},
                                 {240, 240, 240}, {255, 230, 60}, {60, 230, 190}, {250, 110, 110}};
constexpr Colour kSkid{34, 34, 38};
constexpr Colour kGhost{255, 255, 255, 90};  // the best lap's ghost: see-through, under every bike
constexpr Colour kDust{196, 176, 130, 150};
constexpr float kPi = 3.14159265f;

// Bikes are drawn larger than life so they read at any zoom: pixels long at this many pixels a metre.
float bike_size(float scale) { return std::max(22.0f, scale * 9); }

}  // namespace

Colour RacePainter::racer_colour(const BikePlace& b) {
    if (b.player) return kPlayer;
    return kOpponents[static_cast<size_t>(b.number - 1) % std::size(kOpponents)];
}

void RacePainter::set_player_look(int bike, int rider) {
    player_bike_ = bike_look(bike);
    player_rider_ = rider_look(rider);
}

void RacePainter::follow_player(const racekit::RaceView& race, const Rect& area) {
    shape_.update(race);
    TrackShape::place(race, bikes_);
    lean_and_mark();
    // Quarter steps, so the picture is drawn again only when the window's height really changed.
    layer_scale_ = std::max(0.5f, std::round(static_cast<float>(area.h) / kRestMetresHigh * 4) / 4);
    view_.ox = static_cast<float>(area.x) + static_cast<float>(area.w) / 2;
    view_.oy = static_cast<float>(area.y) + static_cast<float>(area.h) / 2;
    const double seconds = clock_ - last_clock_;
    last_clock_ = clock_;
    CameraFrame aim;
    const bool intro = intro_shot_ >= 0;
    if (intro) aim = fly_over();
    else if (!chase(area, aim)) return;
    // A new track, the clock going back or the bike far from the view (put back on the track): there at once.
    const CameraFrame& now = camera_.frame();
    if (!camera_set_ || camera_track_ != shape_.revision() || seconds < 0 ||
        (!intro && std::hypot(aim.x - now.x, aim.z - now.z) > 80)) {
        camera_.cut_to(aim);
        camera_set_ = true;
        camera_track_ = shape_.revision();
    } else {
        camera_.follow(aim, static_cast<float>(seconds));
    }
    CameraFrame frame = camera_.frame();
    view_.scale = layer_scale_ * kRestMetresHigh / frame.metres_high;
    if (!intro) {
        // However the view eases, the player stays well inside it.
        const BikePlace& mine = *std::find_if(bikes_.begin(), bikes_.end(), [](const BikePlace& b) { return b.player; });
        frame = keeping_in_view(frame, mine.x, mine.z, static_cast<float>(area.w) / 2 / view_.scale,
                                static_cast<float>(area.h) / 2 / view_.scale, 0.7f);
        camera_.cut_to(frame);
    }
    view_.cx = frame.x;
    view_.cz = frame.z;
    // Within a hair of north it is north, and the picture is copied rather than sampled turned.
    view_.turn = std::abs(frame.turn) < 1e-3f ? 0 : frame.turn;
    view_.cos = std::cos(view_.turn);
    view_.sin = std::sin(view_.turn);
}

// Ahead of the player along the heading, the further the faster so the corner
// coming is in view in time, and wider the faster; false with no player.
bool RacePainter::chase(const Rect& area, CameraFrame& aim) const {
    auto mine = std::find_if(bikes_.begin(), bikes_.end(), [](const BikePlace& b) { return b.player; });
    if (mine == bikes_.end()) return false;
    aim.metres_high = metres_high_at(mine->speed);
    const float scale = layer_scale_ * kRestMetresHigh / aim.metres_high;
    const float ahead = look_ahead(mine->speed, static_cast<float>(std::min(area.w, area.h)) / scale);
    aim.x = mine->x + std::sin(mine->heading) * ahead;
    aim.z = mine->z + std::cos(mine->heading) * ahead;
    aim.turn = heading_up_ ? mine->heading : 0;
    return true;
}

// The intro's shots as a flight along the track: round the far side, down
// towards the line, then along the grid to the bikes; each shot framed as its
// camera is, closing in a little as it flies.
CameraFrame RacePainter::fly_over() const {
    struct Shot {
        float seconds;   // how long it flies
        float from, to;  // shares of the lap (negative: before the line)
    };
    static constexpr Shot kShots[] = {{6, 0.35f, 0.6f}, {4, 0.7f, 0.92f}, {4, -0.04f, 0.0f}};
    const Shot& shot = kShots[static_cast<size_t>(std::min(intro_shot_, static_cast<int>(std::size(kShots)) - 1))];
    const float t = std::clamp(intro_seconds_ / shot.seconds, 0.0f, 1.0f);
    const BikePlace at = shape_.at((shot.from + (shot.to - shot.from) * t) * shape_.length());
    return {at.x, at.z, intro_framing_ * (1.2f - 0.2f * t), heading_up_ ? at.heading : 0};
}

void RacePainter::lean_and_mark() {
    headings_.resize(bikes_.size(), 0);
    leans_.resize(bikes_.size(), 0);
    const bool mark = ++skid_frame_ % 3 == 0;
    for (size_t i = 0; i < bikes_.size(); ++i) {
        const BikePlace& b = bikes_[i];
        // Turning right (the heading growing) leans the rider to the right.
        float turn = std::clamp(wrapped(b.heading - headings_[i]) * 30.0f, -1.0f, 1.0f);
        leans_[i] += (turn - leans_[i]) * 0.2f;
        headings_[i] = b.heading;
        if (mark && b.sliding) {
            skids_[skid_next_] = {b.x, b.z, b.heading};
            skid_next_ = (skid_next_ + 1) % skids_.size();
            skid_count_ = std::min(skid_count_ + 1, skids_.size());
        }
    }
}

void RacePainter::paint_world(Canvas& canvas, const racekit::RaceView& race, const Rect& area) {
    paint_track(canvas, race, area);
    paint_bikes(canvas, race, area);
}

void RacePainter::paint_track(Canvas& canvas, const racekit::RaceView& race, const Rect& area) {
    follow_player(race, area);
    // Ground all round the track, as far as the camera can look past its edge.
    int margin = std::max(area.w, area.h) / 2 + 16;
    // Its pixels are kept only once the view turns: a turned view samples them.
    world_layer_.update(canvas, shape_, layer_scale_, margin, true, view_.turn != 0);
    world_layer_.draw_view(canvas, {view_.cx, view_.cz, view_.scale, view_.turn}, area);
}

void RacePainter::paint_bikes(Canvas& canvas, const racekit::RaceView& race, const Rect&) {
    const float size = bike_size(view_.scale);
    if (race.ghost.shown)
        draw_bike_from_above(canvas, view_.to_screen(race.ghost.x, race.ghost.z), race.ghost.heading * kPi / 180 - view_.turn, size * 1.2f, 0,
                             {kGhost, kGhost, 0}, {kGhost, kGhost, kGhost});
    for (size_t k = 0; k < skid_count_; ++k) {
        const Mark& m = skids_[k];
        Point at = view_.to_screen(m.x, m.z);
        const float heading = m.heading - view_.turn;
        Point d{std::sin(heading) * size * 0.3f, -std::cos(heading) * size * 0.3f};
        Point mark[] = {{at.x - d.x, at.y - d.y}, {at.x + d.x, at.y + d.y}};
        canvas.band(mark, std::max(2.0f, size * 0.1f), kSkid, false);
    }
    for (int pass = 0; pass < 2; ++pass)
        for (size_t i = 0; i < bikes_.size(); ++i) {
            const BikePlace& b = bikes_[i];
            if (b.player != (pass == 1)) continue;  // the player on top
            const Point at = view_.to_screen(b.x, b.z);
            const BikeLook look = b.player ? player_bike_ : BikeLook{racer_colour(b), {250, 250, 250}, 0.8f};
            // A rival's rider wears its colour too, so the colour reads from above.
            const RiderLook rider = b.player ? player_rider_ : RiderLook{racer_colour(b), racer_colour(b), {30, 30, 40}};
            if (b.player) canvas.ring(at, size * 0.75f, std::max(2.0f, size * 0.08f), kPlayer);
            if (b.fallen) {
                // Down on its side in a cloud of dust.
                for (int k = 0; k < 3; ++k)
                    canvas.disc({at.x + size * 0.3f * static_cast<float>(k - 1), at.y + size * 0.15f * static_cast<float>(k % 2)},
                                size * 0.35f, kDust);
                draw_bike_from_above(canvas, at, b.heading - view_.turn + kPi / 2, size * 1.2f, 0, look, rider);
                continue;
            }
            draw_bike_from_above(canvas, at, b.heading - view_.turn, size * 1.2f, leans_[i], look, rider);
        }
}

void RacePainter::paint_tags(Canvas& canvas, const Grid& grid, bool racing) {
    const int text = std::max({10, grid.type().least, grid.text_size() * 4 / 5});
    const int line_h = canvas.text().line_height(text, Face::Bold);
    const float size = bike_size(view_.scale);
    auto mine = std::find_if(bikes_.begin(), bikes_.end(), [](const BikePlace& b) { return b.player; });
    char tag[96];
    Rect tags[16];
    size_t placed = 0;
    for (int pass = 0; pass < 2; ++pass)
        for (const BikePlace& b : bikes_) {
            if (b.player != (pass == 1) || b.name.empty()) continue;
            const Point at = view_.to_screen(b.x, b.z);
            const std::string to_me = !b.player && racing && mine != bikes_.end() ? terminal::gap_to_player(b.gap, mine->gap) : "";
            std::snprintf(tag, sizeof tag, "%.*s%s%s", static_cast<int>(b.name.size()), b.name.data(), to_me.empty() ? "" : " ", to_me.c_str());
            // Beside the bike, clear of a pack riding in line: the player's on its left, the rivals' on their right.
            const int w = canvas.text().width(tag, text, Face::Bold) + 10;
            const int gap = static_cast<int>(size * 0.7f);
            const int x = b.player ? static_cast<int>(at.x) - gap - w : static_cast<int>(at.x) + gap;
            int y = static_cast<int>(at.y) - line_h / 2;
            // Tags of a pack stack down instead of covering each other.
            Rect r{x, y, w, line_h};
            for (size_t k = 0; k < placed; ++k)
                if (overlaps(r, tags[k])) r.y = y = tags[k].y + line_h;
            if (placed < std::size(tags)) tags[placed++] = r;
            if (x + w < 0 || y + line_h < 0 || x > grid.width() || y > grid.height()) continue;
            canvas.fill({x, y, w, line_h}, kHudBack);
            canvas.fill({x, y + line_h - 2, w, 2}, racer_colour(b));
            canvas.print(tag, x + 5, y, text, racer_colour(b), Align::Left, Face::Bold);
        }
}

void RacePainter::paint_minimap(Canvas& canvas, const racekit::RaceView&, const Rect& box, int text_size) {
    constexpr int kPad = 10;
    float span_x = std::max(1.0f, shape_.max_x() - shape_.min_x() + 2 * shape_.width());
    float span_z = std::max(1.0f, shape_.max_z() - shape_.min_z() + 2 * shape_.width());
    float scale = std::min(static_cast<float>(box.w - 2 * kPad) / span_x, static_cast<float>(box.h - 2 * kPad) / span_z);
    map_layer_.update(canvas, shape_, scale, 0, false);
    canvas.fill(box, kHudBack);
    // The map in the middle of its box.
    int x = box.x + (box.w - static_cast<int>(span_x * scale)) / 2;
    int y = box.y + (box.h - static_cast<int>(span_z * scale)) / 2;
    map_layer_.draw_whole(canvas, x, y);
    for (int pass = 0; pass < 2; ++pass)
        for (const BikePlace& b : bikes_) {
            if (b.player != (pass == 1)) continue;
            Point p = map_layer_.at(b.x, b.z);
            canvas.disc({p.x + static_cast<float>(x), p.y + static_cast<float>(y)}, b.player ? 5.0f : 3.5f, racer_colour(b));
        }
    // The legend beside the map: each dot's rider, in the order of the race.
    if (bikes_.size() < 2) return;
    const int line_h = canvas.text().line_height(text_size);
    int legend_w = 0;
    for (const BikePlace& b : bikes_) legend_w = std::max(legend_w, canvas.text().width(b.name, text_size));
    legend_w = std::min(legend_w + 34, box.x - 8);
    const int rows = static_cast<int>(bikes_.size());
    Rect legend{box.x - legend_w - 6, box.y + box.h - rows * line_h - 10, legend_w, rows * line_h + 10};
    // On a screen held upright the panel takes the room beside the map: the legend stands above it.
    if (canvas.width() < canvas.height()) {
        legend.w = std::min(legend_w, box.w);
        legend.x = box.x + box.w - legend.w;
        legend.y = box.y - legend.h - 6;
    }
    if (legend.w < 60) return;
    canvas.fill(legend, kHudBack);
    for (int row = 1; row <= rows; ++row)
        for (const BikePlace& b : bikes_) {
            if (b.position != row) continue;
            const int ly = legend.y + 5 + (row - 1) * line_h;
            canvas.disc({static_cast<float>(legend.x + 12), static_cast<float>(ly + line_h / 2)}, b.player ? 5.0f : 4.0f, racer_colour(b));
            canvas.print(b.name, legend.x + 24, ly, text_size, b.player ? kPlayer : palette::kText, Align::Left,
                         b.player ? Face::Bold : Face::Regular, legend.w - 28);
        }
}

void RacePainter::paint_panel(Canvas& canvas, const racekit::RaceView& race, const Grid& grid, const Rect& box, int widest) {
    // The speed, the place, the lap and the clock are in the race's own top bar: this says the rest.
    const int size = grid.text_size(), line_h = canvas.text().line_height(size);
    char best[64], corner[96];
    const racekit::RacerView* me = player_of(race);
    // A race's own best and the stored one, named as the terminal and the result name them.
    if (race.time_left < 0)
        std::snprintf(best, sizeof best, "Best lap %s   Track best %s", terminal::lap_or_dash(me ? me->best_lap : 0).c_str(),
                      terminal::lap_or_dash(race.track.best_lap).c_str());
    else
        std::snprintf(best, sizeof best, "Best lap %s", terminal::lap_or_dash(race.track.best_lap).c_str());
    const racekit::PlayerView& p = race.player;
    const char* way = p.corner_turn > 0 ? "\u25C0 Left" : "Right \u25B6";
    corner[0] = '\0';
    if (p.corner_ahead && p.corner_distance > 0)
        std::snprintf(corner, sizeof corner, "%s %.0f km/h in %.0f m", way, static_cast<double>(p.corner_advised),
                      static_cast<double>(p.corner_distance));
    else if (p.corner_ahead)
        std::snprintf(corner, sizeof corner, "%s: hold %.0f km/h", way, static_cast<double>(p.corner_advised));
    const int text_w = std::max(canvas.text().width(best, size), canvas.text().width(corner, size, Face::Bold));
    Rect r{box.x, box.y, std::max(box.w, text_w + 24), box.h};
    r.w = std::min(r.w, widest);
    canvas.fill(r, kHudBack);
    int x = r.x + 12, y = r.y + 8;
    canvas.print(best, x, y, size, palette::kText, Align::Left, Face::Regular, r.w - 24);
    y += line_h;
    if (std::string ghost = terminal::ghost_line(race); !ghost.empty()) {
        canvas.print(ghost, x, y, size, race.ghost.gap > 0 ? palette::kWarning : palette::kFocus, Align::Left, Face::Bold, r.w - 24);
        y += line_h;
    }
    if (corner[0]) {
        bool too_fast = me && me->speed > p.corner_advised && p.corner_distance < 120;
        canvas.print(corner, x, y, size, too_fast ? palette::kWarning : palette::kFocus, Align::Left, Face::Bold, r.w - 24);
    }
    y += line_h;
    // Throttle and brake as two bars.
    int bar_w = r.w - 24, bar_h = std::max(4, size / 3);
    canvas.fill({x, y + 4, bar_w, bar_h}, palette::kSliderTrack);
    canvas.fill({x, y + 4, static_cast<int>(static_cast<float>(bar_w) * p.throttle), bar_h}, palette::kSliderFill);
    canvas.fill({x, y + 8 + bar_h, bar_w, bar_h}, palette::kSliderTrack);
    canvas.fill({x, y + 8 + bar_h, static_cast<int>(static_cast<float>(bar_w) * p.brake), bar_h}, palette::kWarning);
}

// What the rider must know now, in large letters over the track: a fall, running wide, a corner taken too fast.
void RacePainter::paint_calls(Canvas& canvas, const racekit::RaceView& race, const Grid& grid, const Rect& area) {
    const racekit::RacerView* me = player_of(race);
    if (!me || race.state != racekit::RaceState::Racing) return;
    char line[48];
    const char* call = nullptr;
    Colour colour = palette::kWarning;
    if (me->fallen) call = "You fell! Back on in a moment";
    else if (me->sliding) call = "Running wide!";
    else if (terminal::too_fast_call(race, *me, line)) call = line;
    if (!call) return;
    const int big = grid.heading_size() * 3 / 2;
    const int w = canvas.text().width(call, big, Face::Bold) + 32, h = canvas.text().line_height(big, Face::Bold) + 8;
    const int x = area.x + (area.w - w) / 2, y = area.y + area.h / 5;
    canvas.fill({x, y, w, h}, kHudBack);
    canvas.fill({x, y + h - 3, w, 3}, colour);
    canvas.print(call, x + w / 2, y + 4, big, colour, Align::Centre, Face::Bold);
}

void RacePainter::paint_hud(Canvas& canvas, const racekit::RaceView& race, const Grid& grid, const Rect& area,
                            const RaceMoment& moment, int clear_below) {
    if (race.state == racekit::RaceState::Complete) return;
    paint_tags(canvas, grid, race.state == racekit::RaceState::Racing);
    // The minimap's side from the shorter edge, so a phone held upright keeps the middle clear.
    int side = std::max(120, std::min(area.w, area.h) / 3);
    int bottom = std::clamp(clear_below, area.y + side + 24, area.y + area.h);
    const int small = std::max({10, grid.type().least, grid.text_size() * 4 / 5});
    paint_minimap(canvas, race, {area.x + area.w - side - 12, bottom - side - 12, side, side}, small);
    const int panel_lines = race.ghost.shown ? 4 : 3;
    int panel_w = std::max(220, area.w / 4), panel_h = panel_lines * canvas.text().line_height(grid.text_size()) + 8;
    // Too narrow to stand beside the minimap at a phone's reading size, the panel stands above it, as wide as the screen.
    const bool above = area.w - side - 36 < 18 * grid.text_size();
    // Held upright the map's legend stands above the map: the panel above that.
    const int legend_h = canvas.width() < canvas.height() ? static_cast<int>(bikes_.size()) * canvas.text().line_height(small) + 16 : 0;
    if (above) paint_panel(canvas, race, grid, {area.x + 12, bottom - side - legend_h - panel_h - 24, area.w - 24, panel_h}, area.w - 24);
    else paint_panel(canvas, race, grid, {area.x + 12, bottom - panel_h - 12, panel_w, panel_h}, grid.width() / 2);
    paint_calls(canvas, race, grid, area);
    int mid_x = area.x + area.w / 2, mid_y = area.y + area.h / 2;
    int huge = std::max(40, area.h / 5);
    // The big texts stand above the player's bike (in the middle), clear of it.
    int above_bike = mid_y - static_cast<int>(bike_size(view_.scale));
    if (race.countdown != racekit::CountdownPhase::None)
        canvas.print(racekit::countdown_word(race.countdown, race.countdown_number), mid_x, above_bike - canvas.text().line_height(huge, Face::Bold), huge, palette::kFocus,
                     Align::Centre, Face::Bold);
    if (!race.finish_text.empty())
        canvas.print(race.finish_text, mid_x, above_bike - canvas.text().line_height(huge / 2, Face::Bold), huge / 2,
                     palette::kText, Align::Centre, Face::Bold);
    if (moment.time_scale > 0 && moment.time_scale < 1)
        canvas.print("SLOW MOTION", mid_x, mid_y + huge / 4, grid.heading_size(), palette::kFocus, Align::Centre, Face::Bold);
    if (race.state == racekit::RaceState::StartingGrid && race.countdown == racekit::CountdownPhase::None) {
        // The track's name while the cameras show it round, and how to get on with it.
        char title[96];
        if (race.track.name.empty()) std::snprintf(title, sizeof title, "Intro");
        else std::snprintf(title, sizeof title, "Intro: %.*s", static_cast<int>(race.track.name.size()), race.track.name.data());
        const char* hint = "Enter skips it";
        // Who the player races against.
        char rivals[160] = "Against:";
        for (const BikePlace& b : bikes_) {
            if (b.player) continue;
            size_t used = std::strlen(rivals);
            std::snprintf(rivals + used, sizeof rivals - used, "%s %.*s", used > 8 ? "," : "", static_cast<int>(b.name.size()),
                          b.name.data());
        }
        int big = grid.heading_size(), small = grid.text_size();
        int w = std::max({canvas.text().width(title, big, Face::Bold), canvas.text().width(hint, small),
                          canvas.text().width(rivals, small)}) + 32;
        w = std::min(w, area.w - 24);
        int title_h = canvas.text().line_height(big, Face::Bold), small_h = canvas.text().line_height(small);
        int y = area.y + area.h / 6;
        canvas.fill({mid_x - w / 2, y - 6, w, title_h + 2 * small_h + 12}, kHudBack);
        canvas.print(title, mid_x, y, big, palette::kText, Align::Centre, Face::Bold, w - 16);
        canvas.print(rivals, mid_x, y + title_h, small, palette::kText, Align::Centre, Face::Regular, w - 16);
        canvas.print(hint, mid_x, y + title_h + small_h, small, palette::kDimText, Align::Centre);
    }
}

}  // namespace window
