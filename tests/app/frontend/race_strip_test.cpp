#include "app/frontend/race_strip.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

racing::RacerView racer(bool player, float progress, int lap = 1, int laps = 1, bool finished = false) {
    racing::RacerView r;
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
        racing::RacerView r;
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

TEST(RaceClock, ShowsMinutesSecondsAndTenths) {
    struct Case {
        float s;
        const char* text;
    } cases[] = {{0, "0:00.0"}, {-3, "0:00.0"}, {9.96f, "0:09.9"}, {65.3f, "1:05.3"}, {600, "10:00.0"}};
    for (const auto& c : cases) EXPECT_EQ(terminal::race_clock(c.s), c.text) << c.s;
}


TEST(HudLines, ARideAgainstTheClockCountsLapsDoneAndTheTimeLeft) {
    struct Case {
        float time_left;  // < 0: a race
        int lap, laps;
        const char* lap_line;
        const char* clock_line;
    } cases[] = {
        {-1, 2, 3, "Lap 2/3", "1:05.3"},
        {83, 3, 3, "Lap 3 (2 done)", "1:23 left"},
        {0.2f, 1, 1, "Lap 1 (0 done)", "0:01 left"},
        {0, 5, 5, "Lap 5 (4 done)", "0:00 left"},
    };
    for (const auto& c : cases) {
        racing::RaceView race;
        race.race_time = 65.3f;
        race.time_left = c.time_left;
        EXPECT_EQ(terminal::lap_line(race, racer(true, 0, c.lap, c.laps)), c.lap_line);
        EXPECT_EQ(terminal::clock_line(race), c.clock_line);
    }
}

}  // namespace
