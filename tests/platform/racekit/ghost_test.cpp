// Ghosts: the trace of the best lap, its text, and the ghost riding along in
// a race on the fixtures' oval.

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>

#include "platform/racekit/ghost_records.h"
#include "platform/racekit/ghost_trace.h"
#include "platform/racekit/race_manager.h"
#include "platform/racekit/race_track.h"
#include "platform/racekit/race_ui.h"
#include "platform/racekit/race_view.h"
#include "platform/racekit/racer.h"
#include "support/test_world.h"

namespace {

// A steady lap of `seconds` round a track of `length`, drifting from side to side.
racekit::GhostTrace steady_lap(float seconds, float length = 1000, const std::string& track = "Oval") {
    racekit::GhostRecorder rec;
    rec.start_lap(0);
    // The loop stops short of the full time because end_lap() supplies the last point, at exactly
    // `seconds` and `length`.
    for (int frame = 1; frame < seconds * 60; ++frame) {
        float t = static_cast<float>(frame) / 60;
        rec.ride(t, length * t / seconds, std::sin(t));
    }
    EXPECT_TRUE(rec.end_lap(seconds, length, std::sin(seconds)));
    racekit::GhostTrace trace = rec.best();
    trace.track = track;
    return trace;
}

TEST(GhostTrace, ItsTextReadsBackToTheSameTrace) {
    const racekit::GhostTrace lap = steady_lap(71.23f, 1855);
    // 71.23 s holds 712 whole tenths, and one more sample for the start makes 713.
    ASSERT_EQ(lap.samples.size(), 713u);
    const std::string text = racekit::encode_ghost(lap);
    EXPECT_LT(text.size(), 4000u) << "a few KB";
    racekit::GhostTrace back;
    std::string why;
    ASSERT_TRUE(racekit::decode_ghost(text, back, why)) << why;
    EXPECT_EQ(back.track, "Oval");
    EXPECT_EQ(back.lap, lap.lap);
    EXPECT_EQ(back.track_length, lap.track_length);
    ASSERT_EQ(back.samples.size(), lap.samples.size());
    for (size_t i = 0; i < lap.samples.size(); ++i) {
        // Compared exactly, not nearly: the text must lose nothing of what the recorder keeps, or
        // a ghost would drift each time it is stored and read.
        EXPECT_EQ(back.samples[i].distance, lap.samples[i].distance) << i;
        EXPECT_EQ(back.samples[i].lateral, lap.samples[i].lateral) << i;
    }
    EXPECT_EQ(racekit::encode_ghost(back), text);
}

TEST(GhostTrace, WhereAndWhenTheGhostWasAgree) {
    const racekit::GhostTrace lap = steady_lap(50, 1000);
    // 1000 m in 50 s is 20 m/s, so at 12.34 s the ghost is at 246.8 m, and time_at() must lead
    // from there back to 12.34. Times such as 0.05 fall between samples and test the blending.
    for (float t : {0.0f, 0.05f, 12.34f, 49.95f}) {
        racekit::GhostSample s = lap.at(t);
        EXPECT_NEAR(s.distance, 20 * t, 0.1) << t;
        EXPECT_NEAR(lap.time_at(s.distance), t, 0.01) << t;
    }
    EXPECT_EQ(lap.at(60).distance, 1000) << "home, it waits at the line";
    EXPECT_FLOAT_EQ(lap.time_at(1000), 50);
}

TEST(GhostTrace, ALapLongerThanTheRoomLeavesNoGhost) {
    racekit::GhostRecorder rec;
    rec.start_lap(0);
    // One call a second is enough here, since it is the length of the lap that counts and not the
    // number of frames.
    for (float t = 1; t < racekit::kGhostLongestLap + 5; t += 1) rec.ride(t, t, 0);
    EXPECT_FALSE(rec.end_lap(racekit::kGhostLongestLap + 5, 1000, 0));
    EXPECT_TRUE(rec.best().empty());
}

TEST(GhostTrace, ABadTextIsRefusedWithWhyAndReadsNothing) {
    const std::string good = racekit::encode_ghost(steady_lap(20, 500));
    // The search starts before the text's own last newline, so it finds the end of the line above.
    // One further on is the first character of the samples.
    const size_t data = good.rfind("\n", good.size() - 2) + 1;
    // Changes the first match in a copy of the good text. A `from` that does not occur makes
    // std::string::replace throw, so a case cannot quietly test an undamaged ghost.
    auto replaced = [&](const std::string& from, const std::string& to) {
        std::string s = good;
        s.replace(s.find(from), from.size(), to);
        return s;
    };
    // A fixed seed gives the same noise on every run, so a failure can be repeated.
    std::mt19937 random(5);
    std::string noise(3000, ' ');
    for (char& c : noise) c = static_cast<char>(random());
    // The cases built from the good text damage it in one place. Calling the 20 s lap 30 leaves
    // too few samples for its time, and a length of 50 puts samples that reach 500 m beyond the
    // track.
    struct Case {
        const char* name;
        std::string text;
        const char* why;  // the start of the message
    } cases[] = {
        {"empty", "", "the ghost is empty"},
        {"random bytes", noise, "not a ghost of this game"},
        {"foreign", "{\"track\":\"Oval\"}", "not a ghost of this game"},
        {"another version", replaced("ghost 1\n", "ghost 2\n"), "a ghost of version 2; this game reads version 1"},
        {"cut in the header", good.substr(0, 40), "the ghost is cut short or damaged"},
        {"cut in the samples", good.substr(0, data + 100) + "\n", "the ghost is cut short or damaged (its samples)"},
        {"without its last line's end", good.substr(0, good.size() - 1), "the ghost is cut short or damaged"},
        {"samples not of its lap", replaced("lap 20", "lap 30"), "the ghost is cut short or damaged (its samples do not fit"},
        {"no lap time", replaced("lap 20", "lap nan"), "the ghost is cut short or damaged (its lap time)"},
        {"a nameless track", replaced("track Oval", "track "), "the ghost is cut short or damaged (its track)"},
        {"a sample off the track", replaced("length 500", "length 50"), "the ghost is cut short or damaged (a sample"},
        {"huge", good + std::string(racekit::kGhostMaxText, 'A'), "the ghost is too large"},
    };
    for (const Case& c : cases) {
        racekit::GhostTrace out;
        out.track = "untouched";
        std::string why;
        EXPECT_FALSE(racekit::decode_ghost(c.text, out, why)) << c.name;
        // A match at position 0 means the message starts with the expected words; what follows may
        // be more exact.
        EXPECT_EQ(why.rfind(c.why, 0), 0u) << c.name << ": " << why;
        // The mark survives only if a refused text leaves the caller's trace alone.
        EXPECT_EQ(out.track, "untouched") << c.name;
    }
}

TEST(GhostRecords, OnlyAFasterLapReplacesTheGhost) {
    auto store = store::PreferenceStore::in_memory();
    EXPECT_TRUE(racekit::keep_ghost(*store, "Oval", steady_lap(40)));
    EXPECT_FALSE(racekit::keep_ghost(*store, "Oval", steady_lap(41)));
    // An equal time is not a faster one, so the stored ghost stays.
    EXPECT_FALSE(racekit::keep_ghost(*store, "Oval", steady_lap(40)));
    EXPECT_TRUE(racekit::keep_ghost(*store, "Oval", steady_lap(39.5f)));
    racekit::GhostTrace kept;
    ASSERT_TRUE(racekit::load_ghost(*store, "Oval", kept));
    EXPECT_FLOAT_EQ(kept.lap, 39.5f);
    // What is stored but is not a ghost is no ghost, and a lap takes its place.
    racekit::kGhostKey.write(*store, "Oval", "scribbles");
    EXPECT_FALSE(racekit::load_ghost(*store, "Oval", kept));
    // 45 s is slower than the 39.5 s kept before, but that ghost was overwritten, so there is no
    // time left to beat.
    EXPECT_TRUE(racekit::keep_ghost(*store, "Oval", steady_lap(45)));
}

// One race in a world with a store of its own. The ghost there is empty text until a race or a
// test writes one, so two of these do not see each other's laps.
struct GhostRace {
    GhostRace() { t.load("Race"); }
    racekit::RaceManager& race() { return *racekit::RaceManager::of(t.world); }
    racekit::Racer& player() { return *race().player(); }
    // The race to the player's finish, with the throttle `throttle` after the first 10 s;
    // `each` sees every frame's view.
    template <class F>
    void ride(float throttle, F each) {
        // The first frame places the riders. The countdown then takes 180 frames for its three
        // numbers and one more for GO.
        t.frames(1);
        race().race_ui->start_countdown(0);
        t.frames(3 * 60 + 1);
        // Stops after 300 s of race, so a player who never gets home fails the check below instead
        // of hanging the test.
        for (int i = 0; i < 300 * 60 && !race().completed(); ++i) {
            t.world.input().set_throttle(i < 600 ? 1 : throttle);
            t.frames(1);
            racekit::RaceView view;
            racekit::read_race_view(t.world, view);
            each(view);
        }
        ASSERT_TRUE(race().completed());
    }
    void ride(float throttle = 1) {
        ride(throttle, [](const racekit::RaceView&) {});
    }
    std::string stored() { return racekit::kGhostKey.read(*t.store, "Oval"); }
    testing_support::TestWorld t{"racekit"};
};

// Joins the raw bytes of five floats for each racer, so two races are equal only if they agree to
// the last bit.
std::string digest(racekit::RaceManager& race) {
    std::string out;
    for (const auto& ref : race.racers())
        for (float v : {ref->ride.distance, ref->ride.lateral, ref->ride.speed, ref->finish_time, ref->best_lap}) {
            char bytes[sizeof v];
            std::memcpy(bytes, &v, sizeof v);
            out.append(bytes, sizeof v);
        }
    return out;
}

TEST(GhostRace, TheBestLapOfARaceIsKeptAsTheTracksGhost) {
    GhostRace a, b;
    a.ride();
    b.ride();
    racekit::GhostTrace ghost;
    ASSERT_TRUE(racekit::load_ghost(*a.t.store, "Oval", ghost));
    EXPECT_FLOAT_EQ(ghost.lap, a.player().best_lap);
    EXPECT_FLOAT_EQ(ghost.track_length, a.race().track->length());
    EXPECT_EQ(a.stored(), b.stored()) << "a lap ridden twice gives the same trace";
}

TEST(GhostRace, AGhostRidesAlongWithTheGapAndChangesNothingOfTheRace) {
    GhostRace first;
    first.ride();
    const std::string ghost = first.stored();

    GhostRace same, slower;
    racekit::kGhostKey.write(*same.t.store, "Oval", ghost);
    racekit::kGhostKey.write(*slower.t.store, "Oval", ghost);
    // Takes the best lap to be the last one, so it began that long before the finish: home at 100
    // s with a best lap of 48 s gives 52 s. From there on this rider repeats the very lap the
    // ghost rides.
    const float best_lap_start = first.player().best_lap > 0 ? first.player().finish_time - first.player().best_lap : 0;
    int shown = 0, met = 0;
    same.ride(1, [&](const racekit::RaceView& v) {
        if (!v.ghost.shown) return;
        ++shown;
        EXPECT_FLOAT_EQ(v.ghost.lap, first.player().best_lap);
        // Its best lap ridden again meets the ghost all the way round.
        if (v.race_time > best_lap_start + 0.2f) {
            ++met;
            EXPECT_NEAR(v.ghost.gap, 0, 0.05) << v.race_time;
            // The ghost's distance lies within one lap while a racer's runs on over the laps, so
            // the racer's is wrapped before the two are compared.
            EXPECT_NEAR(v.ghost.distance, same.t.world.find_component<racekit::RaceTrack>()->wrap(v.racers[0].distance), 1);
        }
    });
    // The checks above sit behind conditions. These counts make sure they ran, for over 20 s of a
    // shown ghost and over 10 s of the repeated lap.
    EXPECT_GT(shown, 60 * 20);
    EXPECT_GT(met, 60 * 10);
    EXPECT_EQ(digest(same.race()), digest(first.race()));
    EXPECT_EQ(same.stored(), ghost) << "an equal lap replaces nothing";

    float last_gap = 0;
    slower.ride(0.8f, [&](const racekit::RaceView& v) {
        // Keeps the gap from the last frame that showed a ghost; a positive gap means the player
        // is behind it.
        if (v.ghost.shown) last_gap = v.ghost.gap;
    });
    EXPECT_GT(last_gap, 1) << "behind the ghost";
    EXPECT_EQ(slower.stored(), ghost) << "a slower lap replaces nothing";
}

TEST(GhostRace, AFasterLapReplacesTheGhostAndARaceLeftBeforeTheLineNone) {
    GhostRace slow;
    slow.ride(0.8f);
    const std::string slow_ghost = slow.stored();
    GhostRace fast;
    racekit::kGhostKey.write(*fast.t.store, "Oval", slow_ghost);
    fast.ride();
    EXPECT_NE(fast.stored(), slow_ghost);

    GhostRace left;
    left.t.frames(1);
    left.race().race_ui->start_countdown(0);
    left.t.frames(3 * 60 + 1);
    // Stops as soon as the first lap has a time, with the race still on. No throttle is set, and
    // the bike rides at full throttle by default.
    for (int i = 0; i < 200 * 60 && left.player().best_lap <= 0; ++i) left.t.frames(1);
    ASSERT_GT(left.player().best_lap, 0);
    ASSERT_FALSE(left.race().completed());
    EXPECT_EQ(left.stored(), "") << "a lap, but not home";
}

}  // namespace
