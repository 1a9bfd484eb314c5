#include "app/frontend/race_result.h"

#include <algorithm>
#include <cstdio>

#include "platform/engine/world.h"
#include "platform/racekit/lap_records.h"
#include "progress/keys.h"
#include "race/level_settings.h"
#include "race/race_startup.h"

namespace frontend {

bool read_race_result(engine::World& world, const racekit::RaceView& race, RaceResult& out) {
    // A ride against the clock has no finishing order: its own panel says how it went.
    if (race.state != racekit::RaceState::Complete || race.time_left >= 0) return false;
    out.order.clear();
    float winner = 0;
    bool won = false;
    float your_best = 0;
    for (const racekit::RacerView& r : race.racers) {
        out.order.push_back({r.name, r.player, r.position, r.finished, r.estimated, r.time, 0});
        if (r.finished && (winner == 0 || r.time < winner)) winner = r.time;
        if (r.player) {
            out.you_finished = r.finished;
            out.your_time = r.time;
            out.your_top_speed = r.top_speed;
            your_best = r.best_lap;
            won = r.finished && r.position == 1;
        }
    }
    std::sort(out.order.begin(), out.order.end(), [](const ResultRow& a, const ResultRow& b) { return a.position < b.position; });
    // An estimate never puts a rider ahead of one placed before it.
    float before = 0;
    for (ResultRow& row : out.order) {
        if (row.estimated) row.time = std::max(row.time, before);
        if (row.finished || row.estimated) {
            row.gap = row.time - winner;
            before = row.time;
        }
    }
    out.best_lap = race.track.best_lap;
    // The record is kept to the float this race's lap was: equal means this race set it.
    out.best_lap_earlier = out.best_lap > 0 && !(your_best > 0 && your_best <= out.best_lap);
    out.balance = progress::keys::TotalCoins.read(world.store());
    out.coins_won = 0;
    out.has_next = false;
    if (race::RaceStartup* flow = race::RaceStartup::race_startup.get(world)) {
        out.coins_won = flow->total_reward;
        // A win opens the next level; after a loss this one is raced again.
        out.next_level = flow->current_level + (won ? 1 : 0);
        // The fastest an opponent of the next level can be: its range's top.
        if (auto range = race::opponent_speed_range(out.next_level); range && out.next_level < flow->total_levels) {
            out.has_next = true;
            out.next_fastest = range->real ? range->bound : range->bound - 1;
        }
    }
    return true;
}

std::string row_time(const ResultRow& row) {
    if (!row.finished && !row.estimated) return std::string(without_a_time(row));
    std::string t;
    if (row.gap > 0) {
        char gap[24];
        std::snprintf(gap, sizeof gap, "+%.1f s", static_cast<double>(row.gap));
        t = gap;
    } else {
        t = racekit::time_text(row.time);
    }
    return row.estimated ? t + " est." : t;
}

std::string best_lap_text(const RaceResult& result) {
    if (!(result.best_lap > 0)) return "Best lap here: none yet";
    return "Best lap here " + racekit::time_text(result.best_lap) + (result.best_lap_earlier ? " (earlier race)" : " (this race)");
}

std::string next_level_line(const RaceResult& result) {
    if (!result.has_next) return {};
    char line[120];
    std::snprintf(line, sizeof line, "Level %d: rivals up to %d km/h; your bike tops out at %.0f km/h", result.next_level + 1,
                  result.next_fastest, static_cast<double>(result.your_top_speed));
    return line;
}

}  // namespace frontend
