/*
 * Turns the race view into the short texts and the progress fraction shown while riding. The
 * functions keep no state, so they can be called on any frame in any order. The sign of time_left
 * picks the wording: negative means a race over a set number of laps, zero or more a ride against
 * the clock. Missing values come out as a dash or an empty string.
 */
#include "app/frontend/race_strip.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/racekit/lap_records.h"

namespace terminal {

// Halfway round lap 2 of 3 gives (1 + 0.5) / 3 = 0.5. Taking at least one lap avoids a division by
// zero, and the clamps keep odd lap numbers within 0 to 1.
float race_fraction(const racekit::RacerView& r) {
    if (r.finished) return 1.0f;
    int laps = std::max(1, r.laps);
    float lap = static_cast<float>(std::clamp(r.lap, 1, laps) - 1);
    return std::clamp((lap + std::clamp(r.lap_progress, 0.0f, 1.0f)) / static_cast<float>(laps), 0.0f, 1.0f);
}

std::string race_clock(float seconds) { return racekit::time_text(seconds); }

std::string lap_line(const racekit::RaceView& race, const racekit::RacerView& me) {
    char buf[48];
    if (race.time_left < 0) {
        std::snprintf(buf, sizeof buf, "Lap %d/%d", me.lap, me.laps);
        return buf;
    }
    // The lap number counts the lap under way, so the laps done are one fewer, and never below 0.
    std::snprintf(buf, sizeof buf, "Laps done %d   Last lap ", std::max(me.lap - 1, 0));
    return buf + (me.last_lap > 0 ? race_clock(me.last_lap) : std::string("-"));
}

std::string lap_or_dash(float seconds) { return seconds > 0 ? race_clock(seconds) : std::string("-"); }

std::string best_line(const racekit::RaceView& race, const racekit::RacerView& me) {
    return "Best lap " + lap_or_dash(race.time_left >= 0 ? race.track.best_lap : me.best_lap);
}

std::string track_best_line(const racekit::RaceView& race) { return "Track best " + lap_or_dash(race.track.best_lap); }

std::string clock_line(const racekit::RaceView& race) {
    if (race.time_left < 0) return race_clock(race.race_time);
    // A ride with no limit is a time trial, whose scene keeps its own lap clock.
    if (race.no_limit) return {};
    // Rounding up keeps 0:01 on show until the time is really gone; 89.2 s left reads 1:30.
    int seconds = static_cast<int>(std::ceil(race.time_left));
    char buf[32];
    std::snprintf(buf, sizeof buf, "%d:%02d left", seconds / 60, seconds % 60);
    return buf;
}

std::string ghost_gap(const racekit::GhostView& ghost) {
    if (!ghost.shown) return {};
    // Tenths, as the clock shows them; a gap that rounds to nothing is even.
    int tenths = static_cast<int>(std::lround(std::fabs(ghost.gap) * 10));
    char buf[32];
    std::snprintf(buf, sizeof buf, "%s%d.%d", tenths == 0 || ghost.gap > 0 ? "+" : "\u2212", tenths / 10, tenths % 10);
    return buf;
}

// A negative gap on either side means there is none to compare. A rider 3.2 s back against the
// player's 1.5 s gives "+1.7 s"; a rider ahead gets the minus, and a level one an empty string.
std::string gap_to_player(float rider_gap, float player_gap) {
    if (rider_gap < 0 || player_gap < 0) return {};
    const float behind = rider_gap - player_gap;
    int tenths = static_cast<int>(std::lround(std::fabs(behind) * 10));
    if (tenths == 0) return {};
    char buf[32];
    std::snprintf(buf, sizeof buf, "%s%d.%d s", behind > 0 ? "+" : "\u2212", tenths / 10, tenths % 10);
    return buf;
}

// Writes `out` only when it returns true. With 80 km/h advised, 83 stays quiet and 84 calls,
// provided the corner is under 90 away.
bool too_fast_call(const racekit::RaceView& race, const racekit::RacerView& me, char (&out)[48]) {
    // A few km/h over is within what the called speed keeps in hand; further
    // out than this the rider has time to brake later.
    constexpr float kOver = 3, kNear = 90;
    const racekit::PlayerView& p = race.player;
    if (!p.corner_ahead || !(me.speed > p.corner_advised + kOver) || p.corner_distance >= kNear) return false;
    std::snprintf(out, sizeof out, "Too fast! Brake to %.0f km/h", static_cast<double>(p.corner_advised));
    return true;
}

std::string ghost_line(const racekit::RaceView& race) {
    std::string gap = ghost_gap(race.ghost);
    return gap.empty() ? gap : "Ghost " + gap;
}

}  // namespace terminal
