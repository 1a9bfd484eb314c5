// The racing framework on its own: a small race on an oval with no game
// hooks, run frame by frame.

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <functional>
#include <string_view>
#include <vector>
#include <string>
#include <vector>

#include "platform/engine/events.h"
#include "platform/engine/saturating.h"
#include "platform/racekit/currency_store.h"
#include "platform/racekit/lap_records.h"
#include "platform/racekit/oval.h"
#include "platform/racekit/race_manager.h"
#include "platform/racekit/race_track.h"
#include "platform/racekit/race_ui.h"
#include "platform/racekit/race_view.h"
#include "platform/racekit/racer.h"
#include "support/test_world.h"

namespace {

using racekit::RacePhase;
using racekit::RaceState;

// Loads the race scene and gives the tests short ways into it. The constructor runs no frame, so a
// test can still change scene data such as the laps before the riders are placed.
struct RaceFixture {
    explicit RaceFixture(const std::string& difficulty = "hard") {
        t.load("Race");
        // Scene data, read when the bikes are placed before the first frame.
        race().race_settings.ai_difficulty = difficulty;
    }
    racekit::RaceManager& race() { return *racekit::RaceManager::of(t.world); }
    racekit::RaceUI& ui() { return *race().race_ui; }
    racekit::RaceTrack& track() { return *race().track; }
    racekit::Racer& racer(const std::string& name) {
        // Throws when no racer has the name, so a scene that lost a rider gives a clear failure
        // instead of a bad reference.
        for (const auto& r : race().racers())
            if (r->racer_name == name) return *r.get();
        throw std::runtime_error("no racer " + name);
    }
    racekit::Racer& player() { return *race().player(); }
    // Brings the race to GO. The first frame places the riders, and the countdown needs it to have
    // run. After it come 180 frames for the three numbers and one in which GO appears.
    void start() {
        t.frames(1);
        ui().start_countdown(0);
        t.frames(3 * 60 + 1);  // 3, 2, 1, GO
    }
    // Runs until `done` or the frames run out; false when they ran out.
    template <class F>
    bool run_until(F done, int limit = 200 * 60) {
        // The condition is tested before each frame and once more after the last, so it is called
        // once per frame and may also gather data as the race goes by.
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            t.frames(1);
        }
        return done();
    }
    // Gives back the reason for a refusal, or an empty text when the command was carried out.
    std::string finish(int p) {
        std::string why;
        race().finish_player(p, why);
        return why;
    }
    // A long straight, so riders meet nothing but each other.
    void long_oval() {
        // The track starts in the middle of a 1200 m straight, which leaves 600 m before the first
        // bend. The corners follow the new points only after rebuild().
        track().points = racing_test::oval_points(1200, 30);
        track().rebuild();
    }
    // Writes the ride alone. The rank and the scene object are not touched here, so a frame must
    // run before they are read.
    static void put(racekit::Racer& r, float distance, float lateral, float speed = 0) {
        r.ride.distance = distance;
        r.ride.lateral = lateral;
        r.ride.speed = speed;
    }
    testing_support::TestWorld t{"racekit"};
};

TEST(RaceFramework, WithoutAPreferencesLoaderTheScenesSettingsRace) {
    RaceFixture f;
    EXPECT_EQ(f.t.log().front(), "warning: Add a DataLoader component to your scene to load race preferences!");
    f.t.frames(1);
    ASSERT_EQ(f.race().racers().size(), 3u);
    EXPECT_EQ(f.race().player()->racer_name, "Ace");
    EXPECT_EQ(f.race().state(), RaceState::StartingGrid);
}

TEST(RaceFramework, ARaceRunsByItselfFromTheCountdownToTheResult) {
    RaceFixture f;
    f.t.frames(1);
    // A copy of the place on the grid, to show that the bike stands still through the countdown
    // and has left afterwards.
    const engine::Vec3 grid = f.player().game_object().position();
    f.ui().start_countdown(0);
    EXPECT_EQ(f.race().phase(), RacePhase::Countdown);
    EXPECT_EQ(f.race().state(), RaceState::Racing);
    f.t.frames(1);
    EXPECT_EQ(f.ui().countdown(), "3");
    // Each number stands for 60 frames: frame 1 shows 3, frame 121 shows 1 and frame 181 shows GO.
    f.t.frames(2 * 60);
    EXPECT_EQ(f.ui().countdown(), "1");
    EXPECT_EQ(f.player().ride.speed, 0);
    EXPECT_EQ(f.player().game_object().position(), grid);
    f.t.frames(60);
    EXPECT_EQ(f.ui().countdown(), "GO");
    EXPECT_EQ(f.race().phase(), RacePhase::Racing);

    // Riding: the display follows the player, and every bike's scene object
    // is where the bike is on the track, turned along it.
    f.t.frames(3 * 60);
    racekit::RaceView view;
    ASSERT_TRUE(racekit::read_race_view(f.t.world, view));
    ASSERT_EQ(view.racers.size(), 3u);
    EXPECT_EQ(view.track.name, "Oval");
    EXPECT_EQ(view.track.corners.size(), 2u);
    EXPECT_FLOAT_EQ(view.track.length, f.track().length());
    const racekit::RacerView& me = view.racers[0];
    EXPECT_EQ(me.name, "Ace");
    EXPECT_TRUE(me.player);
    EXPECT_GT(me.speed, 40);
    // 180 frames since GO are 3 s; the tolerance leaves room for about one frame either way.
    EXPECT_NEAR(view.race_time, 3.0, 0.02);
    EXPECT_EQ(me.lap, 1);
    EXPECT_TRUE(view.player.corner_ahead);
    EXPECT_FLOAT_EQ(view.player.throttle, 1);
    for (const racekit::RacerView& r : view.racers) {
        racekit::TrackPose p = f.track().pose(r.distance, r.lateral);
        EXPECT_NEAR(r.x, p.position.x, 1e-4) << r.name;
        EXPECT_NEAR(r.z, p.position.z, 1e-4) << r.name;
        const racekit::Racer& racer = f.racer(std::string(r.name));
        EXPECT_NEAR(racer.game_object().position().x, r.x, 1e-4) << r.name;
        EXPECT_NEAR(racer.game_object().position().z, r.z, 1e-4) << r.name;
        // A heading may be negative while the object's angle is compared within 0 to 360, so -90
        // is turned into 270 first.
        EXPECT_NEAR(racer.game_object().euler().y, std::fmod(r.heading + 360, 360), 0.01) << r.name;
    }
    EXPECT_NE(f.player().game_object().position(), grid);
    EXPECT_EQ(f.ui().speed_text->text, std::to_string(static_cast<int>(std::lround(me.speed))) + " km/h");
    EXPECT_EQ(f.ui().position_text->text, std::to_string(me.position) + "/3");
    EXPECT_EQ(f.ui().lap_text->text, "Lap 1/2");
    EXPECT_EQ(f.ui().time_text->text, "0:03.0");

    // Two laps later the player is over the line.
    ASSERT_TRUE(f.run_until([&] { return f.race().completed(); }));
    EXPECT_TRUE(f.player().finished());
    EXPECT_EQ(f.race().phase(), RacePhase::Finishing);
    // The scene asks for two laps and distance runs on past the line, so home means at least twice
    // the track's length.
    EXPECT_GE(f.player().ride.distance, 2 * f.track().length());
    EXPECT_EQ(f.ui().finish(), "RACE COMPLETED");
    EXPECT_FALSE(f.ui().speed_text->game_object().active_self());
    EXPECT_FLOAT_EQ(f.t.world.time_scale(), 1);  // no game hook: no slow motion
    // The result waits two seconds after the finish; until then the phase is Finishing and the
    // state is not yet Complete.
    f.t.frames(2 * 60);
    EXPECT_EQ(f.race().state(), RaceState::Complete);
    EXPECT_TRUE(f.t.world.find("Canvas/Complete")->active_self());
}

// The view is the displays' one model: the countdown as a phase and a number,
// every racer where its bike stands this frame.
TEST(RaceFramework, TheViewShowsTheCountdownAndEachRacerWhereItsBikeStands) {
    RaceFixture f;
    f.t.frames(1);
    f.ui().start_countdown(0);
    racekit::RaceView view;
    // The frames add up from step to step, to 1, 121, 181 and 241 since the countdown began. The
    // number is 0 whenever the phase is not Number.
    struct Step {
        int frames;
        racekit::CountdownPhase phase;
        int32_t number;
        const char* label;
    } steps[] = {{1, racekit::CountdownPhase::Number, 3, "3"},
                 {2 * 60, racekit::CountdownPhase::Number, 1, "1"},
                 {60, racekit::CountdownPhase::Go, 0, "GO"},
                 {60, racekit::CountdownPhase::None, 0, ""}};
    for (const Step& s : steps) {
        f.t.frames(s.frames);
        ASSERT_TRUE(racekit::read_race_view(f.t.world, view));
        EXPECT_EQ(view.countdown, s.phase) << s.label;
        EXPECT_EQ(view.countdown_number, s.number) << s.label;
        EXPECT_EQ(f.ui().countdown_text->text, s.label) << "the label is written from the same state";
    }
    f.t.frames(5 * 60);
    ASSERT_TRUE(racekit::read_race_view(f.t.world, view));
    ASSERT_EQ(view.racers.size(), f.race().racers().size());
    // The view lists the racers in the manager's own order, so one index serves for both.
    for (size_t i = 0; i < view.racers.size(); ++i) {
        const engine::Vec3 at = f.race().racers()[i]->game_object().position();
        EXPECT_FLOAT_EQ(view.racers[i].x, at.x) << view.racers[i].name;
        EXPECT_FLOAT_EQ(view.racers[i].z, at.z) << view.racers[i].name;
    }
}

TEST(RaceFramework, ThePlayersSpeedFollowsThrottleAndBrake) {
    RaceFixture f;
    f.start();
    f.t.world.input().set_throttle(0.5f);
    f.t.frames(3 * 60);
    // Three seconds are enough to settle within 0.01 of the speed that half throttle asks for.
    EXPECT_NEAR(f.player().speed_kmh(), 36, 0.01);
    f.t.world.input().set_throttle(0);
    f.t.frames(60);
    // One second without throttle costs more than 4 km/h but leaves over 20, so it is the brake
    // that stops the bike in the next step.
    EXPECT_LT(f.player().speed_kmh(), 36 - 4);  // the engine holds it back
    EXPECT_GT(f.player().speed_kmh(), 20);
    f.t.world.input().set_brake(1);
    f.t.frames(2 * 60);
    EXPECT_EQ(f.player().ride.speed, 0);
}

TEST(RaceFramework, HarderRidersAreQuicker) {
    // Starts far above any finish time so that the first difficulty passes. After that each one
    // must beat the one before by more than a second.
    float before = 1e9f;
    for (const char* difficulty : {"easy", "medium", "hard"}) {
        RaceFixture f(difficulty);
        f.start();
        // The player must stay out: coming home would end the race before Slow has a time to
        // compare.
        f.t.world.input().set_throttle(0);
        ASSERT_TRUE(f.run_until([&] { return f.racer("Slow").finished(); }));
        EXPECT_LT(f.racer("Slow").finish_time, before - 1) << difficulty;
        before = f.racer("Slow").finish_time;
    }
}

TEST(RaceFramework, OnTheSameLineARiderIsHeldBehindAnotherLinePasses) {
    RaceFixture f("easy");
    f.start();
    f.long_oval();
    racekit::Racer& slow = f.racer("Slow");
    // Fast goes far back and onto another line, so that only the two riders under test can meet.
    f.put(f.racer("Fast"), -300, 3);
    f.put(slow, 20, 0, 12);
    f.put(f.player(), 0, 0, 12);
    f.t.frames(8 * 60);
    // The rider behind is held two metres back along the track, and the lines below check that he
    // stays within three metres and is no faster than the one in front.
    EXPECT_LE(f.player().ride.distance, slow.ride.distance - 2 + 1e-3f) << "held behind";
    EXPECT_LE(f.player().speed_kmh(), slow.speed_kmh() + 1e-3f);
    EXPECT_GT(f.player().ride.distance, slow.ride.distance - 3) << "right behind it";
    f.t.world.input().set_steer(1);
    // 45 frames are three quarters of a second, so a full steer moves the bike about four metres a
    // second sideways.
    f.t.frames(45);  // three metres to the left
    f.t.world.input().set_steer(0);
    f.t.frames(3 * 60);
    EXPECT_GT(f.player().ride.distance, slow.ride.distance + 10) << "past on another line";
    EXPECT_EQ(f.player().position, 1);
}

TEST(RaceFramework, AFasterComputerRiderTakesAnotherLineToPass) {
    RaceFixture f;
    f.start();
    f.long_oval();
    f.t.world.input().set_throttle(0);
    racekit::Racer& slow = f.racer("Slow");
    racekit::Racer& fast = f.racer("Fast");
    // With the throttle shut the player stays well behind, which leaves the two computer riders
    // alone on the straight.
    f.put(f.player(), -100, 0);
    f.put(slow, 30, 0, 13);
    // Both start on the same line at the same speed, so getting past takes a change of line as
    // well as more pace.
    f.put(fast, 0, 0, 13);
    f.t.frames(10 * 60);
    EXPECT_GT(fast.ride.distance, slow.ride.distance + 10);
    EXPECT_GT(std::fabs(fast.ride.lateral - slow.ride.lateral), 1) << "on its own line";
    EXPECT_LT(fast.position, slow.position);
}

TEST(RaceFramework, OnceEveryOpponentIsHomeThePlayerHasThirtySeconds) {
    RaceFixture f;
    f.start();
    f.t.world.input().set_throttle(0);
    ASSERT_TRUE(f.run_until([&] { return f.racer("Slow").finished() && f.racer("Fast").finished(); }));
    // The limit is set once the last opponent is home, so one more frame runs before the view is
    // read.
    f.t.frames(1);
    racekit::RaceView view;
    racekit::read_race_view(f.t.world, view);
    EXPECT_NEAR(view.finish_limit, 30, 0.02);
    EXPECT_EQ(f.ui().limit_text->text, "Finish within 30 s");
    // 1798 frames are two short of 30 s. What is left is well under a second but is shown as 1 s,
    // because the text rounds up. Two more frames end the race.
    f.t.frames(30 * 60 - 2);
    EXPECT_FALSE(f.race().completed());
    EXPECT_EQ(f.ui().limit_text->text, "Finish within 1 s");
    f.t.frames(2);
    EXPECT_TRUE(f.race().completed()) << "placed last";
    // The player never crosses the line and still gets the place after the two who did.
    EXPECT_EQ(f.player().finish_order, 3);
    EXPECT_EQ(f.player().position, 3);
    EXPECT_EQ(f.ui().finish(), "RACE COMPLETED");
    f.t.frames(2 * 60);
    EXPECT_EQ(f.race().state(), RaceState::Complete);
}

// A gap is the time between the leader and a bike at the same place on the
// track: nothing on the grid, and from GO on it moves only as the race does.
TEST(RaceFramework, AGapIsTheTimeBehindTheLeaderAtTheSamePlace) {
    RaceFixture f;
    racekit::RaceView view;
    f.t.frames(1);
    f.ui().start_countdown(0);
    for (int i = 0; i < 3 * 60; ++i) {
        f.t.frames(1);
        ASSERT_TRUE(racekit::read_race_view(f.t.world, view));
        // A negative gap means there is none to show yet; it holds through all 180 frames of the
        // countdown.
        for (const racekit::RacerView& r : view.racers) ASSERT_LT(r.gap, 0) << r.name << " on the grid, frame " << i;
    }
    // Where the leader was when: for reading a bike's gap back from its place.
    std::vector<std::pair<float, float>> lead;  // race seconds, metres
    std::vector<float> last(3, 0);
    f.t.world.input().set_throttle(0.6f);  // the field spreads out
    float widest = 0;
    // The condition doubles as a probe: it reads the view after every frame, checks it and returns
    // false, so the race runs on until it is Complete.
    ASSERT_TRUE(f.run_until([&] {
        racekit::read_race_view(f.t.world, view);
        if (view.state != RaceState::Racing || view.race_time <= 0) return view.state == RaceState::Complete;
        float front = -1e9f;
        for (const racekit::RacerView& r : view.racers) front = std::max(front, r.distance);
        // One entry a frame with the time and the foremost distance, whoever leads. Both only
        // grow, so the first entry that reaches a distance is the moment the lead got there.
        lead.push_back({view.race_time, front});
        for (size_t i = 0; i < view.racers.size(); ++i) {
            const racekit::RacerView& r = view.racers[i];
            EXPECT_GE(r.gap, 0) << r.name;
            if (r.position == 1) {
                EXPECT_EQ(r.gap, 0) << r.name;
            }
            // A gap may move by at most 0.1 s from one frame to the next, which catches a jump
            // when riders swap places or cross the line.
            EXPECT_LT(std::fabs(r.gap - last[i]), 0.1f) << r.name << " at " << view.race_time << " s: a jump";
            last[i] = r.gap;
            widest = std::max(widest, r.gap);
            // Once the leader has been where this bike is: the time since then
            // (off the line, where the leader's time over a metre is short).
            if (r.finished || r.distance < lead.front().second + 20) continue;
            // Finds the first frame in which the lead had come this far. A bike at 500 m at 40 s,
            // where the lead passed at 37 s, has a gap of 3 s. The tolerance is three frames.
            auto then = std::find_if(lead.begin(), lead.end(), [&](auto& p) { return p.second >= r.distance; });
            EXPECT_NEAR(r.gap, view.race_time - then->first, 0.05f) << r.name << " at " << view.race_time << " s";
        }
        return false;
    }));
    // A field that stayed bunched would pass the checks above with gaps near 0, so the spread
    // itself is checked.
    EXPECT_GT(widest, 3) << "the field did spread out";
    // Over the line: the time behind the first home.
    float first = 1e9f;
    for (const racekit::RacerView& r : view.racers)
        if (r.finished) first = std::min(first, r.time);
    for (const racekit::RacerView& r : view.racers) {
        if (r.finished) {
            EXPECT_FLOAT_EQ(r.gap, r.time - first) << r.name;
        }
    }
}

// However many laps scene data asks for, the leader's marks are kept in a
// bounded table: the race starts and its gaps are given as in a short one.
TEST(RaceFramework, ARaceOfEveryLapAnIntHoldsStartsAndGivesGaps) {
    RaceFixture f;
    // Set before the first frame. Anything sized or multiplied by the laps would overflow or run
    // out of memory at this number.
    f.race().race_settings.laps = INT_MAX;
    f.start();
    f.t.world.input().set_throttle(1);
    f.t.frames(60 * 60);
    // A fault during the frames may show only in the log, so no line may start with "error".
    for (const std::string& line : f.t.log()) EXPECT_EQ(line.rfind("error", 0), std::string::npos) << line;
    racekit::RaceView view;
    ASSERT_TRUE(racekit::read_race_view(f.t.world, view));
    ASSERT_EQ(view.racers.size(), 3u);
    for (const racekit::RacerView& r : view.racers) {
        EXPECT_GT(r.distance, 500) << r.name;
        if (r.position == 1) {
            EXPECT_EQ(r.gap, 0) << r.name;
        } else {
            EXPECT_GT(r.gap, 0) << r.name;
            // Only 60 s have been raced, so no one can be further behind than that.
            EXPECT_LT(r.gap, 60) << r.name;
        }
    }
}

// Once you are home the race is over; riders still out are given a time from
// their pace so far, and say it is an estimate.
TEST(RaceFramework, RidersStillOutWhenThePlayerIsHomeGetAnEstimatedTime) {
    RaceFixture f;
    f.start();
    f.t.frames(20 * 60);
    // 20 s into the race both opponents are still out, so the player takes first place and neither
    // of them has a time of his own.
    ASSERT_EQ(f.finish(1), "");
    racekit::RaceView view;
    racekit::read_race_view(f.t.world, view);
    for (const racekit::RacerView& r : view.racers) EXPECT_FALSE(r.estimated) << r.name << ": not before the race is over";
    ASSERT_TRUE(f.run_until([&] { return f.race().state() == RaceState::Complete; }));
    racekit::read_race_view(f.t.world, view);
    for (const racekit::RacerView& r : view.racers) {
        if (r.player) {
            EXPECT_FALSE(r.estimated);
            continue;
        }
        ASSERT_FALSE(r.finished) << r.name;
        EXPECT_TRUE(r.estimated) << r.name;
        // The race is two laps, so this is what the rider still has to cover. The bounds below
        // stand for a pace of 40 and of 5 m/s: 400 m left must add between 10 and 80 s.
        const float left = 2 * f.track().length() - r.distance;
        // Not quicker than the race so far, and in proportion to what is left.
        EXPECT_GT(r.time, view.race_time + left / 40) << r.name;
        EXPECT_LT(r.time, view.race_time + left / 5) << r.name;
    }
    f.t.frames(60);
    racekit::RaceView later;
    racekit::read_race_view(f.t.world, later);
    // The riders still out may move on, but the estimate on the result must not change under the
    // player's eyes.
    for (size_t i = 0; i < view.racers.size(); ++i) EXPECT_EQ(later.racers[i].time, view.racers[i].time) << "it stands";
}

TEST(RaceFramework, LapsAreTimedAtTheLineAndTheBestOneIsKept) {
    struct Case {
        float stored;  // 0: nothing stored
        bool replaced;
    };
    // 999 s is beaten by any lap here and 1 s by none, so the two cases show a record replaced and
    // a record kept.
    for (Case c : {Case{0, true}, Case{999, true}, Case{1, false}}) {
        RaceFixture f;
        if (c.stored > 0) racekit::record_lap(*f.t.store, "Race", c.stored);
        f.start();
        ASSERT_TRUE(f.run_until([&] { return f.race().completed(); }));
        const float best = f.player().best_lap;
        EXPECT_GT(best, 10);
        // Over two laps the best one must be shorter than the whole race, so this fails if the
        // race time is taken for a lap.
        EXPECT_LT(best, f.player().finish_time);
        float stored = racekit::stored_best_lap(*f.t.store, "Race");
        EXPECT_FLOAT_EQ(stored, c.replaced ? best : c.stored) << c.stored;
        // The best lap is held twice, as the exact seconds compared above and as text in tenths;
        // the two must be written together.
        EXPECT_EQ(f.t.store->get_string("BestTimeRace"), racekit::race_clock_text(stored));
    }
}

// Everything a race is, bit for bit.
std::string digest(racekit::RaceManager& race) {
    std::string out;
    for (const auto& ref : race.racers()) {
        const racekit::Racer& r = *ref;
        for (float v : {r.ride.distance, r.ride.lateral, r.ride.speed, r.finish_time, r.best_lap}) {
            char bytes[sizeof v];
            std::memcpy(bytes, &v, sizeof v);
            out.append(bytes, sizeof v);
        }
        // Places run from 1 to 3 here, so one byte holds each.
        out += static_cast<char>(r.position);
        out += static_cast<char>(r.finish_order);
    }
    return out;
}

TEST(RaceFramework, TheSameInputsGiveTheSameRace) {
    // Rides 40 s with full throttle for the first ten and a half-second steer every five, so that
    // riders change lines as well as speed.
    auto race = [](float late_throttle) {
        RaceFixture f;
        f.start();
        for (int i = 0; i < 40 * 60; ++i) {
            f.t.world.input().set_throttle(i < 600 ? 1 : late_throttle);
            f.t.world.input().set_steer(i % 300 < 30 ? 0.5f : 0);
            f.t.frames(1);
        }
        return digest(f.race());
    };
    EXPECT_EQ(race(0.8f), race(0.8f));
    // Shows that the digest notices a small change; without it the equality above could hold for a
    // digest that sees nothing.
    EXPECT_NE(race(0.8f), race(0.7f));
}

TEST(RaceFramework, FinishingOnCommandNeedsARunningRaceAndAFreePlace) {
    RaceFixture f;
    f.t.frames(1);
    EXPECT_EQ(f.finish(1), "the race has not started");
    f.start();
    EXPECT_EQ(f.finish(0), "position must be 1 to 3");
    EXPECT_EQ(f.finish(4), "position must be 1 to 3");
    // The same call pauses and resumes, so the second one below sets the race going again.
    f.race().pause_race();
    EXPECT_EQ(f.finish(1), "the race is paused");
    f.race().pause_race();
    f.t.frames(60);
    EXPECT_EQ(f.finish(3), "");
    // Both opponents went over first, the leader first.
    EXPECT_EQ(f.racer("Slow").finish_order + f.racer("Fast").finish_order, 3);
    EXPECT_EQ(f.race().player()->position, 3);
    EXPECT_EQ(f.finish(1), "the race is over");
}

TEST(RaceFramework, AnOpponentAlreadyHomeRulesOutFirstPlace) {
    RaceFixture f;
    f.start();
    f.t.world.input().set_throttle(0);
    ASSERT_TRUE(f.run_until([&] { return f.racer("Fast").finished(); }));
    EXPECT_EQ(f.finish(1), "1 opponent(s) already over the line");
    // Second place is still free with one opponent home, so the refusal above left the race as it
    // was and this command goes through.
    EXPECT_EQ(f.finish(2), "");
}

TEST(RaceFramework, PauseStopsTimeAndSilencesAndResumeRestoresTheStoredVolume) {
    struct Case {
        float stored;  // < 0: nothing stored
        float restored;
    };
    for (Case c : {Case{-1, 1.0f}, Case{0.6f, 0.6f}}) {
        RaceFixture f;
        // Stored before the first frame. With nothing stored the volume comes back as 1.
        if (c.stored >= 0) f.t.store->set_float("MasterVolume", c.stored);
        f.t.frames(1);
        f.race().pause_race();  // on the grid: nothing
        EXPECT_EQ(f.race().state(), RaceState::StartingGrid);
        f.start();
        f.race().pause_race();
        EXPECT_EQ(f.race().state(), RaceState::Paused);
        EXPECT_EQ(f.t.world.time_scale(), 0);
        // The silence is on the world's volume only: the stored value is what resuming goes back
        // to, so pausing must not write 0 over it.
        EXPECT_EQ(f.t.world.audio().master_volume, 0);
        EXPECT_TRUE(f.t.world.find("Canvas/Pause")->active_self());
        f.race().pause_race();
        EXPECT_EQ(f.race().state(), RaceState::Racing);
        EXPECT_EQ(f.t.world.time_scale(), 1);
        EXPECT_FLOAT_EQ(f.t.world.audio().master_volume, c.restored);
        EXPECT_FALSE(f.t.world.find("Canvas/Pause")->active_self());
    }
}

TEST(RaceFramework, AFinishedRaceCannotBePaused) {
    RaceFixture f;
    f.start();
    f.finish(1);
    // The player is home but the result is not up yet: the state still reads Racing, and the pause
    // must be refused all the same.
    f.race().pause_race();
    EXPECT_EQ(f.t.world.time_scale(), 1);
    EXPECT_EQ(f.race().state(), RaceState::Racing);
    f.t.frames(3 * 60);
    f.race().pause_race();
    EXPECT_EQ(f.race().state(), RaceState::Complete);
}

// A race event in a few words: its kind, who, and the number that matters to it.
std::string in_brief(const engine::GameEvent& e) {
    std::string s(engine::kind_word(e.kind));
    if (!e.who.empty()) s += " " + e.who;
    // Kinds not listed give just the word and the name, as in "fell Ace".
    switch (e.kind) {
        case engine::EventKind::Countdown: return s + " " + std::to_string(e.number);
        case engine::EventKind::Lap: return s + " " + std::to_string(e.lap);
        case engine::EventKind::Passed:
        case engine::EventKind::WasPassed:
        case engine::EventKind::Finished: return s + " " + std::to_string(e.position);
        default: return s;
    }
}

TEST(RaceEvents, EachMomentOfARaceIsToldInOrder) {
    using Fixture = RaceFixture;
    // `ride` is called for every case and must hold something, while `place` may stay empty and is
    // tested before its call.
    auto none = [](Fixture&) {};
    struct Case {
        const char* moment;
        std::vector<std::string_view> kinds;  // the kinds looked at
        std::function<void(Fixture&)> place;  // riders put where the moment begins, a frame before it is read
        std::function<void(Fixture&)> ride;
        std::vector<std::string> told;
    } cases[] = {
        {"the countdown", {"countdown", "go"}, {}, none, {"countdown 3", "countdown 2", "countdown 1", "go"}},
        {"a pass on another line",
         {"passed", "was-passed"},
         [](Fixture& f) {
             f.put(f.racer("Fast"), -300, 3);
             f.put(f.racer("Slow"), 20, 0, 12);
             f.put(f.player(), 0, 0, 12);
         },
         [](Fixture& f) {
             f.t.frames(8 * 60);
             f.t.world.input().set_steer(1);
             f.t.frames(45);
             f.t.world.input().set_steer(0);
             f.t.frames(3 * 60);
         },
         {"passed Slow 1"}},
        {"passed by a faster rider",
         {"passed", "was-passed"},
         [](Fixture& f) {
             // Slow leads, the player is second on a line of his own and Fast comes from behind.
             // The number told is the player's place after the pass, hence 3.
             f.t.world.input().set_throttle(0);
             f.put(f.racer("Slow"), 60, 0, 13);
             f.put(f.player(), 30, 3);
             f.put(f.racer("Fast"), 0, 0, 13);
         },
         [](Fixture& f) { f.t.frames(6 * 60); },
         {"was-passed Fast 3"}},
        {"far too fast into a tight corner",
         {"fell", "ran-wide"},
         [](Fixture& f) {
             // A bend of radius 10 in place of 30 is what turns running wide into a fall. It
             // begins 600 m from the start, so the bike is put ten metres before it.
             f.track().points = racing_test::oval_points(1200, 10);
             f.track().rebuild();
             f.put(f.player(), 590, 0, 40);
         },
         [](Fixture& f) { f.t.frames(60); },
         {"fell Ace"}},
        {"too fast into a wide corner",
         {"fell", "ran-wide"},
         [](Fixture& f) { f.put(f.player(), 590, 0, 60); },
         [](Fixture& f) { f.t.frames(60); },
         {"ran-wide Ace"}},
        {"the first lap",
         {"lap"},
         [](Fixture& f) { f.put(f.player(), -1, 0, 20); },
         [](Fixture& f) {
             f.t.frames(30);  // over the start line: the lap's clock runs
             // Jumps to the last ten metres instead of riding some 2.6 km round.
             f.put(f.player(), f.race().lap_length() - 10, 0, 20);
             f.t.frames(60);
         },
         {"lap Ace 1"}},
        {"over the line second", {"finished"}, {}, [](Fixture& f) { f.finish(2); }, {"finished Slow 1", "finished Ace 2"}},
    };
    for (const Case& c : cases) {
        Fixture f;
        f.start();
        f.long_oval();
        if (c.place) {
            c.place(f);
            // Moving the riders can itself change the ranks. The frame lets that be told before
            // the cursor is taken, so it is not read as part of the moment.
            f.t.frames(1);
        }
        // Without a placing the events are read from the very beginning, because the countdown was
        // already told during start().
        engine::EventCursor from = c.place ? f.t.world.events().now() : engine::EventCursor{};
        c.ride(f);
        std::vector<std::string> told;
        f.t.world.events().read(from, [&](const engine::GameEvent& e) {
            // Other events may come between these; they are skipped, and the order of the rest is
            // kept.
            if (std::find(c.kinds.begin(), c.kinds.end(), engine::kind_word(e.kind)) != c.kinds.end()) told.push_back(in_brief(e));
        });
        EXPECT_EQ(told, c.told) << c.moment;
    }
}

TEST(CurrencyStore, AddsToTheStoredBalanceAndHoldsAtTheEndsOfTheRange) {
    testing_support::TestWorld t{"racekit"};
    constexpr store::Key<int32_t> kPurse{"TotalCoins", 0};
    EXPECT_EQ(racekit::CurrencyStore::add(t.world, kPurse, 500, "race"), 500);
    EXPECT_EQ(t.store->get_int("TotalCoins"), 500);
    struct Case {
        int32_t a, b, sum;
    };
    // A plain sum would overflow, which is undefined for signed numbers. INT_MAX - 1 plus 5 stops
    // at INT_MAX, and the low end holds in the same way.
    for (Case c : {Case{INT_MAX - 1, 5, INT_MAX}, Case{INT_MIN + 1, -5, INT_MIN}, Case{120, 500, 620}})
        EXPECT_EQ(engine::saturating_add(c.a, c.b), c.sum);
}

}  // namespace
