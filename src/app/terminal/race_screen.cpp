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
#include "app/frontend/race_strip.h"

namespace terminal {
namespace {

constexpr int kPanelWidth = 30;

void at(int x, int y, const std::string& s, attr_t attr = A_NORMAL) {
    if (y < 0 || y >= LINES || x >= COLS) return;
    std::string t = fit(s, COLS - x);
    attron(attr);
    mvaddnstr(y, x, t.c_str(), static_cast<int>(t.size()));
    attroff(attr);
}

std::string bar(float f, int width) {
    int filled = std::clamp(static_cast<int>(std::lround(f * static_cast<float>(width))), 0, width);
    std::string s = "[";
    for (int i = 0; i < filled; ++i) s += "█";
    return s + std::string(static_cast<size_t>(width - filled), ' ') + "]";
}

// Five rows a glyph: the countdown is read from across the room.
const char* const* big_glyph(char c) {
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
    int width = glyphs * 6 - 1;
    int x = x0 + std::max(0, (w - width) / 2), y = y0 + std::max(0, (h - 5) / 2);
    for (int g = 0; g < glyphs; ++g) {
        const char* const* rows = big_glyph(text[static_cast<size_t>(g)]);
        if (!rows) continue;
        for (int r = 0; r < 5; ++r) at(x + g * 6, y + r, rows[r], A_BOLD | COLOR_PAIR(kWarn));
    }
}

char marker(const racing::RacerView& r, int opponent) {
    return r.player ? '@' : static_cast<char>('0' + std::min(opponent, 9));
}

float race_distance(const racing::RacerView& r, float lap_length) {
    return (static_cast<float>(std::max(r.lap, 1) - 1) + r.lap_progress) * lap_length;
}

void draw_standings(const racing::RaceView& race, float throttle, int x, int y) {
    std::vector<const racing::RacerView*> order;
    for (const auto& r : race.racers) order.push_back(&r);
    std::stable_sort(order.begin(), order.end(), [](auto* a, auto* b) { return a->position < b->position; });
    float lap_length = std::max(race.track_length, 1.0f);
    at(x, y, "Pos  Rider            Gap", A_BOLD);
    const racing::RacerView* leader = order.empty() ? nullptr : order.front();
    int row = y + 1;
    for (const racing::RacerView* r : order) {
        int opponent = 0;
        for (const auto& o : race.racers) {
            if (!o.player) ++opponent;
            if (&o == r) break;
        }
        char gap[24] = "";
        if (r != leader && leader) {
            // Metres behind the leader, at the leader's pace.
            float metres = race_distance(*leader, lap_length) - race_distance(*r, lap_length);
            float pace = std::max(leader->speed / 3.6f, 5.0f);
            std::snprintf(gap, sizeof gap, "+%.1fs", static_cast<double>(std::max(metres, 0.0f) / pace));
        }
        char line[96];
        std::string name = fit(r->name, 14);
        std::snprintf(line, sizeof line, "%-3d  %c ", r->position, marker(*r, opponent));
        attr_t a = r->player ? (A_BOLD | A_REVERSE | COLOR_PAIR(kPlayer)) : COLOR_PAIR(kRival);
        at(x, row, std::string(line) + pad(name, 14) + " " + gap, a);
        ++row;
    }
    const racing::RacerView* me = nullptr;
    for (const auto& r : race.racers)
        if (r.player) me = &r;
    ++row;
    if (me) {
        char line[96];
        std::snprintf(line, sizeof line, "Lap %d/%d   %s", me->lap, me->laps, race_clock(race.race_time).c_str());
        at(x, row++, line, A_BOLD);
        std::snprintf(line, sizeof line, "Speed    %s %3.0f km/h", bar(me->speed / std::max(me->top_speed, 1.0f), 10).c_str(),
                      static_cast<double>(me->speed));
        at(x, row++, line);
    }
    at(x, row++, "Throttle " + bar(throttle, 10));
}

}  // namespace

void draw_race_view(const racing::RaceView& race, float throttle, int top) {
    int map_w = std::max(10, COLS - kPanelWidth - 1), map_h = std::max(4, LINES - 1 - top);
    std::vector<MapPoint> track = oval_track(race.track_length);
    RaceMap map(map_w, map_h, track);
    auto rows = map.rows();
    for (int r = 0; r < map_h; ++r) at(0, top + r, rows[static_cast<size_t>(r)], COLOR_PAIR(kTrack));
    // The start line, then the riders; the player last, on top.
    auto [sx, sy] = map.cell_of(on_oval(track, 0));
    at(sx, top + sy, "┼", A_BOLD);
    for (int pass = 0; pass < 2; ++pass) {
        int opponent = 0;
        for (const auto& r : race.racers) {
            if (!r.player) ++opponent;
            if (r.player != (pass == 1)) continue;
            auto [cx, cy] = map.cell_of(on_oval(track, race_fraction(r) * static_cast<float>(std::max(r.laps, 1))));
            attr_t a = r.player ? (A_BOLD | A_REVERSE | COLOR_PAIR(kPlayer)) : (A_BOLD | COLOR_PAIR(kRival));
            at(cx, top + cy, std::string(1, marker(r, opponent)), a);
        }
    }
    draw_standings(race, throttle, map_w + 1, top);
    if (!race.countdown.empty()) draw_countdown(race.countdown, 0, top, map_w, map_h);
    else if (race.state == racing::RaceState::StartingGrid) at(1, top, " Intro   Enter skips it ", A_BOLD | A_REVERSE);
    else if (race.state == racing::RaceState::Paused) at(1, top, " Paused ", A_BOLD | A_REVERSE);
    if (!race.finish_text.empty()) at(std::max(0, (map_w - columns(race.finish_text)) / 2), top + map_h / 2,
                                      std::string(race.finish_text), A_BOLD | COLOR_PAIR(kWarn));
}

}  // namespace terminal
