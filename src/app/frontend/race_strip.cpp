#include "app/frontend/race_strip.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace terminal {

float race_fraction(const racing::RacerView& r) {
    if (r.finished) return 1.0f;
    int laps = std::max(1, r.laps);
    float lap = static_cast<float>(std::clamp(r.lap, 1, laps) - 1);
    return std::clamp((lap + std::clamp(r.lap_progress, 0.0f, 1.0f)) / static_cast<float>(laps), 0.0f, 1.0f);
}

std::string track_strip(std::span<const racing::RacerView> racers, int width) {
    if (width < 2) return std::string(static_cast<size_t>(std::max(width, 0)), '=');
    std::string strip(static_cast<size_t>(width), '=');
    strip.back() = '|';
    std::vector<float> best(static_cast<size_t>(width), -1.0f);
    int opponent = 0;
    for (const auto& r : racers) {
        char mark = r.player ? '@' : static_cast<char>('1' + std::min(++opponent, 9) - 1);
        float f = race_fraction(r);
        // The last cell is the line itself: only those across it stand there.
        int cells = r.finished ? width - 1 : width - 2;
        int at = std::clamp(static_cast<int>(std::floor(f * static_cast<float>(width - 1))), 0, cells);
        auto& here = best[static_cast<size_t>(at)];
        // The player is never hidden behind an opponent on the same cell.
        float rank = f + (r.player ? 2.0f : 0.0f);
        if (rank > here) {
            here = rank;
            strip[static_cast<size_t>(at)] = mark;
        }
    }
    return strip;
}

std::string race_clock(float seconds) {
    if (!(seconds > 0)) seconds = 0;
    int tenths = static_cast<int>(std::floor(seconds * 10.0f + 1e-3f));
    char buf[32];
    std::snprintf(buf, sizeof buf, "%d:%02d.%d", tenths / 600, (tenths / 10) % 60, tenths % 10);
    return buf;
}

std::string player_line(const racing::RaceView& view, float throttle) {
    const racing::RacerView* me = nullptr;
    for (const auto& r : view.racers)
        if (r.player) me = &r;
    int filled = std::clamp(static_cast<int>(std::lround(throttle * 8.0f)), 0, 8);
    std::string bar = "[" + std::string(static_cast<size_t>(filled), '#') + std::string(static_cast<size_t>(8 - filled), ' ') + "]";
    char buf[160];
    if (!me) {
        std::snprintf(buf, sizeof buf, "%s  Throttle %s", race_clock(view.race_time).c_str(), bar.c_str());
        return buf;
    }
    std::snprintf(buf, sizeof buf, "Pos %d/%zu  Lap %d/%d  %3.0f km/h  %s  Throttle %s", me->position,
                  view.racers.size(), me->lap, me->laps, static_cast<double>(me->speed),
                  race_clock(view.race_time).c_str(), bar.c_str());
    return buf;
}

}  // namespace terminal
