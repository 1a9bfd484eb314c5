// Times as text: the stored best laps' "00:38.9", and "0:38.9" as the player
// reads them everywhere.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/racekit/lap_records.h"

namespace {

TEST(RaceClockText, ShowsMinutesSecondsAndTenthsOfAnySeconds) {
    struct Case {
        float seconds;
        const char* text;
    } cases[] = {
        {0, "00:00.0"},          {180 * (1.0f / 60), "00:03.0"},  // frames add up a hair short
        {59.96f, "00:59.9"},     {61.25f, "01:01.2"},
        {754.5f, "12:34.5"},     {5999.0f, "99:59.0"},
        {1e9f, "99:59.0"},       {-3, "00:00.0"},
        {NAN, "00:00.0"},        {INFINITY, "00:00.0"},
    };
    for (const Case& c : cases) EXPECT_EQ(racekit::race_clock_text(c.seconds), c.text) << c.seconds;
}

// What the player reads, on every screen and in every message: no leading zero on the minutes.
TEST(TimeText, ShowsMinutesSecondsAndTenthsWithoutALeadingZero) {
    struct Case {
        float seconds;
        const char* text;
    } cases[] = {
        {0, "0:00.0"},          {180 * (1.0f / 60), "0:03.0"},  {38.96f, "0:38.9"},
        {754.5f, "12:34.5"},    {6000, "100:00.0"},             {1e9f, "1439:59.0"},
        {-3, "0:00.0"},         {NAN, "0:00.0"},                {INFINITY, "0:00.0"},
    };
    for (const Case& c : cases) EXPECT_EQ(racekit::time_text(c.seconds), c.text) << c.seconds;
    char buf[5];
    EXPECT_EQ(racekit::write_time_text(buf, sizeof buf, 754.5f), 4);
    EXPECT_STREQ(buf, "12:3") << "what fits, terminated";
}

TEST(RaceClockText, AShortBufferGetsWhatFitsAndStaysTerminated) {
    char buf[5] = {'x', 'x', 'x', 'x', 'x'};
    EXPECT_EQ(racekit::write_race_clock(buf, sizeof buf, 754.5f), 4);
    EXPECT_STREQ(buf, "12:3");
    EXPECT_EQ(racekit::write_race_clock(buf, 0, 754.5f), 0);
    EXPECT_STREQ(buf, "12:3");
}

}  // namespace
