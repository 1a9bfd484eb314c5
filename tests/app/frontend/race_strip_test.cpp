#include "app/frontend/race_strip.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

racekit::RacerView racer(bool player, float progress, int lap = 1, int laps = 1, bool finished = false) {
    racekit::RacerView r;
    r.player = player;
    r.lap_progress = progress;
    r.lap = lap;
    r.laps = laps;
    r.finished = finished;
    return r;
}

TEST(RaceFraction, IsHowFarRoundTheWholeRaceARacerIs) {
    struct Case {
        const char* what;
        racekit::RacerView r;
        float fraction;
    } cases[] = {
        {"on the grid", racer(true, 0), 0},
        {"half a lap of one", racer(true, 0.5f), 0.5f},
        {"half the second lap of two", racer(true, 0.5f, 2, 2), 0.75f},
        {"across the line", racer(true, 0.2f, 1, 1, true), 1},
        {"a lap past the race's laps", racer(true, 0.5f, 3, 2), 0.75f},
    };
    for (const auto& c : cases) EXPECT_FLOAT_EQ(terminal::race_fraction(c.r), c.fraction) << c.what;
}

// Tenths are cut, not rounded, so 9.96 shows 9.9; negative times show zero.
TEST(RaceClock, ShowsMinutesSecondsAndTenths) {
    struct Case {
        float s;
        const char* text;
    } cases[] = {{0, "0:00.0"}, {-3, "0:00.0"}, {9.96f, "0:09.9"}, {65.3f, "1:05.3"}, {600, "10:00.0"}};
    for (const auto& c : cases) EXPECT_EQ(terminal::race_clock(c.s), c.text) << c.s;
}


// Each fact once: a race's lap of its laps and clock; a ride against the
// clock's laps done, last lap and time left; the best lap, which on a ride is
// the stored one its lap timer keeps.
TEST(HudLines, ARideAgainstTheClockCountsLapsDoneTheLastLapAndTheTimeLeft) {
    struct Case {
        float time_left;  // < 0: a race
        int lap, laps;
        float last, best, stored;
        const char* lap_line;
        const char* clock_line;
        const char* best_line;
    } cases[] = {
        {-1, 2, 3, 0, 0, 0, "Lap 2/3", "1:05.3", "Best lap -"},
        // A race's best lap is its own, never the stored one, which is the track's best.
        {-1, 2, 3, 0, 0, 58.2f, "Lap 2/3", "1:05.3", "Best lap -"},
        {-1, 2, 3, 0, 61.5f, 58.2f, "Lap 2/3", "1:05.3", "Best lap 1:01.5"},
        {83, 3, 3, 62.4f, 61.5f, 58.2f, "Laps done 2   Last lap 1:02.4", "1:23 left", "Best lap 0:58.2"},
        {0.2f, 1, 1, 0, 0, 0, "Laps done 0   Last lap -", "0:01 left", "Best lap -"},
        {0, 5, 5, 70, 70, 70, "Laps done 4   Last lap 1:10.0", "0:00 left", "Best lap 1:10.0"},
    };
    for (const auto& c : cases) {
        racekit::RaceView race;
        race.race_time = 65.3f;
        race.time_left = c.time_left;
        race.track.best_lap = c.stored;
        racekit::RacerView me = racer(true, 0, c.lap, c.laps);
        me.last_lap = c.last;
        me.best_lap = c.best;
        EXPECT_EQ(terminal::lap_line(race, me), c.lap_line);
        EXPECT_EQ(terminal::clock_line(race), c.clock_line);
        EXPECT_EQ(terminal::best_line(race, me), c.best_line) << c.lap_line;
        EXPECT_EQ(terminal::track_best_line(race), c.stored > 0 ? "Track best " + terminal::race_clock(c.stored) : "Track best -");
    }
}

TEST(HudLines, TheGhostsGapIsSaidInTenthsBehindOrAhead) {
    struct Case {
        bool shown;
        float gap;
        const char* text;
    } cases[] = {
        {true, 0.43f, "+0.4"}, {true, -0.2f, "\u22120.2"}, {true, 12.06f, "+12.1"},
        {true, -0.04f, "+0.0"}, {true, 0, "+0.0"},           {false, 0.4f, ""},
    };
    for (const Case& c : cases) {
        racekit::RaceView race;
        race.ghost.shown = c.shown;
        race.ghost.gap = c.gap;
        EXPECT_EQ(terminal::ghost_gap(race.ghost), c.text) << c.gap;
        EXPECT_EQ(terminal::ghost_line(race), c.shown ? std::string("Ghost ") + c.text : "") << c.gap;
    }
}

// Every screen says a rider's gap by the same rule: behind the player "+",
// ahead "\u2212", in tenths with " s", from the race's gaps to the leader.
TEST(HudLines, ARidersGapToThePlayerIsPlusBehindAndMinusAhead) {
    struct Case {
        const char* what;
        float rider, player;  // seconds behind the leader; < 0 before GO
        const char* text;
    } cases[] = {
        {"behind the leading player", 0.34f, 0, "+0.3 s"},
        {"leading, the player behind", 0, 0.7f, "\u22120.7 s"},
        {"both behind a third, the rider further", 2.5f, 1.2f, "+1.3 s"},
        {"both behind a third, the player further", 1.2f, 2.5f, "\u22121.3 s"},
        {"level", 1.22f, 1.2f, ""},
        {"before GO", -1, -1, ""},
        {"far behind", 75.04f, 0, "+75.0 s"},
    };
    for (const Case& c : cases) EXPECT_EQ(terminal::gap_to_player(c.rider, c.player), c.text) << c.what;
}

}  // namespace
