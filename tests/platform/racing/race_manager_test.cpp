// The racing framework on its own: a small race with no game hooks, run frame
// by frame.

#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "platform/engine/saturating.h"
#include "platform/racing/currency_store.h"
#include "platform/racing/race_manager.h"
#include "platform/racing/race_ui.h"
#include "platform/racing/race_view.h"
#include "platform/racing/racer.h"
#include "support/test_world.h"

namespace {

using racing::RaceState;

// Drives a three-racer race frame by frame and checks its standings, display texts, pausing,
// finishing on command and stored coins. The fixture loads the scene, start() carries it through
// the countdown to GO, and a test then steps frames, 60 to the second, before reading the manager,
// the display or a racer. Scene settings have to be in place before the first frame runs. The
// countdown is started only after a frame has run on the grid. The currency test needs no race,
// just a world and its store.
struct RaceFixture {
    explicit RaceFixture(const std::string& difficulty = "hard") {
        t.load("Race");
        // Scene data, read when the bikes are placed before the first frame.
        race().raceSettings.aiDifficulty = difficulty;
    }
    racing::RaceManager& race() { return *racing::RaceManager::of(t.world); }
    racing::RaceUI& ui() { return *race().raceUI; }
    // Looks a racer up by name, so a test does not depend on the order of racers(). An unknown
    // name throws, which fails the test with that name in the message.
    racing::Racer& racer(const std::string& name) {
        for (const auto& r : race().racers())
            if (r->racerName == name) return *r.get();
        throw std::runtime_error("no racer " + name);
    }
    // Leaves the race on the frame where GO appears. Each number stands for 60 frames, so 3 shows
    // from frame 1, 1 from frame 121 and GO from frame 181, hence the extra frame. The first frame
    // here runs on the grid, before the countdown begins.
    void start() {
        t.frames(1);
        ui().StartCountdown(0);
        t.frames(3 * 60 + 1);  // 3, 2, 1, GO
    }
    // Asks for the player to finish in place p and hands back the text finish_player leaves in
    // why, so a refusal can be compared by its wording.
    std::string finish(int p) {
        std::string why;
        race().finish_player(p, why);
        return why;
    }
    testing_support::TestWorld t{"racing"};
};

TEST(RaceFramework, WithoutAPreferencesLoaderTheScenesSettingsRace) {
    RaceFixture f;
    // The warning is already the first log entry once the scene has loaded, before any frame has
    // run.
    EXPECT_EQ(f.t.log().front(), "warning: Add a DataLoader component to your scene to load race preferences!");
    f.t.frames(1);
    ASSERT_EQ(f.race().racers().size(), 3u);
    EXPECT_EQ(f.race().player()->racerName, "Ace");
    EXPECT_EQ(f.race().state(), RaceState::StartingGrid);
}

TEST(RaceFramework, ARaceRunsByItselfFromTheCountdownToTheResult) {
    RaceFixture f;
    f.t.frames(1);
    f.ui().StartCountdown(0);
    // The state turns to Racing as soon as the countdown starts, so it does not mean the bikes may
    // move: the player's speed is still 0 at frame 121.
    EXPECT_EQ(f.race().state(), RaceState::Racing);
    f.t.frames(1);
    EXPECT_EQ(f.ui().countdown(), "3");
    f.t.frames(2 * 60);
    EXPECT_EQ(f.ui().countdown(), "1");
    EXPECT_EQ(f.race().player()->speed, 0);
    f.t.frames(60);
    EXPECT_EQ(f.ui().countdown(), "GO");

    // Riding: the display follows the player, the fast bike pulls ahead.
    f.t.frames(3 * 60);
    racing::RaceView view;
    ASSERT_TRUE(racing::read_race_view(f.t.world, view));
    ASSERT_EQ(view.racers.size(), 3u);
    // The view's rows are not sorted by place: row 0 is the player in second, row 1 is last and
    // row 2 leads.
    EXPECT_EQ(view.racers[0].name, "Ace");
    EXPECT_TRUE(view.racers[0].player);
    EXPECT_NEAR(view.racers[0].speed, 72, 0.01);
    EXPECT_EQ(view.racers[2].position, 1);  // Fast
    EXPECT_EQ(view.racers[0].position, 2);
    EXPECT_EQ(view.racers[1].position, 3);  // Slow
    // Race time counts from GO and leaves out the countdown. The tolerance is a little over one
    // frame of 1/60 s.
    EXPECT_NEAR(view.race_time, 3.0, 0.02);
    EXPECT_EQ(view.racers[0].lap, 1);
    EXPECT_GT(view.racers[0].lap_progress, 0.4f);
    EXPECT_LT(view.racers[0].lap_progress, 0.6f);
    EXPECT_EQ(f.ui().speedText->text, "72 km/h");
    EXPECT_EQ(f.ui().positionText->text, "2/3");
    EXPECT_EQ(f.ui().lapText->text, "Lap 1/2");
    EXPECT_EQ(f.ui().timeText->text, "00:03.0");

    // The player crosses the line of the second lap behind the fast bike.
    f.t.frames(8 * 60);
    // Completion and the Complete state are separate steps: the player's result is fixed here,
    // while the state and the result screen are checked two seconds later.
    EXPECT_TRUE(f.race().completed());
    EXPECT_EQ(f.race().player()->finishOrder, 2);
    EXPECT_EQ(f.racer("Fast").finishOrder, 1);
    EXPECT_EQ(f.ui().finish(), "RACE COMPLETED");
    EXPECT_FALSE(f.ui().speedText->game_object().active_self());
    EXPECT_FLOAT_EQ(f.t.world.time_scale(), 1);  // no game hook: no slow motion
    f.t.frames(2 * 60);
    EXPECT_EQ(f.race().state(), RaceState::Complete);
    EXPECT_TRUE(f.t.world.find("Canvas/Complete")->active_self());
}

// Speed settles in proportion to the throttle: half of the 72 km/h reached in the full race gives
// 36. With the throttle closed it comes to rest at exactly 0 within three seconds.
TEST(RaceFramework, ThePlayersSpeedFollowsTheThrottle) {
    RaceFixture f;
    f.start();
    f.t.world.input().set_throttle(0.5f);
    f.t.frames(3 * 60);
    EXPECT_NEAR(f.race().player()->speed, 36, 0.01);
    f.t.world.input().set_throttle(0);
    f.t.frames(3 * 60);
    EXPECT_EQ(f.race().player()->speed, 0);
}

// The difficulty scales an opponent's pace. Slow's 50 becomes 40 on easy, 43 on medium and 46 on
// hard. Each difficulty needs a new fixture because the setting is taken up before the first
// frame.
TEST(RaceFramework, AiPaceFollowsTheDifficulty) {
    for (auto [name, pace] : {std::pair{"easy", 0.80f}, std::pair{"medium", 0.86f}, std::pair{"hard", 0.92f}}) {
        RaceFixture f(name);
        f.start();
        f.t.frames(3 * 60);
        EXPECT_NEAR(f.racer("Slow").speed, 50 * pace, 0.01) << name;
    }
}

TEST(RaceFramework, FinishingOnCommandNeedsARunningRaceAndAFreePlace) {
    RaceFixture f;
    f.t.frames(1);
    EXPECT_EQ(f.finish(1), "the race has not started");
    f.start();
    EXPECT_EQ(f.finish(0), "position must be 1 to 3");
    EXPECT_EQ(f.finish(4), "position must be 1 to 3");
    f.race().PauseRace();
    EXPECT_EQ(f.finish(1), "the race is paused");
    f.race().PauseRace();
    f.t.frames(60);
    // Third of three means both opponents must be home before the player, so the command gives
    // them their finishing orders too.
    EXPECT_EQ(f.finish(3), "");
    // Both opponents went over first, the leader first.
    EXPECT_EQ(f.racer("Fast").finishOrder, 1);
    EXPECT_EQ(f.racer("Slow").finishOrder, 2);
    EXPECT_EQ(f.race().player()->position, 3);
    EXPECT_EQ(f.finish(1), "the race is over");
}

TEST(RaceFramework, AnOpponentAlreadyHomeRulesOutFirstPlace) {
    RaceFixture f;
    f.start();
    f.t.frames(8 * 60);  // the fast bike is home after two laps
    ASSERT_TRUE(f.racer("Fast").finished());
    // With one opponent home, first place is gone but second is still free, since the player is
    // still riding after these eight seconds.
    EXPECT_EQ(f.finish(1), "1 opponent(s) already over the line");
    EXPECT_EQ(f.finish(2), "");
}

TEST(RaceFramework, PauseStopsTimeAndSilencesAndResumeRestoresTheStoredVolume) {
    struct Case {
        float stored;  // < 0: nothing stored
        float restored;
    };
    for (Case c : {Case{-1, 1.0f}, Case{0.6f, 0.6f}}) {
        RaceFixture f;
        // The volume is stored before the first frame; the negative case leaves the key unset and
        // expects full volume on resuming.
        if (c.stored >= 0) f.t.store->set_float("MasterVolume", c.stored);
        f.t.frames(1);
        f.race().PauseRace();  // on the grid: nothing
        EXPECT_EQ(f.race().state(), RaceState::StartingGrid);
        f.start();
        f.race().PauseRace();
        EXPECT_EQ(f.race().state(), RaceState::Paused);
        EXPECT_EQ(f.t.world.time_scale(), 0);
        EXPECT_EQ(f.t.world.audio().master_volume, 0);
        EXPECT_TRUE(f.t.world.find("Canvas/Pause")->active_self());
        // PauseRace is a toggle: the second call resumes, bringing back time, sound and the hidden
        // pause screen together.
        f.race().PauseRace();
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
    f.race().PauseRace();
    // The call is ignored although the state still reads Racing, because the player has already
    // finished. Time must keep running for the race to reach Complete.
    EXPECT_EQ(f.t.world.time_scale(), 1);
    EXPECT_EQ(f.race().state(), RaceState::Racing);
    f.t.frames(3 * 60);
    f.race().PauseRace();
    EXPECT_EQ(f.race().state(), RaceState::Complete);
}

TEST(CurrencyStore, AddsToTheStoredBalanceAndHoldsAtTheEndsOfTheRange) {
    testing_support::TestWorld t{"racing"};
    EXPECT_EQ(racing::CurrencyStore::add(t.world, 500), 500);
    EXPECT_EQ(t.store->get_int("TotalCoins"), 500);
    struct Case {
        int32_t a, b, sum;
    };
    // The first two sums would pass the int32 limits by 4 and stop at the limit instead of
    // wrapping round; the third is an ordinary sum.
    for (Case c : {Case{INT_MAX - 1, 5, INT_MAX}, Case{INT_MIN + 1, -5, INT_MIN}, Case{120, 500, 620}})
        EXPECT_EQ(engine::saturating_add(c.a, c.b), c.sum);
}

}  // namespace
