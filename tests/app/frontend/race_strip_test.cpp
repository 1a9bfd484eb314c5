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

TEST(TrackStrip, PlacesEveryRacerByHowFarRoundTheRaceTheyAre) {
    struct Case {
        const char* what;
        std::vector<racing::RacerView> racers;
        const char* strip;
    } cases[] = {
        {"on the grid", {racer(true, 0), racer(false, 0)}, "@========|"},
        {"opponent ahead", {racer(true, 0.2f), racer(false, 0.5f)}, "=@==1====|"},
        {"numbered in spawn order", {racer(true, 0), racer(false, 0.34f), racer(false, 0.67f)}, "@==1==2==|"},
        {"second lap of two", {racer(true, 0.5f, 2, 2)}, "======@==|"},
        {"not across the line yet", {racer(true, 1.0f)}, "========@|"},
        {"across the line", {racer(true, 1.0f, 1, 1, true), racer(false, 0.9f)}, "========1@"},
        // Side by side: the player is always shown.
        {"same cell", {racer(false, 0.55f), racer(true, 0.5f)}, "====@====|"},
    };
    for (const auto& c : cases) EXPECT_EQ(terminal::track_strip(c.racers, 10), c.strip) << c.what;
}

TEST(RaceClock, ShowsMinutesSecondsAndTenths) {
    struct Case {
        float s;
        const char* text;
    } cases[] = {{0, "0:00.0"}, {-3, "0:00.0"}, {9.96f, "0:09.9"}, {65.3f, "1:05.3"}, {600, "10:00.0"}};
    for (const auto& c : cases) EXPECT_EQ(terminal::race_clock(c.s), c.text) << c.s;
}

TEST(PlayerLine, ShowsPlaceLapSpeedTimeAndThrottle) {
    std::vector<racing::RacerView> racers = {racer(false, 0.6f), racer(true, 0.4f), racer(false, 0.1f)};
    racers[1].position = 2;
    racers[1].speed = 71.6f;
    racing::RaceView view;
    view.racers = racers;
    view.race_time = 12.34f;
    EXPECT_EQ(terminal::player_line(view, 0.5f), "Pos 2/3  Lap 1/1   72 km/h  0:12.3  Throttle [####    ]");
}

}  // namespace
