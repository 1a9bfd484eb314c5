// Measures the career's figures for docs/economy.md with the bots of
// tests/race/race_bot.*: lap times, what an upgrade is worth, which bike wins
// which level, a new player's first race and whole careers. Slow: a program
// of its own, not a test. Each table is printed as markdown rows.
//
//   build/throttle_career_table start|laps|upgrades|levels|careers|styles [seeds] [row]
//   build/throttle_career_table story seed row
//   build/throttle_career_table wins seeds level bike top braking handling torque
//
// `seeds` (20 by default) is how many opponent draws or careers a figure is
// taken over; `row` picks one career row (0-5) so rows can run side by side;
// `story` tells one career race by race; `wins` counts the races a neat
// rider wins at one level on one bike.

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "menu/garage_manager.h"
#include "race/race_bot.h"

namespace {

using race_test::Bike;
using race_test::CareerResult;
using race_test::race_on;
using race_test::RaceBot;
using race_test::RaceResult;
using race_test::RidingStyle;
using race_test::ShoppingPlan;

struct RosterBike {
    std::string name;
    Bike base, reachable;
};

// The garage's bikes as bought, and with every upgrade on offer.
std::vector<RosterBike> roster() {
    RaceBot bot(1);
    const menu::GarageManager* g = bot.world().find_component<menu::GarageManager>();
    std::vector<RosterBike> out;
    auto reach = [](int value, int cap, int step) {
        while (value <= cap) value += step;
        return value;
    };
    for (size_t i = 0; g && i < g->bike_attributes.size(); ++i) {
        const menu::BikeAttributes& a = g->bike_attributes[i];
        const int n = static_cast<int>(i);
        out.push_back({a.bike_name,
                       {n, a.speed_value, a.braking_value, a.handling_value, a.torque_value},
                       {n, reach(a.speed_value, a.max_speed, 3), reach(a.braking_value, a.max_braking, 2),
                        reach(a.handling_value, a.max_handling, 2), reach(a.torque_value, a.max_torque, 2)}});
    }
    return out;
}

float median(std::vector<float> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

// The median lap over `seeds` opponent draws (the player rides from the front).
float lap(int level, const Bike& bike, const RidingStyle& style, int seeds) {
    std::vector<float> times;
    for (int s = 1; s <= seeds; ++s) times.push_back(race_on(static_cast<uint64_t>(s), level, bike, style).time);
    return median(times);
}

struct Track {
    const char* name;
    int level;  // the first level raced on it
};
constexpr Track kTracks[] = {{"City Circuit", 0}, {"Desert Circuit", 10}, {"Mountain Circuit", 20}};

void start(int seeds) {
    struct Rider {
        const char* name;
        RidingStyle style;
    };
    const Rider riders[] = {{"neat", race_test::kNeatRider},
                            {"average", race_test::kAverageRider},
                            {"full throttle, no brake", race_test::kFlatOut}};
    std::printf("| Rider | Level 0 won | Median time | Falls |\n|---|---|---|---|\n");
    for (const Rider& r : riders) {
        int wins = 0, falls = 0;
        std::vector<float> times;
        for (int s = 1; s <= seeds; ++s) {
            RaceBot bot(static_cast<uint64_t>(s), "GamePlay");
            RaceResult res = bot.ride(r.style);
            wins += res.position == 1;
            falls += res.falls;
            times.push_back(res.time);
        }
        std::printf("| %s | %d of %d | %.1f | %d |\n", r.name, wins, seeds, median(times), falls);
    }
}

// The riding styles of the careful players (kCarefulPlayers), as the tables' columns name them.
struct StyleColumn {
    const char* name;
    RidingStyle style;
};
constexpr StyleColumn kStyles[] = {{"100 % inside", race_test::kSharpRider},
                                   {"97 % middle", race_test::kMiddleRider},
                                   {"95 % inside", race_test::kSteadyRider},
                                   {"90 % middle", race_test::kWaryRider}};

std::string style_names() {
    std::string out;
    for (const StyleColumn& c : kStyles) out += (out.empty() ? "" : " / ") + std::string(c.name);
    return out;
}

// One lap time per bike and track, each cell the four styles' medians.
void laps(int seeds) {
    const std::vector<RosterBike> bikes = roster();
    std::printf("| Track (%s) |", style_names().c_str());
    for (const RosterBike& b : bikes) std::printf(" %s |", b.name.c_str());
    std::printf("\n");
    for (const Track& t : kTracks) {
        std::printf("| %s |", t.name);
        for (const RosterBike& b : bikes) {
            std::string cell;
            for (const StyleColumn& c : kStyles) {
                char figure[16];
                std::snprintf(figure, sizeof figure, "%.0f", lap(t.level, b.base, c.style, seeds));
                cell += (cell.empty() ? "" : " / ") + std::string(figure);
            }
            std::printf(" %s |", cell.c_str());
        }
        std::printf("\n");
        std::fflush(stdout);
    }
}

// What one upgrade level buys, a row per bike, track and riding style.
void upgrades(int seeds) {
    const std::vector<RosterBike> bikes = roster();
    struct Pair {
        int bike;
        Track track;
    };
    const Pair pairs[] = {{0, kTracks[0]}, {1, kTracks[0]}, {1, kTracks[1]}, {2, kTracks[1]},
                          {2, kTracks[2]}, {3, kTracks[2]}};
    std::printf("| Bike | Track | Rider | +3 top speed | +2 braking | +2 handling | +2 torque |\n"
                "|---|---|---|---|---|---|---|\n");
    for (const Pair& p : pairs)
        for (const StyleColumn& c : kStyles) {
            const Bike b = bikes[static_cast<size_t>(p.bike)].base;
            const float base = lap(p.track.level, b, c.style, seeds);
            const Bike up[] = {{b.number, b.top + 3, b.braking, b.handling, b.torque},
                               {b.number, b.top, b.braking + 2, b.handling, b.torque},
                               {b.number, b.top, b.braking, b.handling + 2, b.torque},
                               {b.number, b.top, b.braking, b.handling, b.torque + 2}};
            std::printf("| %s | %s | %s |", bikes[static_cast<size_t>(p.bike)].name.c_str(), p.track.name, c.name);
            for (const Bike& u : up) std::printf(" %.2f |", base - lap(p.track.level, u, c.style, seeds));
            std::printf("\n");
            std::fflush(stdout);
        }
}

// Races won of `seeds` by a neat rider, each level, on every bike as bought
// and at its caps.
void levels(int seeds) {
    const std::vector<RosterBike> bikes = roster();
    std::printf("| Level |");
    for (const RosterBike& b : bikes) std::printf(" %s / capped |", b.name.c_str());
    std::printf("\n");
    for (int level = 0; level < 30; ++level) {
        std::printf("| %d |", level);
        for (const RosterBike& b : bikes) {
            int base = 0, capped = 0;
            for (int s = 1; s <= seeds; ++s) {
                base += race_on(static_cast<uint64_t>(s), level, b.base, race_test::kNeatRider).position == 1;
                capped += race_on(static_cast<uint64_t>(s), level, b.reachable, race_test::kNeatRider).position == 1;
            }
            std::printf(" %d / %d |", base, capped);
        }
        std::printf("\n");
        std::fflush(stdout);
    }
}

struct CareerRow {
    const char* rider;
    RidingStyle style;
    const char* plan_name;
    ShoppingPlan plan;
    bool ads;
    int max_races;
    race_test::UpgradeOrder order = race_test::UpgradeOrder::Balanced;
};
const CareerRow kCareerRows[] = {
    {"neat", race_test::kNeatRider, "careful", ShoppingPlan::NextBikeFirst, false, 120},
    {"neat", race_test::kNeatRider, "careful", ShoppingPlan::NextBikeFirst, true, 120},
    {"neat", race_test::kNeatRider, "upgrades first", ShoppingPlan::UpgradesFirst, false, 120},
    {"neat", race_test::kNeatRider, "upgrades first", ShoppingPlan::UpgradesFirst, true, 120},
    {"average", race_test::kAverageRider, "careful", ShoppingPlan::NextBikeFirst, false, 120},
    {"average", race_test::kAverageRider, "careful", ShoppingPlan::NextBikeFirst, true, 120},
};

void career_row(const CareerRow& row, int seeds) {
    std::vector<float> races, losses;
    int won_all = 0, clean = 0;
    std::vector<int> lost_at(30, 0), stuck_at(30, 0);
    for (int s = 1; s <= seeds; ++s) {
        RaceBot bot(static_cast<uint64_t>(s));
        const CareerResult c = bot.career(row.plan, row.style, row.ads, row.max_races, row.order);
        if (!c.won_all) {
            ++stuck_at[static_cast<size_t>(c.last_level)];
            continue;
        }
        ++won_all;
        clean += c.losses == 0;
        races.push_back(static_cast<float>(c.races));
        losses.push_back(static_cast<float>(c.losses));
        for (int level : c.lost_levels) ++lost_at[static_cast<size_t>(level)];
    }
    auto levels = [](const std::vector<int>& count) {
        std::string out;
        for (size_t level = 0; level < count.size(); ++level)
            if (count[level]) out += " L" + std::to_string(level) + "×" + std::to_string(count[level]);
        return out;
    };
    auto lo = [](const std::vector<float>& v) { return v.empty() ? 0 : *std::min_element(v.begin(), v.end()); };
    auto hi = [](const std::vector<float>& v) { return v.empty() ? 0 : *std::max_element(v.begin(), v.end()); };
    const std::string stuck = won_all < seeds ? " (the others stuck at" + levels(stuck_at) + ")" : "";
    std::printf("| %s %s | %s | won all in %d of %d%s | races %.0f–%.0f (%.0f) | lost %.0f–%.0f (%.0f):%s | %d without "
                "a loss |\n",
                row.rider, row.plan_name, row.ads ? "every doubling ad" : "none", won_all, seeds, stuck.c_str(),
                lo(races), hi(races), median(races), lo(losses), hi(losses), median(losses), levels(lost_at).c_str(),
                clean);
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
    const std::string what = argc > 1 ? argv[1] : "";
    const int seeds = argc > 2 ? std::atoi(argv[2]) : 20;
    if (seeds < 1) {
        std::fprintf(stderr, "%s: seeds must be 1 or more\n", argv[0]);
        return 2;
    }
    if (what == "start") start(seeds);
    else if (what == "laps") laps(seeds);
    else if (what == "upgrades") upgrades(seeds);
    else if (what == "levels") levels(seeds);
    else if (what == "careers") {
        const int rows = static_cast<int>(std::size(kCareerRows));
        const int only = argc > 3 ? std::atoi(argv[3]) : -1;
        for (int r = 0; r < rows; ++r)
            if (only < 0 || only == r) career_row(kCareerRows[r], seeds);
    } else if (what == "styles") {
        // The careful players of four styles, without ads and with every doubling ad.
        const int only = argc > 3 ? std::atoi(argv[3]) : -1;
        int r = 0;
        for (const race_test::CarefulPlayer& p : race_test::kCarefulPlayers)
            for (bool ads : {false, true})
                if (only < 0 || only == r++)
                    career_row({p.name, p.style, "", p.plan, ads, 200, p.order}, seeds);
    } else if (what == "wins" && argc > 8) {
        // One level on one bike: `wins seeds level bike top braking handling torque`.
        const int level = std::atoi(argv[3]);
        const Bike bike{std::atoi(argv[4]), std::atoi(argv[5]), std::atoi(argv[6]), std::atoi(argv[7]),
                        std::atoi(argv[8])};
        int wins = 0;
        std::vector<float> margins;
        for (int s = 1; s <= seeds; ++s) {
            const RaceResult r = race_on(static_cast<uint64_t>(s), level, bike, race_test::kNeatRider);
            wins += r.position == 1;
            margins.push_back(r.margin);
        }
        std::sort(margins.begin(), margins.end());
        std::printf("level %d: %d of %d, ahead of the field by %.1f s (median), %.1f s (tenth)\n", level, wins, seeds,
                    median(margins), margins[margins.size() / 10]);
    } else if (what == "story" && argc > 3) {
        // One career, race by race: `story seed row`.
        const CareerRow& row = kCareerRows[std::clamp(std::atoi(argv[3]), 0, static_cast<int>(std::size(kCareerRows)) - 1)];
        RaceBot bot(static_cast<uint64_t>(seeds));
        for (const std::string& line : bot.career(row.plan, row.style, row.ads, row.max_races).story)
            std::printf("%s\n", line.c_str());
    } else {
        std::fprintf(stderr, "usage: %s start|laps|upgrades|levels|careers [seeds] [row] | story seed row | wins ...\n", argv[0]);
        return 2;
    }
    return 0;
}
