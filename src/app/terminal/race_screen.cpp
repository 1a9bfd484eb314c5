/*
 * Paints a race straight onto the curses screen: the track map with a marker for each rider, a
 * panel of standings and gauges beside it, and a countdown, finish text or banner on top. The
 * result view instead gathers styled lines in order of importance and prints as many as the rows
 * allow. All text goes out through one clipping helper, and whatever is painted later covers what
 * is already in those cells, so the order of the calls decides what stays visible. Nothing is
 * remembered between frames, and erasing and refreshing the screen are left to the caller.
 */
#include "app/terminal/race_screen.h"

#include <curses.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "app/terminal/cells.h"
#include "app/terminal/palette.h"
#include "app/terminal/race_map.h"
#include "app/terminal/screen.h"
#include "app/frontend/race_strip.h"

namespace terminal {
namespace {

constexpr int kPanelWidth = kRacePanelColumns;
constexpr int kScreenGridWidth = 80;

// Rows off the terminal and columns past its right edge are skipped, and text is fitted to the
// columns left, so callers need not clip, but x must be 0 or more. mvaddnstr counts bytes, hence
// the byte size of the fitted string rather than its columns.
void at(int x, int y, const std::string& s, attr_t attr = A_NORMAL) {
    if (y < 0 || y >= LINES || x >= COLS) return;
    std::string t = fit(for_terminal(s), COLS - x);
    attron(attr);
    mvaddnstr(y, x, t.c_str(), static_cast<int>(t.size()));
    attroff(attr);
}

// Takes f as 0..1 and rounds to the nearest cell: 0.26 of width 10 gives 3 blocks and 7 spaces.
// The clamp keeps the space count from going negative when f is out of range, so the bar is width
// + 2 columns whatever the value.
std::string bar(float f, int width) {
    int filled = std::clamp(static_cast<int>(std::lround(f * static_cast<float>(width))), 0, width);
    std::string s = "[";
    for (int i = 0; i < filled; ++i) s += "█";
    return s + std::string(static_cast<size_t>(width - filled), ' ') + "]";
}

// Five rows a glyph: the countdown is read from across the room.
const char* const* big_glyph(char c) {
    // Each row must be exactly five columns wide, since draw_countdown places glyphs six columns
    // apart. The tables are static because the caller reads them through the returned pointer.
    static const char* const three[] = {"█████", "    █", " ████", "    █", "█████"};
    static const char* const two[] = {"█████", "    █", "█████", "█    ", "█████"};
    static const char* const one[] = {"  █  ", " ██  ", "  █  ", "  █  ", " ███ "};
    static const char* const g[] = {" ████", "█    ", "█  ██", "█   █", " ████"};
    static const char* const o[] = {" ███ ", "█   █", "█   █", "█   █", " ███ "};
    switch (c) {
        case '3': return three;
        case '2': return two;
        case '1': return one;
        case 'G': return g;
        case 'O': return o;
        default: return nullptr;
    }
}

void draw_countdown(std::string_view text, int x0, int y0, int w, int h) {
    int glyphs = static_cast<int>(text.size());
    // Five columns and a gap for each glyph, less the last gap: "GO" is 11 wide, so in a 49-column
    // map it starts at column 19.
    int width = glyphs * 6 - 1;
    int x = x0 + std::max(0, (w - width) / 2), y = y0 + std::max(0, (h - 5) / 2);
    for (int g = 0; g < glyphs; ++g) {
        const char* const* rows = big_glyph(text[static_cast<size_t>(g)]);
        // A character without a glyph still takes up its six columns, so the others keep their
        // places.
        if (!rows) continue;
        for (int r = 0; r < 5; ++r) at(x + g * 6, y + r, rows[r], A_BOLD | COLOR_PAIR(kWarn));
    }
}

// `opponent` counts from 1 over the non-player riders in the order of race.racers. The standings
// and the map both count that way, so a rider has the same digit in each; from the ninth on they
// all show '9'.
char marker(const racekit::RacerView& r, int opponent) {
    return r.player ? '@' : static_cast<char>('0' + std::min(opponent, 9));
}

void draw_standings(const racekit::RaceView& race, float throttle, int x, int y) {
    const racekit::RacerView* me = racekit::player_of(race);
    // Pointers into race.racers, not copies: the numbering below finds a rider by comparing
    // addresses. The stable sort leaves riders with equal positions in their original order.
    std::vector<const racekit::RacerView*> order;
    for (const auto& r : race.racers) order.push_back(&r);
    std::stable_sort(order.begin(), order.end(), [](auto* a, auto* b) { return a->position < b->position; });
    int row = y;
    // A ride on its own has no order to show.
    if (race.time_left < 0) at(x, row++, "Pos  Rider            Gap", A_BOLD);
    for (const racekit::RacerView* r : order) {
        // A time_left of 0 or more marks a ride without standings, so no row is printed; a
        // negative one marks a race.
        if (race.time_left >= 0) break;
        int opponent = 0;
        for (const auto& o : race.racers) {
            // Counted before the address test, so that an opponent's own entry is included in its
            // number.
            if (!o.player) ++opponent;
            if (&o == r) break;
        }
        std::string gap = me && !r->player ? gap_to_player(r->gap, me->gap) : "";
        if (r->estimated && !gap.empty()) gap += " est.";
        char line[96];
        std::string name = fit(r->name, 14);
        std::snprintf(line, sizeof line, "%-3d  %c ", r->position, marker(*r, opponent));
        attr_t a = r->player ? (A_BOLD | A_REVERSE | COLOR_PAIR(kPlayer)) : COLOR_PAIR(kRival);
        at(x, row, std::string(line) + pad(name, 14) + " " + gap, a);
        ++row;
    }
    ++row;
    char line[96];
    if (me) {
        // A race's scene shows its lap, clock and speed in the bar above the
        // map, a time trial's its lap clock, laps and bests: none said again here.
        const bool in_race = race.time_left < 0;
        if (in_race) {
            at(x, row++, best_line(race, *me));
            at(x, row++, track_best_line(race));
        } else if (!race.no_limit) {
            at(x, row++, clock_line(race), A_BOLD);
            at(x, row++, lap_line(race, *me));
            at(x, row++, best_line(race, *me));
        }
        if (std::string ghost = ghost_line(race); !ghost.empty())
            at(x, row++, ghost, race.ghost.gap > 0 ? COLOR_PAIR(kWarn) : COLOR_PAIR(kPlayer));
        ++row;
        // The floor of 1 avoids dividing by zero when no top speed is set. At 120 of 200 km/h the
        // bar shows 6 blocks of 10.
        const std::string speed = "Speed    " + bar(me->speed / std::max(me->top_speed, 1.0f), 10);
        std::snprintf(line, sizeof line, " %3.0f km/h", static_cast<double>(me->speed));
        at(x, row++, in_race ? speed : speed + line, A_BOLD);
    }
    at(x, row++, "Throttle " + bar(throttle, 10));
    at(x, row++, "Brake    " + bar(race.player.brake, 10));
    const racekit::PlayerView& p = race.player;
    if (p.corner_ahead) {
        ++row;
        const char* way = p.corner_turn > 0 ? "left" : "right";
        // At zero or less the corner has been reached, so the distance is left out.
        if (p.corner_distance > 0)
            std::snprintf(line, sizeof line, "Next corner %s in %.0f m", way, static_cast<double>(p.corner_distance));
        else
            std::snprintf(line, sizeof line, "In a %s corner", way);
        at(x, row++, line, A_BOLD);
        // The window's call over the track, said in the panel's corner line.
        char call[48];
        // The call takes the place of the advised speed, so either way one row is used and the
        // lines below stay put.
        if (me && too_fast_call(race, *me, call)) {
            at(x, row++, call, A_BOLD | COLOR_PAIR(kWarn));
        } else {
            std::snprintf(line, sizeof line, "  take it at %.0f km/h", static_cast<double>(p.corner_advised));
            at(x, row++, line);
        }
    }
    if (me && me->sliding) at(x, row++, "Running wide!", A_BOLD | COLOR_PAIR(kWarn));
    if (me && me->fallen) at(x, row++, "Down! Getting back on", A_BOLD | COLOR_PAIR(kWarn));
}

// The track's centreline, or an oval of its length for a race that has none.
std::vector<MapPoint> centreline(const racekit::RaceView& race) {
    std::vector<MapPoint> line;
    line.reserve(race.track.points.size());
    for (const auto& p : race.track.points) line.push_back({p.x, p.z});
    // Fewer than three points enclose no area. The oval always has points, so callers may use
    // front() on the result.
    return line.size() >= 3 ? line : oval_track(race.track_length);
}

MapPoint where(const racekit::RaceView& race, const std::vector<MapPoint>& line, const racekit::RacerView& r) {
    // This limit must match the one in centreline(), or riders would be placed on a different
    // shape from the one drawn.
    if (race.track.points.size() >= 3) return {r.x, r.z};
    // Race fraction times laps gives laps ridden, and on_oval drops the whole ones: half of a
    // 3-lap race is 1.5, so halfway round.
    return on_oval(line, race_fraction(r) * static_cast<float>(std::max(r.laps, 1)));
}

}  // namespace

// On an 80-column, 24-row terminal with top at 4, the map is 80 - 30 - 1 = 49 columns by 24 - 1 -
// 4 = 19 rows; the last row is left for the help line. The lower limits keep the map drawable on a
// tiny terminal, where at() clips the excess.
void draw_race_view(const racekit::RaceView& race, float throttle, int top, bool with_panel) {
    // The panel beside the map is where the scene's riding buttons stand: the
    // right of the game's grid, however wide the terminal.
    int map_w = std::max(10, std::min(COLS, origin_x() + kScreenGridWidth) - kPanelWidth - 1), map_h = std::max(4, LINES - 1 - top);
    const std::vector<MapPoint> line = centreline(race);
    RaceMap map(map_w, map_h, line);
    auto rows = map.rows();
    for (int r = 0; r < map_h; ++r) at(0, top + r, rows[static_cast<size_t>(r)], COLOR_PAIR(kTrack));
    // The start line, then the riders; the player last, on top.
    auto [sx, sy] = map.cell_of(line.front());
    // Map cells count from the map's own corner. It sits at column 0, so only the row needs
    // shifting, by `top`.
    at(sx, top + sy, "┼", A_BOLD);
    // The ghost of the best lap under everyone: a dim you.
    if (race.ghost.shown) {
        auto [gx, gy] = map.cell_of({race.ghost.x, race.ghost.z});
        at(gx, top + gy, "@", A_DIM | COLOR_PAIR(kTrack));
    }
    for (int pass = 0; pass < 2; ++pass) {
        int opponent = 0;
        for (const auto& r : race.racers) {
            // Counted in both passes and before the skip, so the digits do not depend on which
            // riders a pass draws.
            if (!r.player) ++opponent;
            if (r.player != (pass == 1)) continue;
            auto [cx, cy] = map.cell_of(where(race, line, r));
            attr_t a = r.player ? (A_BOLD | A_REVERSE | COLOR_PAIR(kPlayer)) : (A_BOLD | COLOR_PAIR(kRival));
            at(cx, top + cy, std::string(1, marker(r, opponent)), a);
        }
    }
    if (with_panel) draw_standings(race, throttle, map_w + 1, top);
    // The big countdown would be cut by a panel over the race: it waits behind it too.
    if (race.countdown != racekit::CountdownPhase::None) {
        if (with_panel) draw_countdown(racekit::countdown_word(race.countdown, race.countdown_number), 0, top, map_w, map_h);
    } else if (!race.finish_text.empty()) {
        if (!with_panel) return;
        at(std::max(0, (map_w - static_cast<int>(race.finish_text.size())) / 2), top + map_h / 2, std::string(race.finish_text),
           A_BOLD | COLOR_PAIR(kWarn));
    } else {
        // Above the map, where the race's own display stands while it is racing.
        int banner = std::max(0, top - 2);
        // Other states get no banner. This branch is reached only with no countdown and no finish
        // text.
        if (race.state == racekit::RaceState::StartingGrid) {
            std::string title = " Intro";
            if (!race.track.name.empty()) title += ": " + std::string(race.track.name);
            at(1, banner, title + "   Enter skips it ", A_BOLD | A_REVERSE);
        } else if (race.state == racekit::RaceState::Paused) {
            at(1, banner, " Paused ", A_BOLD | A_REVERSE);
        }
    }
}

void draw_race_result(const frontend::RaceResult& res, int top) {
    int x = std::max(0, (COLS - kScreenGridWidth) / 2), width = std::min(COLS, kScreenGridWidth);
    int rows = LINES - 1 - top;
    // With `top` at 19, a 24-row terminal has exactly 4 rows here, the fewest that are drawn in.
    if (rows < 4) return;
    auto entry = [&](const frontend::ResultRow& r, bool wide) {
        std::string t = frontend::row_time(r);
        char head[16];
        std::snprintf(head, sizeof head, "%d ", r.position);
        return wide ? std::string(head) + pad(fit(r.name, 16), 16) + "  " + t : std::string(head) + fit(r.name, 10) + " " + t;
    };
    std::vector<std::pair<std::string, attr_t>> lines;
    // The table takes a heading, a row for each rider, your time and the coins, so riders + 3; the
    // fourth extra row leaves room for advice. Six riders need 10 rows, otherwise the compact form
    // is used.
    bool one_line = rows < static_cast<int>(res.order.size()) + 4;
    if (one_line) {
        // As many riders a line as fit, so nobody, you least of all, is cut off.
        std::string order;
        for (const auto& r : res.order) {
            std::string e = entry(r, false);
            // The 3 is the separator: 70 columns used and an entry of 12 make 85, over 80, so the
            // entry starts a new line.
            if (!order.empty() && static_cast<int>(order.size() + 3 + e.size()) > width) {
                lines.push_back({order, A_BOLD});
                order.clear();
            }
            order += (order.empty() ? "" : "   ") + e;
        }
        // The last line is still pending after the loop. It is not empty, as the compact form is
        // chosen only when there is at least one rider.
        lines.push_back({order, A_BOLD});
    } else {
        lines.push_back({"Finish   Rider             Time", A_BOLD});
        for (const auto& r : res.order) lines.push_back({"  " + entry(r, true), r.player ? (A_BOLD | A_REVERSE) : A_NORMAL});
    }
    std::string mine = res.you_finished ? "Your time " + race_clock(res.your_time) : std::string("You did not finish");
    mine += "   " + frontend::best_lap_text(res);
    std::string coins = frontend::balance_text(res);
    // Sharing a line when both texts fit frees a row for the advice below.
    if (one_line && static_cast<int>(mine.size() + 3 + coins.size()) <= width) {
        lines.push_back({mine + "   " + coins, A_BOLD});
    } else {
        lines.push_back({mine, A_NORMAL});
        lines.push_back({coins, A_BOLD});
    }
    if (res.has_next) {
        const attr_t look = frontend::likely_to_lose(res) ? (A_BOLD | COLOR_PAIR(kWarn)) : A_NORMAL;
        std::vector<std::string> advice = wrap(frontend::next_level_advice(res), width);
        // Short of rows, the advice goes before the rivals' speeds it follows from.
        if (static_cast<int>(lines.size() + advice.size()) < rows) lines.push_back({frontend::next_level_line(res), look});
        for (std::string& part : advice) lines.push_back({std::move(part), look});
    }
    // Lines beyond the available rows are dropped from the end, so the order they were added in is
    // their priority.
    for (int i = 0; i < static_cast<int>(lines.size()) && i < rows; ++i)
        at(x, top + i, fit(lines[static_cast<size_t>(i)].first, width), lines[static_cast<size_t>(i)].second);
}

}  // namespace terminal
