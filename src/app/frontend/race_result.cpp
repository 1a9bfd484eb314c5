/*
 * Turns a completed race into the figures and sentences of a result screen. read_race_result fills
 * a RaceResult that the caller keeps and passes in again: it copies the racers, sorts them, works
 * out gaps and margin, then adds coins, the next level and the outlook. The text functions read
 * only that struct, so they depend on a successful read having come first. They build on one
 * another: next_level_advice joins the margin to what_next_text, which joins the cost of the race
 * to the outlook. An empty string means there is nothing to say, and the joins drop it without
 * leaving a stray space.
 */
#include "app/frontend/race_result.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "app/frontend/race_strip.h"
#include "platform/engine/world.h"
#include "platform/racekit/lap_records.h"
#include "platform/racekit/race_manager.h"
#include "platform/racekit/race_track.h"
#include "platform/racekit/racer.h"
#include "progress/keys.h"
#include "race/level_settings.h"
#include "race/race_startup.h"

namespace frontend {

namespace {

// A margin of exactly 5 s already counts as clear.
constexpr float kClearWin = 5;  // seconds ahead of the second that make a win clear

// After a win, how far ahead of the second; after a loss, how far behind the winner.
void read_margin(RaceResult& out) {
    // Cleared first because the result is reused: a win with no time for the second, or a loss the
    // player did not finish, must not show an older margin.
    out.has_margin = false;
    if (out.won) {
        const ResultRow* second = out.order.size() > 1 ? &out.order[1] : nullptr;
        if (second && (second->finished || second->estimated)) {
            // With 85.1 s for the player and 87.0 s finished or estimated for the second, the
            // margin is 1.9 s.
            out.margin = second->time - out.your_time;
            out.has_margin = true;
        }
        return;
    }
    // The player's gap to the winner is already in the row, so this works only after the gaps have
    // been filled in.
    for (const ResultRow& r : out.order)
        if (r.player && r.finished) {
            out.margin = r.gap;
            out.has_margin = true;
        }
}

// Needs next_level set in the result beforehand. The manager's own track is preferred, with a
// search of the world as the fallback; without a player or a valid track the outlook stays at its
// defaults. An unfinished ride is passed on as a time of 0.
race::NextLevelOutlook outlook_of(engine::World& world, const RaceResult& result) {
    racekit::RaceManager* manager = racekit::RaceManager::of(world);
    racekit::Racer* you = manager ? manager->player() : nullptr;
    const racekit::RaceTrack* here = manager && manager->track ? manager->track.get() : world.find_component<racekit::RaceTrack>();
    if (!you || !here || !here->valid()) return {};
    return race::next_level_outlook(world, *here, result.you_finished ? result.your_time : 0, you->stats(), result.next_level);
}

// Two sentences, either possibly empty.
std::string joined(const std::string& a, const std::string& b) { return a.empty() || b.empty() ? a + b : a + " " + b; }

// "27.0 s", "0.4 s"
std::string seconds_text(float s) {
    char buf[24];
    std::snprintf(buf, sizeof buf, "%.1f s", static_cast<double>(s));
    return buf;
}

// "win level 3 about 7 races in 10", "win it nearly every time"
std::string wins_text(float chance, const std::string& what) {
    // The two cut-offs keep the rounded count between 1 and 9, so it never reads 0 or 10 races in
    // 10. A chance of 0.68 gives "about 7 races in 10".
    if (chance >= 0.95f) return "win " + what + " nearly every time";
    if (chance < 0.05f) return "hardly ever win " + what;
    const long tenths = std::lround(chance * 10);
    return "win " + what + " about " + std::to_string(tenths) + (tenths == 1 ? " race in 10" : " races in 10");
}

}  // namespace

// On false, `out` is left as it was. On true, the names in its rows still point into the race
// view's text, so the rows must not outlive it.
bool read_race_result(engine::World& world, const racekit::RaceView& race, RaceResult& out) {
    // A ride against the clock has no finishing order: its own panel says how it went.
    if (race.state != racekit::RaceState::Complete || race.time_left >= 0) return false;
    // Clearing keeps the vector's capacity, so repeated reads need no new room for the same field
    // of riders.
    out.order.clear();
    float winner = 0;
    bool won = false;
    float your_best = 0;
    for (const racekit::RacerView& r : race.racers) {
        out.order.push_back({r.name, r.player, r.position, r.finished, r.estimated, r.time, 0});
        // The winner's time is the smallest finished time, with 0 standing for none seen yet.
        // Estimated times are left out, as those riders have not crossed the line.
        if (r.finished && (winner == 0 || r.time < winner)) winner = r.time;
        if (r.player) {
            out.you_finished = r.finished;
            out.your_time = r.time;
            out.your_top_speed = r.top_speed;
            your_best = r.best_lap;
            out.wide_seconds = r.wide_seconds;
            out.down_seconds = r.down_seconds;
            out.falls = r.falls;
            won = r.finished && r.position == 1;
        }
    }
    out.won = won;
    // Order matters from here on: the estimates below are raised against the row before, and
    // read_margin takes the second row as the runner-up.
    std::sort(out.order.begin(), out.order.end(), [](const ResultRow& a, const ResultRow& b) { return a.position < b.position; });
    // An estimate never puts a rider ahead of one placed before it.
    float before = 0;
    for (ResultRow& row : out.order) {
        // If the rider placed before has 90.0 s and this estimate says 88.0 s, it becomes 90.0 s.
        // Rows with neither a finish nor an estimate are passed over and keep a gap of 0.
        if (row.estimated) row.time = std::max(row.time, before);
        if (row.finished || row.estimated) {
            row.gap = row.time - winner;
            before = row.time;
        }
    }
    // Relies on the win flag, the player's time, the sorted rows and their gaps, all set above.
    read_margin(out);
    out.race_best_lap = your_best;
    out.best_lap = race.track.best_lap;
    // The record is kept to the float this race's lap was: equal means this race set it.
    out.best_lap_earlier = out.best_lap > 0 && !(your_best > 0 && your_best <= out.best_lap);
    out.balance = progress::keys::TotalCoins.read(world.store());
    out.coins_won = 0;
    // Stays false when the scene has no RaceStartup or the last level has been won, and the texts
    // about the next level then come out empty.
    out.has_next = false;
    if (race::RaceStartup* flow = race::RaceStartup::race_startup.get(world)) {
        out.coins_won = flow->total_reward;
        // A win opens the next level; after a loss this one is raced again.
        out.next_level = flow->current_level + (won ? 1 : 0);
        // The fastest an opponent of the next level can be: its range's top.
        if (auto range = race::opponent_speed_range(out.next_level); range && out.next_level < flow->total_levels) {
            out.has_next = true;
            // A range that is not real excludes its bound, so a bound of 183 gives 182 as the
            // fastest speed; a real range gives the bound itself.
            out.next_fastest = range->real ? range->bound : range->bound - 1;
        }
    }
    // The outlook is worked out once per scene load and kept in `out`, so later reads in the same
    // scene reuse it. It comes last because it uses the next level and the player's time. Passing
    // a fresh RaceResult every time would lose this saving.
    if (out.outlook_for != world.load_count()) {
        out.outlook_for = world.load_count();
        out.outlook = out.has_next ? outlook_of(world, out) : race::NextLevelOutlook{};
    }
    return true;
}

// A gap of 0, the winner's or that of a rider level with the winner, shows the full time instead
// of "+0.0 s".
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
    std::string said = "Best lap " + terminal::lap_or_dash(result.race_best_lap) + "   Track best " +
                       terminal::lap_or_dash(result.best_lap);
    // Without a stored best the track's part is a dash, and saying which race set it would make no
    // sense.
    if (result.best_lap > 0) said += result.best_lap_earlier ? " (earlier race)" : " (this race)";
    return said;
}

std::string balance_text(const RaceResult& result) {
    return (result.coins_won > 0 ? "Balance " : "No coins won   Balance ") + std::to_string(result.balance);
}

std::string race_cost_text(const RaceResult& result) {
    // Less than this is a wobble, not what lost the race.
    constexpr float kNoticed = 0.5f;
    const bool wide = result.wide_seconds >= kNoticed, fell = result.falls > 0;
    // Running wide for 0.3 s with one fall mentions only the fall; 0.3 s wide and no fall gives an
    // empty text.
    if (result.won || (!wide && !fell)) return {};
    std::string said = "You ";
    if (wide) said += "ran wide for " + seconds_text(result.wide_seconds);
    if (wide && fell) said += " and ";
    if (fell)
        said += "were down " + seconds_text(result.down_seconds) + " after " + std::to_string(result.falls) +
                (result.falls == 1 ? " fall" : " falls");
    said += ": brake to the speed called before each corner";
    // The win is promised only when a next level exists, its outlook is known and a careful ride
    // wins at least half the time; otherwise the sentence ends at the advice to brake.
    const bool wins = result.has_next && result.outlook.known && result.outlook.careful_chance >= 0.5f;
    return said + (wins ? " and you would win it." : ".");
}

std::string margin_text(const RaceResult& result) {
    if (!result.has_margin) return {};
    if (!result.won) return "You were " + seconds_text(result.margin) + " behind the winner.";
    return (result.margin >= kClearWin ? "A clear win, by " : "You won by ") + seconds_text(result.margin) + ".";
}

std::string outlook_text(const RaceResult& result) {
    const race::NextLevelOutlook& o = result.outlook;
    if (!result.has_next || !o.known) return {};
    // Levels are counted from 0 inside and from 1 for the player, so next_level 2 is called level
    // 3.
    std::string said = "Ridden so, you would " + wins_text(o.win_chance, "level " + std::to_string(result.next_level + 1));
    // From a win chance of 0.5 up, the chance alone is said. Below that a remedy follows: a
    // cleaner ride if that reaches 0.5, else a better bike.
    if (!likely_to_lose(result)) return said + ".";
    // A ride nearer the bike's limit is the cheaper way, when it is enough.
    if (o.careful_chance >= 0.5f) return said + "; a cleaner ride would " + wins_text(o.careful_chance, "it") + ".";
    return said + ": a faster bike or an upgrade would change that.";
}

std::string what_next_text(const RaceResult& result) {
    if (!result.has_next) return {};
    return joined(race_cost_text(result), outlook_text(result));
}

std::string next_level_advice(const RaceResult& result) {
    if (!result.has_next) return {};
    return joined(margin_text(result), what_next_text(result));
}

std::string next_level_line(const RaceResult& result) {
    if (!result.has_next) return {};
    char line[120];
    // The player's figure is the top speed in the race view just read, rounded to whole km/h to
    // sit beside the rivals' whole number.
    std::snprintf(line, sizeof line, "Level %d: rivals up to %d km/h; your bike tops out at %.0f km/h", result.next_level + 1,
                  result.next_fastest, static_cast<double>(result.your_top_speed));
    return line;
}

}  // namespace frontend
