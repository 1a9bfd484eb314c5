// What the race scene takes from the store: the level's settings, the bike,
// its top speed, the racer name, and the opponents' speeds.

#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "platform/engine/random.h"
#include "platform/racekit/ai_motorbike_controller.h"
#include "platform/engine/field_json.h"
#include "platform/racekit/lap_records.h"
#include "race/level_settings.h"
#include "race/race_world.h"

namespace {

using race_test::json;
using race_test::RaceWorld;

// The preferences are written by the callback before the game starts, because the settings are
// read from the store during start-up; a value stored later would not reach this race. The scene
// is named by hand here, so each case pairs a level with a scene that can run it.
TEST(LevelSettings, AppliedForTheStoredLevelAndNothingOutsideTheTable) {
    struct Case {
        int level;
        const char* scene;
        int racers, reward;
    };
    // Level 30 has no entry: the scene's own six racers and 500 coins.
    const Case cases[] = {{0, "GamePlay", 2, 500}, {20, "Track03", 6, 700}, {21, "Track03", 5, 700}, {30, "Track03", 6, 500}};
    for (const Case& c : cases) {
        RaceWorld r([&](auto& s) { s.set_int("CurrentLevel", c.level); }, c.scene);
        // The inner braces hold key and value pairs and become an object, and the braces around
        // them make the rewards an array with one entry. The comparison covers the whole object,
        // so a field added to the settings has to be added here too.
        json expected = {{"laps", 1}, {"racers", c.racers}, {"difficulty", "hard"}, {"type", "circuit"},
                         {"playerName", "Player"}, {"rewards", {{{"coins", c.reward}, {"vehicle", ""}, {"track", ""}}}}};
        EXPECT_EQ(r.value("race settings"), expected) << c.level;
        // The settings above are read before any frame has run and the racers after one, so this
        // shows that the number asked for is the number put on the grid.
        r.frames(1);
        EXPECT_EQ(r.value("race racers").size(), static_cast<size_t>(c.racers)) << c.level;
    }
}

// Log lines are matched whole, so the dots, the semicolons and the spelling are part of what is
// checked.
TEST(LevelSettings, LoaderLogsAndTheStoredPlayerName) {
    RaceWorld named([](auto& s) { s.set_string("PlayerName", "Zed"); });
    EXPECT_TRUE(named.logged("Data Loading .........................................."));
    EXPECT_TRUE(named.logged("Instanciating Player Bike ......;;;;;;;;;;;;;;;;;;;;;;;;"));
    EXPECT_TRUE(named.logged("Loading Player Vehicle : 0"));
    EXPECT_TRUE(named.logged("Loading Player Name : Zed"));
    named.frames(1);
    EXPECT_EQ(named.value("race racers")[0]["name"], "Zed");

    RaceWorld empty([](auto& s) { s.set_string("PlayerName", ""); });
    EXPECT_EQ(empty.value("race settings")["playerName"], "Player");
}

TEST(BikeSpeed, TheChosenBikeRacesAtItsGarageSpeed) {
    struct Case {
        int bike, stored_speed;
        const char* template_name;
        float limit;
    };
    // A stored speed of -1 means that no speed is written. In the last case 92 is stored under
    // Speed9, yet the race runs at 70: the speed follows the bike that is really raced, not the
    // index that was asked for.
    const Case cases[] = {
        {0, -1, "Bike0", 70},  // fresh install
        {2, 92, "Bike2", 92},
        {9, 92, "Bike0", 70},  // not in this scene: bike 0 and its speed, with a warning
    };
    for (const Case& c : cases) {
        RaceWorld r([&](auto& s) {
            s.set_int("CurrentBike", c.bike);
            if (c.stored_speed >= 0) s.set_int("Speed" + std::to_string(c.bike), c.stored_speed);
        });
        r.frames(1);
        json player = r.value("race racers")[0];
        EXPECT_EQ(player["player"], true);
        EXPECT_EQ(player["topSpeed"], c.limit) << c.bike;
        EXPECT_EQ(r.race().player()->game_object().name(), c.template_name) << c.bike;
        // Comparing with the condition checks both directions: the warning must appear for bike 9
        // and must be absent for the bikes the scene has.
        EXPECT_EQ(r.logged("warning: DataLoader: stored bike 9 is not in this scene; racing bike 0"), c.bike == 9);
    }
}

// The garage's braking, handling and torque for the chosen bike reach the race
// bike; a bike never selected nor upgraded keeps its template's ratings.
TEST(BikeRatings, TheChosenBikeRacesWithItsGarageRatings) {
    struct Case {
        int bike;
        int stored;  // < 0: nothing stored
        float braking, handling, torque;
    };
    // With nothing stored the ratings differ by bike, 30 for bike 0 and 55 for bike 2, so they
    // come from the template and not from one shared default.
    const Case cases[] = {
        {0, -1, 30, 30, 30},
        {2, -1, 55, 55, 55},
        {1, 47, 47, 47, 47},
        {1, 9999, 200, 200, 200},  // held to the garage's range
    };
    for (const Case& c : cases) {
        RaceWorld r([&](auto& s) {
            s.set_int("CurrentBike", c.bike);
            if (c.stored < 0) return;
            // The store's key is spelled Breaking although the field it ends up in is called
            // braking. The bike's index is appended, giving Breaking1 for bike 1.
            for (const char* k : {"Breaking", "Handling", "Torque"}) s.set_int(k + std::to_string(c.bike), c.stored);
        });
        r.frames(1);
        const racekit::BikeStats& stats = r.race().player()->stats();
        EXPECT_EQ(stats.braking, c.braking) << c.bike << " " << c.stored;
        EXPECT_EQ(stats.handling, c.handling) << c.bike << " " << c.stored;
        EXPECT_EQ(stats.torque, c.torque) << c.bike << " " << c.stored;
    }
}

// The best lap of each track is kept by the track's scene, and the console
// reports every one from any scene.
TEST(BestLaps, KeptPerTrackAndReportedByTheConsole) {
    RaceWorld r;
    EXPECT_EQ(r.value("race best"), json::object());
    r.to_racing();
    // The loop ends at completion or after 12,000 frames, 200 seconds at 60 frames a second, so a
    // race that never ends fails the next assertion instead of hanging the test.
    for (int i = 0; i < 200 * 60 && !r.race().completed(); ++i) r.frames(1);
    ASSERT_TRUE(r.race().completed());
    // The lap is copied now because loading another track below replaces the scene this player
    // belongs to.
    const float lap = r.race().player()->best_lap;
    EXPECT_GT(lap, 60);
    // The expected value goes through the float conversion too, so both sides carry the same
    // digits. The extra parentheses keep the commas inside the braces from being taken as
    // separators of macro arguments.
    EXPECT_EQ(r.value("race best"), (json{{"GamePlay", engine::float_json(lap)}}));
    EXPECT_EQ(r.value("pref BestTimeGamePlay")["value"], racekit::race_clock_text(lap));
    r.ok("load Track02");
    r.ok("pref-set float BestTimeFloatTrack02 61.5");
    // The first track's time is still reported although its scene is gone, so the report is built
    // from the store and not from the current race.
    EXPECT_EQ(r.value("race best"), (json{{"GamePlay", engine::float_json(lap)}, {"Track02", 61.5}}));
    EXPECT_TRUE(r.value("race racers").is_array());
}

TEST(RiderMaterial, AStoredRiderOutsideTheListRidesInOutfitZero) {
    RaceWorld r;
    // With five outfits the valid indices are 0 to 4, so 3 is used as it stands and 7 falls back
    // to entry 0.
    EXPECT_EQ(r.flow().character_materials.size(), 5u);
    EXPECT_EQ(r.flow().rider_material(3), "RiderNova");
    EXPECT_EQ(r.flow().rider_material(7), "RiderRex");
    EXPECT_TRUE(r.logged("warning: RaceStartup: stored rider 7 is not in this scene; riding as rider 0"));
}

TEST(OpponentSpeeds, RealForTheFirstTwoLevelsWholeBelowTheBoundElsewhereNoneForNineteen) {
    // A fixed seed makes the draws repeat from run to run, which the checks on the set of drawn
    // values below depend on.
    engine::Random random(11);
    for (int level = -1; level <= 30; ++level) {
        auto range = race::opponent_speed_range(level);
        if (level < 0 || level == 19 || level >= 30) {
            EXPECT_FALSE(range) << level;
            continue;
        }
        ASSERT_TRUE(range) << level;
        EXPECT_EQ(range->real, level <= 1) << level;
        bool fractional = false;
        std::set<float> seen;
        for (int i = 0; i < 400; ++i) {
            float v = race::draw_opponent_speed(random, *range);
            seen.insert(v);
            fractional |= v != std::floor(v);
            EXPECT_GE(v, range->min) << level;
            if (range->real) {
                EXPECT_LE(v, range->bound) << level;
            } else {
                EXPECT_LT(v, range->bound) << level;
            }
        }
        // A real range must give at least one fraction in 400 draws, and a whole one must give
        // none.
        EXPECT_EQ(fractional, range->real) << level;
        if (!range->real) {
            // A whole range leaves out its bound: from 100 to a bound of 120 there would be 20
            // values, 100 to 119, and the draws must hit each of them.
            EXPECT_EQ(seen.size(), static_cast<size_t>(range->bound - range->min)) << level;
        }
    }
    EXPECT_EQ(race::opponent_speed_range(2)->min, 100);
    EXPECT_EQ(race::opponent_speed_range(29)->bound, 300);
}

TEST(OpponentSpeeds, OpponentsInTheSceneDrawTheirOwnOrKeepTheirBikesSpeed) {
    {
        RaceWorld level2([](auto& s) { s.set_int("CurrentLevel", 2); });
        level2.frames(1);
        for (const json& racer : level2.value("race racers"))
            if (!racer["player"]) {
                float v = racer["topSpeed"];
                EXPECT_TRUE(v >= 100 && v < 120 && v == std::floor(v)) << v;
            }
        // Four racers mean three opponents, so the loop above did have speeds to check.
        EXPECT_EQ(level2.value("race racers").size(), 4u);
    }

    // Level 19 has no speed range, so its opponents keep the 200 of the bikes they ride.
    RaceWorld level19([](auto& s) { s.set_int("CurrentLevel", 19); }, "Track02");
    level19.frames(1);
    for (const json& racer : level19.value("race racers"))
        if (!racer["player"]) {
            EXPECT_EQ(racer["topSpeed"], 200);
        }
}

TEST(LevelTable, OneTableCoversLevelsZeroToTwentyNine) {
    int racers[30], rewards[30];
    for (int l = 0; l < 30; ++l) {
        auto s = race::level_settings(l);
        // This must stop the test on a missing entry, since the next lines read through the
        // result.
        ASSERT_TRUE(s) << l;
        racers[l] = s->racers;
        rewards[l] = s->reward;
    }
    EXPECT_EQ(racers[1], 3);
    EXPECT_EQ(racers[3], 4);
    EXPECT_EQ(racers[7], 5);
    EXPECT_EQ(rewards[17], 600);
    EXPECT_EQ(rewards[18], 700);
    EXPECT_EQ(racers[27], 5);
    EXPECT_EQ(racers[28], 6);
    EXPECT_FALSE(race::level_settings(-1));
    EXPECT_FALSE(race::level_settings(30));
}

}  // namespace
