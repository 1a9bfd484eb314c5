// The career race from the intro to the way on, through the shipped scenes.

#include <gtest/gtest.h>

#include <climits>

#include "platform/bikekit/rider_animation.h"
#include "progress/keys.h"
#include "race/race_world.h"

namespace {

using race_test::RaceWorld;

// Everything here is counted in frames at 60 a second, and the first frame is the one that starts
// the intro. The cameras change at frames 361 and 601, the rider's IK goes off at 841, and the
// intro hands over to the player's camera at 1141.
TEST(RaceIntro, CamerasInTurnThenTheCountdownOneSecondLater) {
    RaceWorld r;
    auto& f = r.flow();
    r.frames(1);
    EXPECT_FALSE(r.active("Cameras/PlayerCam"));
    EXPECT_TRUE(r.active("Cameras/cam1"));
    EXPECT_FALSE(r.active("Canvas/RaceUIPnl"));
    // cam3 is the spawned bike's own cinematic camera.
    ASSERT_TRUE(f.intro_cams.back());
    EXPECT_EQ(f.intro_cams.back()->path(), "Track/StartGrid/Bike0/CinematicCam");

    struct Step {
        int frame;
        bool cam1, cam2, cam3, player_cam, ik;
    };
    // Each change is checked on the frame before it and on the frame itself, so a shift of one
    // frame either way fails. The IK is off just for the last five seconds of the intro and comes
    // back as the race state changes.
    const Step steps[] = {
        {race_test::kCam2Frame - 1, true, false, false, false, true},
        {race_test::kCam2Frame, false, true, false, false, true},
        {race_test::kCam3Frame - 1, false, true, false, false, true},
        {race_test::kCam3Frame, false, false, true, false, true},
        {race_test::kIkOffFrame - 1, false, false, true, false, true},
        {race_test::kIkOffFrame, false, false, true, false, false},
        {race_test::kIntroEndFrame - 1, false, false, true, false, false},
        {race_test::kIntroEndFrame, false, false, false, true, true},
    };
    // One frame has already run, so the first step advances 360 - 1 = 359 frames, the second 1 and
    // the third 239.
    int at = 1;
    for (const Step& s : steps) {
        r.frames(s.frame - at);
        at = s.frame;
        EXPECT_EQ(r.active("Cameras/cam1"), s.cam1) << s.frame;
        EXPECT_EQ(r.active("Cameras/cam2"), s.cam2) << s.frame;
        // The third camera is reached through the flow's list because it comes with the spawned
        // bike instead of standing under Cameras.
        EXPECT_EQ(f.intro_cams.back()->active_in_hierarchy(), s.cam3) << s.frame;
        EXPECT_EQ(r.active("Cameras/PlayerCam"), s.player_cam) << s.frame;
        EXPECT_EQ(f.bike_animation->ik_active, s.ik) << s.frame;
        EXPECT_EQ(r.value("race state"), s.frame < race_test::kIntroEndFrame ? "starting-grid" : "racing") << s.frame;
    }

    // The countdown proper begins one second after the intro.
    auto countdown = [&] { return r.value("get RaceUI.countdownText")["text"]; };
    EXPECT_EQ(countdown(), "");
    // Sixty frames are split into 59 and 1 to show that the text is still blank on the last frame
    // before the 3 appears.
    r.frames(59);
    EXPECT_EQ(countdown(), "");
    r.frames(1);
    EXPECT_EQ(countdown(), "3");
    // Two seconds take the count from 3 to 1. The race panel stays hidden and the bike stands
    // still until GO, even though the state has been racing since the intro ended.
    r.frames(120);
    EXPECT_EQ(countdown(), "1");
    EXPECT_FALSE(r.active("Canvas/RaceUIPnl"));
    EXPECT_EQ(r.race().player()->ride.speed, 0);  // controls off until GO
    r.frames(60);
    EXPECT_EQ(countdown(), "GO");
    EXPECT_TRUE(r.race().started());
    EXPECT_TRUE(r.active("Canvas/RaceUIPnl"));
    r.frames(60);
    EXPECT_EQ(countdown(), "");
    EXPECT_GT(r.race().player()->ride.speed, 0);
}

// The whole career step is played as one console session. Each line works on what the lines before
// it left behind, so the order of the table matters.
TEST(CareerRace, FromTheIntroThroughTheCountdownToTheNextLevel) {
    RaceWorld r;
    // GO falls on frame 1381, about 23 seconds in, so the first wait ends with the race under way.
    // The last replies show level 1 running in the same scene as level 0, back on the starting
    // grid and with three racers instead of two.
    const char* lines[][2] = {
        {"race state", R"(ok "starting-grid")"},
        {"wait 24", "ok"},
        {"race state", R"(ok "racing")"},
        {"race finish 1", "ok"},
        {"race texts", R"(ok {"coins":"You won : 500 Coins","vehicle":"","track":"","finish":"RACE COMPLETED"})"},
        {"wait 6", "ok"},
        {"race state", R"(ok "complete")"},
        {"pref TotalCoins", R"(ok {"type":"int","value":500})"},
        {"pref UnlockedLevel", R"(ok {"type":"int","value":1})"},
        {"click Canvas/RaceCompletePanel/NextButton", "ok"},
        {"frame", "ok"},
        {"scene", R"(ok "GamePlay")"},
        {"pref CurrentLevel", R"(ok {"type":"int","value":1})"},
        {"race state", R"(ok "starting-grid")"},
        {"race settings",
         R"(ok {"laps":1,"racers":3,"difficulty":"hard","type":"circuit","playerName":"Player","rewards":[{"coins":500,"vehicle":"","track":""}]})"},
    };
    // The reply is a string object, so this compares text and not the addresses of the literals.
    for (auto& [line, reply] : lines) EXPECT_EQ(r.run(line), reply) << line;
}

TEST(RaceIntro, PausingDuringTheIntroDoesNothing) {
    RaceWorld r;
    // Frame 300 is still within the first camera's shot, which lasts until frame 361.
    r.frames(5 * 60);
    r.ok("race pause");
    EXPECT_EQ(r.value("race state"), "starting-grid");
    EXPECT_EQ(r.value("audio"), (race_test::json{{"paused", false}, {"masterVolume", 1}}));
    EXPECT_EQ(r.value("time")["scale"], 1);
    // The remaining 841 frames must end the intro exactly on time; a pause that had stopped the
    // clock would leave the state at the starting grid.
    r.frames(race_test::kIntroEndFrame - 5 * 60);
    EXPECT_EQ(r.value("race state"), "racing");
}

TEST(RaceIntro, SoundSettingZeroStartsTheRaceWithAllAudioPaused) {
    RaceWorld off([](auto& s) { s.set_int("SoundSetting", 0); });
    off.frames(1);
    EXPECT_TRUE(off.world().audio().paused);
    // A store without the setting counts as sound on, so zero has to be stored to silence the
    // game.
    RaceWorld unset;
    unset.frames(1);
    EXPECT_FALSE(unset.world().audio().paused);
}

TEST(PlayerWon, AdvancesTheUnlockedLevelOnlyPastItAndNeverPastTheLastLevel) {
    struct Case {
        int level, unlocked, expected;
    };
    // N in these notes is the level plus one. Level 5 gives N = 6, which is above 2 and is stored;
    // level 3 gives N = 4, which is below 7 and changes nothing.
    const Case cases[] = {
        {3, 7, 7},    // N < U: an old level
        {4, 5, 5},    // N = U: stored again
        {5, 2, 6},    // N > U
        {29, 29, 29}, // N = TotalLevels: the last level opens nothing
    };
    for (const Case& c : cases) {
        RaceWorld r([&](auto& s) { s.set_int("UnlockedLevel", c.unlocked); });
        // The level is set on the running component, not in the store, so the win is judged by the
        // component's own field.
        r.ok("set RaceStartup.CurrentLevele " + std::to_string(c.level));
        r.ok("call RaceStartup.PlayerWon");
        // The second call must change nothing: the first win leaves the current level alone, so
        // the same N is worked out again.
        r.ok("call RaceStartup.PlayerWon");
        EXPECT_EQ(r.pref("UnlockedLevel")["value"], c.expected) << c.level;
        EXPECT_EQ(r.flow().current_level, c.level);
    }
}

TEST(RaceReward, FirstWinOfLevelZeroThenTheDoubledReward) {
    RaceWorld r;
    r.finish(1);
    EXPECT_EQ(r.pref("TotalCoins")["value"], 500);
    EXPECT_EQ(r.pref("UnlockedLevel")["value"], 1);
    EXPECT_EQ(r.value("race texts"),
              (race_test::json{{"coins", "You won : 500 Coins"}, {"vehicle", ""}, {"track", ""}, {"finish", "RACE COMPLETED"}}));
    EXPECT_EQ(r.value("race state"), "complete");
    EXPECT_TRUE(r.active("Canvas/RaceCompletePanel/NextButton"));
    EXPECT_TRUE(r.active("Canvas/RaceCompletePanel/MissionComplete"));
    EXPECT_FALSE(r.active("Canvas/RaceCompletePanel/MissionFail"));
    EXPECT_TRUE(r.active("Canvas/RaceCompletePanel/DoubleRewardButtonl"));
    EXPECT_EQ(r.flow().total_reward, 500);
    EXPECT_TRUE(RaceWorld::has(r.ad_calls(), "admob.interstitial.show"));

    r.ok("click Canvas/RaceCompletePanel/DoubleRewardButtonl");
    // The ad's outcome arrives over the next frames, not within the click, so the coins are read
    // after a short run.
    r.frames(5);
    EXPECT_EQ(r.pref("TotalCoins")["value"], 1000);
    EXPECT_EQ(r.value("race texts")["coins"], "You won : 1000 Coins");
    EXPECT_EQ(r.pref("UnlockedLevel")["value"], 1);
    EXPECT_EQ(r.value("get RaceStartup.DoubleRewardButtonl")["interactable"], false);

    // An ad network's late failure or repeated reward changes nothing now.
    r.ok("call RaceStartup.RaceRewardFailToShow");
    // The reward for this race has been doubled once. Paying again would make 1,500 coins, and the
    // failure reported before it would otherwise have reopened the button.
    r.ok("call RaceStartup.GiveReward");
    EXPECT_EQ(r.value("get RaceStartup.DoubleRewardButtonl")["interactable"], false);
    EXPECT_EQ(r.pref("TotalCoins")["value"], 1000);
    EXPECT_EQ(r.value("race texts")["coins"], "You won : 1000 Coins");
}

TEST(RaceReward, AFailedAdReopensTheOfferAndASecondTryPays) {
    // Starting from 120 coins separates adding from overwriting: 120 + 500 = 620 after the race,
    // and 620 + 500 = 1,120 after the ad that is watched.
    RaceWorld r([](auto& s) { s.set_int("TotalCoins", 120); });
    r.finish(1);
    EXPECT_EQ(r.pref("TotalCoins")["value"], 620);
    // Both networks get the same outcome, so the result does not depend on which of them serves
    // the ad.
    r.ok("ads admob rewarded outcome fail");
    r.ok("ads max rewarded outcome fail");
    r.ok("click Canvas/RaceCompletePanel/DoubleRewardButtonl");
    r.frames(5);
    EXPECT_EQ(r.value("get RaceStartup.DoubleRewardButtonl")["interactable"], true);
    EXPECT_EQ(r.pref("TotalCoins")["value"], 620);
    r.ok("ads admob rewarded outcome watch");
    r.ok("ads max rewarded outcome watch");
    r.frames(5);
    r.ok("click Canvas/RaceCompletePanel/DoubleRewardButtonl");
    r.frames(5);
    EXPECT_EQ(r.pref("TotalCoins")["value"], 1120);
}

TEST(RaceReward, AReplayOfAWonLevelPaysNothingButStillOffersTheNextLevel) {
    RaceWorld r([](auto& s) {
        s.set_int("CurrentLevel", 3);
        s.set_int("UnlockedLevel", 7);
    });
    r.finish(1);
    // A null reply means that the key was never written, which is stricter than a total of zero.
    EXPECT_EQ(r.pref("TotalCoins"), nullptr);
    EXPECT_EQ(r.value("race texts")["coins"], "");
    EXPECT_FALSE(r.active("Canvas/RaceCompletePanel/DoubleRewardButtonl"));
    EXPECT_EQ(r.pref("UnlockedLevel")["value"], 7);
    EXPECT_TRUE(r.active("Canvas/RaceCompletePanel/NextButton"));
}

TEST(RaceReward, AFinishBeyondTheRewardTablePaysNothingAndFails) {
    RaceWorld r;  // level 0: two racers, one paid place
    r.finish(2);
    EXPECT_EQ(r.pref("TotalCoins"), nullptr);
    EXPECT_EQ(r.pref("UnlockedLevel"), nullptr);
    EXPECT_TRUE(r.active("Canvas/RaceCompletePanel/MissionFail"));
    EXPECT_FALSE(r.active("Canvas/RaceCompletePanel/MissionComplete"));
    EXPECT_FALSE(r.active("Canvas/RaceCompletePanel/NextButton"));
    EXPECT_FALSE(r.active("Canvas/RaceCompletePanel/DoubleRewardButtonl"));
}

TEST(RaceReward, SecondPlaceInATwoEntryTablePaysItsEntryAndUnlocks) {
    RaceWorld r;
    // The reward table is indexed by finishing place, first place at entry 0. Appending one entry
    // therefore makes second place a paid one.
    r.race().race_rewards.push_back({1500, "SilverBike", ""});
    r.finish(2);
    EXPECT_EQ(r.pref("TotalCoins")["value"], 1500);
    EXPECT_EQ(r.value("race texts")["coins"], "You won : 1,500 Coins");
    EXPECT_EQ(r.value("race texts")["vehicle"], "You Unlocked : SilverBike");
    // The vehicle's name serves as the preference key itself, and a stored 1 marks it as unlocked.
    EXPECT_EQ(r.pref("SilverBike")["value"], 1);
    EXPECT_EQ(r.pref("UnlockedLevel")["value"], 1);
    // Payment and unlocking follow the reward table, while the success panel and the next button
    // follow first place. A paid second place therefore still shows the failure panel.
    EXPECT_TRUE(r.active("Canvas/RaceCompletePanel/MissionFail"));
    EXPECT_FALSE(r.active("Canvas/RaceCompletePanel/NextButton"));
}

// The total stands 100 below the largest int, so adding 500 directly would overflow, which is
// undefined for signed integers. The sum has to stop at the limit, and doubling from there must
// leave it unchanged.
TEST(RaceReward, CoinsSaturateAtTheTopOfTheRange) {
    RaceWorld r([](auto& s) { s.set_int("TotalCoins", INT_MAX - 100); });
    r.finish(1);
    EXPECT_EQ(r.pref("TotalCoins")["value"], INT_MAX);
    r.ok("click Canvas/RaceCompletePanel/DoubleRewardButtonl");
    r.frames(5);
    EXPECT_EQ(r.pref("TotalCoins")["value"], INT_MAX);
}

TEST(RaceResult, NextLevelStoresAndLoadsTheNextLevelsScene) {
    struct Case {
        int level;
        const char* scene;
        int stored;
    };
    // Levels 9 and 19 are the last before a change of track, so the stored level and the scene
    // must move on together. Level 29 is the last one and loads itself again.
    const Case cases[] = {{0, "GamePlay", 1}, {9, "Track02", 10}, {19, "Track03", 20}, {29, "Track03", 29}};
    for (const Case& c : cases) {
        RaceWorld r([&](auto& s) { s.set_int("CurrentLevel", c.level); }, progress::scene_for_level(c.level).data());
        r.ok("call RaceStartup.NextLevel");
        r.frames(1);
        EXPECT_EQ(r.value("scene"), c.scene) << c.level;
        EXPECT_EQ(r.pref("CurrentLevel")["value"], c.stored) << c.level;
        EXPECT_TRUE(RaceWorld::has(r.value("loads").get<std::vector<std::string>>(), c.scene));
        EXPECT_FALSE(RaceWorld::has(r.ad_calls(), "admob.interstitial.show"));
    }
}

TEST(RaceResult, ASecondPressBeforeTheNextSceneLoadsSkipsNoLevel) {
    RaceWorld r([](auto& s) { s.set_int("UnlockedLevel", 1); });
    r.finish(1);
    // No frame runs between these three presses, so the scene is still the old one for all of
    // them. The first press decides: a second step would store level 2, and the home button would
    // lead to the main menu.
    r.ok("click Canvas/RaceCompletePanel/NextButton");
    r.ok("click Canvas/RaceCompletePanel/NextButton");
    r.ok("click Canvas/RaceCompletePanel/HomeButton");
    r.frames(1);
    EXPECT_EQ(r.pref("CurrentLevel")["value"], 1);
    EXPECT_EQ(r.value("scene"), "GamePlay");
}

TEST(RaceResult, RestartAndHomeFromAPausedRaceLeaveThePauseFirst) {
    struct Case {
        const char* button;
        const char* scene;
    };
    for (const Case& c : {Case{"Canvas/PausePanel/RestartButton", "GamePlay"}, Case{"Canvas/PausePanel/HomeButton", "MainMenu"}}) {
        RaceWorld r([](auto& s) {
            s.set_int("CurrentLevel", 4);
            // A volume other than 1 shows that leaving the pause restores the player's setting and
            // not a fixed full volume.
            s.set_float("MasterVolume", 0.8f);
        });
        r.to_racing();
        // Reading the calls here clears away those made before the pause, so the interstitial
        // found below belongs to the button.
        r.ad_calls();
        r.ok("race pause");
        EXPECT_EQ(r.value("race state"), "paused");
        EXPECT_EQ(r.value("time")["scale"], 0);
        EXPECT_EQ(r.value("audio")["masterVolume"], 0);
        r.ok(std::string("click ") + c.button);
        // Time and volume are read before the next frame, so the click itself must restore them.
        // Otherwise the new scene would begin frozen and silent.
        EXPECT_EQ(r.value("time")["scale"], 1) << c.button;
        EXPECT_EQ(r.value("audio")["masterVolume"], 0.8) << c.button;
        EXPECT_TRUE(RaceWorld::has(r.ad_calls(), "admob.interstitial.show")) << c.button;
        r.frames(1);
        EXPECT_EQ(r.value("scene"), c.scene);
        EXPECT_EQ(r.pref("CurrentLevel")["value"], 4);
    }
}

TEST(RacePause, ResumingShowsAnInterstitialAndTheRaceGoesOn) {
    RaceWorld r;
    r.to_racing();
    r.ok("race pause");
    EXPECT_TRUE(r.active("Canvas/PausePanel"));
    float distance = r.race().player()->ride.distance;
    r.frames(60);
    // At time scale 0 a full second of frames must add nothing, so the distances are compared for
    // exact equality.
    EXPECT_EQ(r.race().player()->ride.distance, distance);
    r.ad_calls();
    r.ok("click Canvas/PausePanel/ResumeButton");
    EXPECT_TRUE(RaceWorld::has(r.ad_calls(), "admob.interstitial.show"));
    EXPECT_EQ(r.value("race state"), "racing");
    EXPECT_EQ(r.value("time")["scale"], 1);
    EXPECT_EQ(r.value("audio")["masterVolume"], 1);
    EXPECT_TRUE(r.active("Canvas/RaceUIPnl"));
    EXPECT_FALSE(r.active("Canvas/PausePanel"));
    r.frames(10);
    EXPECT_GT(r.race().player()->ride.distance, distance);
}

TEST(RaceAds, WithoutAnAdControllerRequestsAreSkippedWithAWarning) {
    RaceWorld r;
    r.ok("destroy AdControllers");
    r.finish(1);
    EXPECT_TRUE(r.logged("warning: RaceStartup.RaceCompleted: no ad controller; interstitial skipped"));
    r.ok("click Canvas/RaceCompletePanel/DoubleRewardButtonl");
    EXPECT_TRUE(r.logged("warning: RaceStartup.RewardedAdButtonClicked: no ad controller; rewarded ad skipped"));
    // A request that was skipped does not use up the offer, so the button stays open to another
    // press.
    EXPECT_EQ(r.value("get RaceStartup.DoubleRewardButtonl")["interactable"], true);
    r.ok("click Canvas/RaceCompletePanel/HomeButton");
    r.frames(1);
    EXPECT_EQ(r.value("scene"), "MainMenu");
}

// Bikes ride the track, and the race camera rides behind the player's.
TEST(RaceCameras, ThePlayerCameraChasesTheBikeRoundTheTrack) {
    RaceWorld r;
    r.to_racing();
    engine::GameObject& bike = r.race().player()->game_object();
    engine::GameObject& cam = r.object("Cameras/PlayerCam");
    for (int second = 0; second < 3; ++second) {
        // This is a copy of the position, not a view of it, so it can be compared after the bike
        // has moved on.
        const engine::Vec3 was = bike.position();
        r.frames(60);
        EXPECT_GT((bike.position() - was).length(), 5) << "the bike rides";
        EXPECT_LT((cam.position() - bike.position()).length(), 10) << "and the camera stays close behind";
        // Both vectors have length 1, so a product above 0.5 means an angle under 60 degrees
        // between the line from camera to bike and the bike's heading. That puts the camera behind
        // the bike, not beside or ahead of it.
        EXPECT_GT(engine::dot((bike.position() - cam.position()).normalized(), bike.forward()), 0.5f);
    }
}

}  // namespace
