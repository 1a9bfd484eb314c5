// The riding clock: its text format, its one-second ticks and the best time.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/engine/widgets.h"
#include "progress/keys.h"
#include "race/time_counter.h"
#include "support/test_world.h"

using testing_support::TestWorld;

namespace {

TEST(ClockText, MinutesAndSecondsWithTwoDigitsEach) {
    struct Case {
        float seconds;
        const char* text;
    } cases[] = {
        {125, "02:05"}, {59, "00:59"}, {0, "00:00"}, {3600, "60:00"}, {75.9f, "01:15"}, {6000, "100:00"},
        // A stored best time that is not a time shows an empty clock rather than garbage.
        {std::numeric_limits<float>::quiet_NaN(), "00:00"}, {std::numeric_limits<float>::infinity(), "00:00"},
    };
    for (const Case& c : cases) EXPECT_EQ(race::clock_text(c.seconds), c.text) << c.seconds;
}

class Timer : public ::testing::Test {
protected:
    std::string label(const char* path) { return t.world.find(path)->get_component<engine::Label>()->text; }
    TestWorld t{"decor"};
};

TEST_F(Timer, ShowsLapsAndTheStoredBestTime) {
    struct Case {
        bool stored;
        float best;
        const char* text;
    } cases[] = {{false, 0, "00:00"}, {true, 75.9f, "01:15"}};
    for (const Case& c : cases) {
        if (c.stored) progress::keys::BestTime.write(*t.store, c.best);
        t.load("Timer");
        t.frames(1);
        EXPECT_EQ(label("Hud/Best"), c.text);
        EXPECT_EQ(label("Hud/Laps"), "/3");
        EXPECT_EQ(label("Hud/Lap"), "1");  // the lap label is the scene's
    }
}

TEST_F(Timer, TicksASecondAtATimeFromTheFirstFrameThenSaysGameOverOnce) {
    t.load("Timer");
    std::vector<std::pair<std::string, int64_t>> shown;  // text, frame it appeared
    std::string last;
    int game_overs = 0;
    for (int f = 1; f <= 300; ++f) {
        t.frames(1);
        std::string now = label("Hud/Clock");
        if (now != last) shown.emplace_back(now, f);
        last = now;
        auto lines = t.log();
        game_overs += static_cast<int>(std::count(lines.begin(), lines.end(), "GAME OVER"));
    }
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[0], (std::pair<std::string, int64_t>{"00:02", 1}));
    EXPECT_EQ(shown[1].first, "00:01");
    EXPECT_EQ(shown[2].first, "00:00");
    // One second plus at most a frame between ticks.
    for (size_t i = 1; i < shown.size(); ++i) {
        EXPECT_GE(shown[i].second - shown[i - 1].second, 60);
        EXPECT_LE(shown[i].second - shown[i - 1].second, 61);
    }
    // Once, when the clock stands at 0.
    EXPECT_EQ(game_overs, 1);
    EXPECT_EQ(t.world.find_component<race::TimeCounter>()->time_left, 0);
}

TEST_F(Timer, StandsStillWhileTheGameIsPaused) {
    t.load("Timer");
    t.frames(1);
    t.world.set_time_scale(0);
    t.frames(300);
    EXPECT_EQ(label("Hud/Clock"), "00:02");
    t.world.set_time_scale(1);
    t.frames(61);
    EXPECT_EQ(label("Hud/Clock"), "00:01");
}

}  // namespace
