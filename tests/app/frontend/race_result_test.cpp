// The result screen's facts, read from races driven to their end: a race
// ridden for real (times and gaps that differ), and races whose finish is
// placed (what is paid, the balance, and what the level to race next asks).

#include "app/frontend/race_result.h"

#include <gtest/gtest.h>

#include <string>

#include "app/frontend/race_strip.h"
#include "platform/racekit/lap_records.h"
#include "platform/racekit/race_view.h"
#include "progress/keys.h"
#include "race/race_bot.h"
#include "race/race_world.h"

namespace {

// Checks the end-of-race result from two sides. Some tests drive a world to its end and read the
// result through result_of. Others fill a RaceResult or ResultRow by hand and pin the exact
// wording built from it. result_of reads the view first, because the result is drawn from world
// and view together, and it needs a race that is over. Its checks are EXPECTs, so a failed read
// marks the test but still hands back whatever was filled in.
frontend::RaceResult result_of(engine::World& world) {
    racekit::RaceView view;
    frontend::RaceResult out;
    EXPECT_TRUE(racekit::read_race_view(world, view));
    EXPECT_TRUE(frontend::read_race_result(world, view, out)) << "the race is over";
    return out;
}

TEST(ResultFacts, ARiddenRaceGivesTheOrderWithTimesAndGapsToTheWinner) {
    // The starting bike against level 2's faster riders: all three are home first.
    race_test::RaceBot bot(3);
    // The loss below pays nothing, so this known sum must come back unchanged as the balance.
    progress::keys::TotalCoins.write(bot.game().store(), 1000);
    bot.enter_level(2);
    racekit::RaceView view;
    frontend::RaceResult early;
    ASSERT_TRUE(racekit::read_race_view(bot.world(), view));
    // The view can be read in mid-race but the result cannot, so false here means that the race is
    // not over yet.
    EXPECT_FALSE(frontend::read_race_result(bot.world(), view, early)) << "nothing to say before the end";

    const race_test::RaceResult ridden = bot.ride(race_test::kNeatRider);
    ASSERT_EQ(ridden.position, 4);
    const frontend::RaceResult r = result_of(bot.world());

    ASSERT_EQ(r.order.size(), 4u);  // level 2 races four
    for (size_t i = 0; i < r.order.size(); ++i) {
        const frontend::ResultRow& row = r.order[i];
        EXPECT_EQ(row.position, static_cast<int>(i) + 1);
        // The rider came fourth, so the player's row is the last one, index 3.
        EXPECT_EQ(row.player, i == 3);
        ASSERT_TRUE(row.finished) << i;
        // With times of 80, 82 and 85 s, the third row's gap would be 5 s and not 3 s.
        EXPECT_FLOAT_EQ(row.gap, row.time - r.order[0].time) << "to the winner, not to the one ahead";
        if (i > 0) {
            EXPECT_GT(row.time, r.order[i - 1].time);
        }
    }
    EXPECT_EQ(r.order[0].gap, 0);

    EXPECT_TRUE(r.you_finished);
    EXPECT_FLOAT_EQ(r.your_time, ridden.time);
    EXPECT_FLOAT_EQ(r.best_lap, ridden.best_lap) << "a first race here sets the track's best";
    // One lap, timed from GO as the race is: the run up from the grid is in both.
    EXPECT_NEAR(r.best_lap, r.your_time, 1e-3f);
    EXPECT_FALSE(r.best_lap_earlier);
    // One text serves for both laps below, as the race is a single lap and its best lap matches
    // the race time.
    const std::string lap = racekit::time_text(r.your_time);
    EXPECT_EQ(frontend::best_lap_text(r), "Best lap " + lap + "   Track best " + lap + " (this race)");
    EXPECT_EQ(r.coins_won, 0);
    EXPECT_EQ(r.balance, 1000);
    EXPECT_TRUE(r.has_next);
    // Levels count from 0 in the data and from 1 in what the player reads, so 2 here is shown as
    // "Level 3".
    EXPECT_EQ(r.next_level, 2) << "a loss: this level again";
    EXPECT_EQ(r.next_fastest, 119) << "whole speeds up to, not including, 120";
    EXPECT_FLOAT_EQ(r.your_top_speed, 70);
}

TEST(ResultFacts, RidersStillOutGetTimesFromTheirPaceInOrderAndMarkedAsEstimates) {
    race_test::RaceWorld w([](store::PreferenceStore& s) { progress::keys::CurrentLevel.write(s, 2); }, "GamePlay");
    w.to_racing();
    // The rivals ride 1200 frames before the finish is placed, so there is a pace to estimate
    // their times from.
    w.frames(20 * 60);
    w.finish(1);  // a win with the field still riding
    const frontend::RaceResult r = result_of(w.world());
    ASSERT_EQ(r.order.size(), 4u);
    EXPECT_TRUE(r.order[0].player);
    EXPECT_FALSE(r.order[0].estimated);
    // Starts at 1 because row 0 is the player, the one row here with a real time.
    for (size_t i = 1; i < r.order.size(); ++i) {
        const frontend::ResultRow& row = r.order[i];
        EXPECT_FALSE(row.finished) << i;
        EXPECT_TRUE(row.estimated) << i;
        EXPECT_GE(row.time, r.order[i - 1].time) << i << ": no estimate beats a rider placed ahead";
        // The player won, so the gap to the winner and the gap to the player are the same number.
        EXPECT_FLOAT_EQ(row.gap, row.time - r.your_time) << i;
        EXPECT_GT(row.gap, 0) << i;
    }
    // The standings at the line give each the gap the result gives, and call it an estimate too.
    racekit::RaceView view;
    ASSERT_TRUE(racekit::read_race_view(w.world(), view));
    const racekit::RacerView* me = racekit::player_of(view);
    ASSERT_NE(me, nullptr);
    for (const racekit::RacerView& v : view.racers) {
        if (v.player) continue;
        EXPECT_TRUE(v.estimated) << v.name;
        // Rows are matched by name, so the check does not lean on the view and the result listing
        // riders in the same order.
        for (const frontend::ResultRow& row : r.order)
            if (row.name == v.name) {
                // The view holds gaps to the leader, so the player's own gap is taken off first.
                // row_time adds " est." to an estimated row by itself, while gap_to_player does
                // not, hence the suffix here.
                EXPECT_EQ(terminal::gap_to_player(v.gap, me->gap) + " est.", frontend::row_time(row)) << v.name;
            }
    }
}

TEST(ResultFacts, WhatAPlacedFinishPaysAndWhatTheNextLevelAsks) {
    // level and unlocked count from 0, position from 1. next_level and next_fastest are compared
    // only when has_next is true, so the zeros in the row without a next level are never checked.
    struct Case {
        const char* what;
        int level, unlocked;
        const char* scene;
        int position;
        int coins_won;
        bool has_next;
        int next_level, next_fastest;
    };
    // A win moves on by one level (0 to 1) and a loss stays (2 to 2). Level 0 pays 500 while it is
    // the highest unlocked, and nothing once level 3 is open. 29 is the last level: winning it
    // pays 700 and leaves no next, losing it offers 29 again.
    const Case cases[] = {
        {"a first win", 0, 0, "GamePlay", 1, 500, true, 1, 80},  // level 1 draws real speeds up to 80 itself
        {"a level won before pays nothing", 0, 3, "GamePlay", 1, 0, true, 1, 80},
        {"last place: the same level again", 2, 2, "GamePlay", 4, 0, true, 2, 119},
        {"the last level won has no next", 29, 29, "Track03", 1, 700, false, 0, 0},
        {"the last level lost is raced again", 29, 29, "Track03", 2, 0, true, 29, 299},
    };
    for (const Case& c : cases) {
        race_test::RaceWorld w(
            [&](store::PreferenceStore& s) {
                progress::keys::CurrentLevel.write(s, c.level);
                progress::keys::UnlockedLevel.write(s, c.unlocked);
                // A start other than zero shows that winnings are added to the balance: a first
                // win gives 250 + 500 = 750.
                progress::keys::TotalCoins.write(s, 250);
            },
            c.scene);
        w.finish(c.position);
        const frontend::RaceResult r = result_of(w.world());
        EXPECT_EQ(r.coins_won, c.coins_won) << c.what;
        EXPECT_EQ(r.balance, 250 + c.coins_won) << c.what;
        EXPECT_EQ(r.has_next, c.has_next) << c.what;
        if (c.has_next) {
            EXPECT_EQ(r.next_level, c.next_level) << c.what;
            EXPECT_EQ(r.next_fastest, c.next_fastest) << c.what;
        }
        // Stops the case here if the order is empty, since the next line indexes into it.
        ASSERT_FALSE(r.order.empty()) << c.what;
        EXPECT_TRUE(r.order[static_cast<size_t>(c.position - 1)].player) << c.what;
        EXPECT_TRUE(r.you_finished) << c.what;
    }
}

TEST(RaceResultWords, TheNextLevelIsSaidAlikeInEveryFrontEnd) {
    // The level is said one higher than it is stored (2 becomes "Level 3") and the bike's speed as
    // a whole number (175.4 becomes 175). Without a next level the line is empty.
    struct Case {
        bool has_next;
        int32_t level, fastest;
        float yours;
        const char* says;
    } cases[] = {
        {true, 2, 182, 175.4f, "Level 3: rivals up to 182 km/h; your bike tops out at 175 km/h"},
        {true, 0, 80, 80, "Level 1: rivals up to 80 km/h; your bike tops out at 80 km/h"},
        {false, 0, 0, 200, ""},
    };
    for (const Case& c : cases) {
        frontend::RaceResult r;
        r.has_next = c.has_next;
        r.next_level = c.level;
        r.next_fastest = c.fastest;
        r.your_top_speed = c.yours;
        EXPECT_EQ(frontend::next_level_line(r), c.says);
    }
}

TEST(RaceResultWords, TheAdviceFollowsFromTheMarginAndTheNextLevelsChances) {
    // The last two outlook numbers are the chance of winning when riding the same way and when
    // riding carefully. 0.21 reads "about 2 races in 10" and 0.66 "about 7". The cleaner ride is
    // advised where it turns a likely loss into a likely win; where it would not (0.08 and 0.3), a
    // faster bike or an upgrade is. A margin of 3.25 is exact in binary and prints as 3.2. An
    // empty outlook leaves the margin alone.
    struct Case {
        const char* what;
        bool won, has_margin;
        float margin;
        race::NextLevelOutlook outlook;
        const char* says;
        bool likely_to_lose;
    } cases[] = {
        {"a clear win, the next one sure", true, true, 27.04f, {true, 100, 0.97f, 0.99f},
         "A clear win, by 27.0 s. Ridden so, you would win level 2 nearly every time.", false},
        {"a close win, the next one as likely", true, true, 0.4f, {true, 100, 0.52f, 0.7f},
         "You won by 0.4 s. Ridden so, you would win level 2 about 5 races in 10.", false},
        {"a win against a much faster field to come", true, true, 6, {true, 100, 0.02f, 0.04f},
         "A clear win, by 6.0 s. Ridden so, you would hardly ever win level 2: a faster bike or an upgrade would change that.",
         true},
        {"a loss a cleaner ride would have won", false, true, 3.25f, {true, 104, 0.21f, 0.66f},
         "You were 3.2 s behind the winner. Ridden so, you would win level 2 about 2 races in 10; a cleaner ride would win it "
         "about 7 races in 10.",
         true},
        {"a loss and one win in ten to come", false, true, 12, {true, 110, 0.08f, 0.3f},
         "You were 12.0 s behind the winner. Ridden so, you would win level 2 about 1 race in 10: a faster bike or an upgrade "
         "would change that.",
         true},
        {"no field to go by: the margin alone", true, true, 1, {}, "You won by 1.0 s.", false},
        {"no finish and no field", false, false, 0, {}, "", false},
    };
    for (const Case& c : cases) {
        frontend::RaceResult r;
        r.has_next = true;
        // Stored level 1 is the "level 2" in each expected text.
        r.next_level = 1;
        r.won = c.won;
        r.has_margin = c.has_margin;
        r.margin = c.margin;
        r.outlook = c.outlook;
        EXPECT_EQ(frontend::next_level_advice(r), c.says) << c.what;
        EXPECT_EQ(frontend::likely_to_lose(r), c.likely_to_lose) << c.what;
    }
    // has_next keeps its default here. The zero chances would otherwise read as a sure loss, so
    // this shows that a missing next level silences both functions.
    frontend::RaceResult last;
    last.outlook = {true, 100, 0, 0};
    EXPECT_EQ(frontend::next_level_advice(last), "") << "no next level, no advice";
    EXPECT_FALSE(frontend::likely_to_lose(last));
}

TEST(RaceResultWords, ARowsTimeIsSaidAlikeInEveryFrontEnd) {
    // The winner's row shows the race time, later rows show the gap rounded to tenths (1.76
    // becomes "+1.8 s"), and an estimate is marked. A row with neither a finish nor an estimate
    // gets words, which differ for the player and a rival. The designators must follow the order
    // in which ResultRow declares its fields, so reordering those breaks this table.
    struct Case {
        frontend::ResultRow row;
        const char* says;
    } cases[] = {
        {{.name = "You", .player = true, .position = 1, .finished = true, .time = 85.14f}, "1:25.1"},
        {{.name = "Ana", .position = 2, .finished = true, .time = 86.9f, .gap = 1.76f}, "+1.8 s"},
        {{.name = "Bo", .position = 3, .estimated = true, .time = 97.4f, .gap = 12.3f}, "+12.3 s est."},
        {{.name = "Cy", .position = 4}, "still riding"},
        {{.name = "You", .player = true, .position = 4}, "no finish"},
    };
    for (const Case& c : cases) EXPECT_EQ(frontend::row_time(c.row), c.says) << c.row.name;
}

TEST(ResultFacts, ABestLapFromAnEarlierRaceIsSaidToBeOne) {
    race_test::RaceBot bot(3);
    bot.enter_level(0);
    const race_test::RaceResult first = bot.ride(race_test::kNeatRider);
    // The same bot rides again, so the track best left by the first race is still stored.
    bot.enter_level(0);
    const race_test::RaceResult second = bot.ride(race_test::kWaryRider);
    // Needed by the checks below: a faster second ride would set the track best itself, and
    // best_lap_earlier would be false.
    ASSERT_GT(second.time, first.time) << "the wary ride is the slower";
    const frontend::RaceResult r = result_of(bot.world());
    EXPECT_FLOAT_EQ(r.your_time, second.time);
    EXPECT_FLOAT_EQ(r.best_lap, first.time) << "the first race's lap is its time";
    EXPECT_TRUE(r.best_lap_earlier);
    EXPECT_EQ(frontend::best_lap_text(r),
              "Best lap " + racekit::time_text(second.time) + "   Track best " + racekit::time_text(first.time) + " (earlier race)");
    // The race's panel at the line names both as the result does.
    racekit::RaceView view;
    ASSERT_TRUE(racekit::read_race_view(bot.world(), view));
    const racekit::RacerView* me = racekit::player_of(view);
    ASSERT_NE(me, nullptr);
    // rfind with position 0 tests for a prefix. Equality would fail, because the result's text
    // goes on with "(earlier race)", which the panel leaves out.
    EXPECT_EQ(frontend::best_lap_text(r).rfind(terminal::best_line(view, *me) + "   " + terminal::track_best_line(view), 0), 0u)
        << frontend::best_lap_text(r);
}

// What the result says of the next level, against the next level ridden the
// same way on the same bike.
TEST(ResultFacts, TheAdviceOnTheNextLevelFollowsFromHowItGoesThere) {
    // likely_to_lose is what the result should forecast, next_won is how the next level then goes
    // when really ridden. level counts from 0, so "wins level 1" is level 0.
    struct Case {
        const char* what;
        race_test::Bike bike;
        int level;
        bool likely_to_lose;
        bool next_won;
    } cases[] = {
        // Level 2 draws the same field as level 1: as likely a win as the one just had.
        {"the rookie bike wins level 1", {0, 70, 30, 30, 30}, 0, false, true},
        {"the rookie bike wins level 2, and level 3's riders are far faster", {0, 70, 30, 30, 30}, 1, true, false},
        {"the street bike wins level 1", {1, 140, 40, 40, 40}, 0, false, true},
    };
    for (const Case& c : cases) {
        race_test::RaceBot bot(1);
        bot.store_bike(c.bike);
        bot.enter_level(c.level);
        // The rest of the case reads a winner's advice, so a ride that fails to win stops the test
        // here.
        ASSERT_EQ(bot.ride(race_test::kSteadyRider).position, 1) << c.what;
        const frontend::RaceResult r = result_of(bot.world());
        ASSERT_TRUE(r.won && r.has_margin && r.outlook.known) << c.what;
        const std::string advice = frontend::next_level_advice(r);
        // Five seconds is where the wording turns from "You won by" to "A clear win, by".
        EXPECT_EQ(advice.rfind(r.margin >= 5 ? "A clear win, by " : "You won by ", 0), 0u) << advice;
        EXPECT_EQ(frontend::likely_to_lose(r), c.likely_to_lose) << advice;
        // Holds for these bikes, but not as a general rule: a likely loss that a cleaner ride
        // would turn into a win gets advice without the faster bike.
        EXPECT_EQ(advice.find("faster bike") != std::string::npos, c.likely_to_lose) << advice;
        const race_test::RaceResult next = race_test::race_on(2, r.next_level, c.bike, race_test::kSteadyRider);
        EXPECT_EQ(next.position == 1, c.next_won) << c.what << ": " << advice;
    }
}

// Flat out on a bike fast enough for level 3, its corners are run wide and
// the race is lost: the result says what that cost and that braking wins it.
TEST(ResultFacts, ARaceLostFlatOutSaysWhatRunningWideCostAndToBrakeForTheCorners) {
    race_test::RaceWorld w(race_test::at_level(2, 140));
    // Full throttle is set before the start and this test never eases it, which is what sends the
    // bike wide.
    w.ok("input throttle 1");
    w.to_racing();
    // Bounded at 600 rounds of 60 frames, so a race that never ends fails the assertion below and
    // does not hang the test.
    for (int s = 0; s < 600 && w.race().state() != racekit::RaceState::Complete; ++s) w.frames(60);
    ASSERT_EQ(w.race().state(), racekit::RaceState::Complete);
    w.frames(2);
    const frontend::RaceResult r = result_of(w.world());
    ASSERT_FALSE(r.won);
    // The two are added because a corner taken too fast may cost time off the line or on the
    // ground.
    EXPECT_GT(r.wide_seconds + r.down_seconds, 3) << "flat out, the corners cost seconds";
    const std::string cost = frontend::race_cost_text(r);
    EXPECT_NE(cost.find("brake to the speed called before each corner"), std::string::npos) << cost;
    ASSERT_TRUE(r.outlook.known);
    // An even chance or better is what lets the cost text promise the win that is checked next.
    EXPECT_GE(r.outlook.careful_chance, 0.5f) << "braking for the corners wins level 3 on this bike";
    EXPECT_NE(cost.find("and you would win it."), std::string::npos) << cost;
    // The advice must carry the cost sentence word for word, so that the two never disagree.
    EXPECT_NE(frontend::next_level_advice(r).find(cost), std::string::npos) << frontend::next_level_advice(r);
}

TEST(RaceResultWords, WhatCostALostRaceAndWhetherBrakingWinsIt) {
    // A win says nothing, however much time was lost, and neither does a loss with only 0.2 s run
    // wide. The promise of a win is added at a careful chance of 0.9, but not at 0.2 or when it is
    // unknown. "1 fall" and "2 falls" pin the plural.
    struct Case {
        bool won;
        float wide, down;
        int falls;
        float careful;  // the careful ride's chance of a win; < 0: not known
        const char* said;
    } cases[] = {
        {true, 9, 2, 1, 0.9f, ""},
        {false, 0.2f, 0, 0, 0.9f, ""},
        {false, 14.23f, 0, 0, 0.9f, "You ran wide for 14.2 s: brake to the speed called before each corner and you would win it."},
        {false, 0, 2, 1, 0.2f, "You were down 2.0 s after 1 fall: brake to the speed called before each corner."},
        {false, 6, 4.1f, 2, -1,
         "You ran wide for 6.0 s and were down 4.1 s after 2 falls: brake to the speed called before each corner."},
    };
    for (const Case& c : cases) {
        frontend::RaceResult r;
        r.won = c.won;
        r.wide_seconds = c.wide;
        r.down_seconds = c.down;
        r.falls = c.falls;
        // Set for the won row too, so its empty text comes from the win and not from a missing
        // next level.
        r.has_next = true;
        r.outlook.known = c.careful >= 0;
        r.outlook.careful_chance = c.careful;
        EXPECT_EQ(frontend::race_cost_text(r), c.said);
    }
}

TEST(RaceResultWords, ATrackWithoutABestLapSaysSo) {
    // An untouched result has no laps, so both figures are dashes and no "(this race)" or
    // "(earlier race)" follows.
    frontend::RaceResult r;
    EXPECT_EQ(frontend::best_lap_text(r), "Best lap -   Track best -");
}

TEST(RaceResultWords, ARowWithoutATimeSaysWhy) {
    // The player flag alone picks the words: the player's race is over, while a rival may still be
    // on the track.
    frontend::ResultRow you{.name = "You", .player = true}, rival{.name = "Ana"};
    EXPECT_EQ(frontend::without_a_time(you), "no finish");
    EXPECT_EQ(frontend::without_a_time(rival), "still riding");
}

}  // namespace
