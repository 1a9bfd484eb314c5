/*
 * Checks AppLovin's loading, retrying and showing by counting frames between recorded SDK calls.
 * Network rules decide whether a load succeeds, and the controller's own timers do the rest as
 * frames pass. Interstitial and rewarded ads keep separate retry counters, so the tests fail one
 * format while the other stays healthy. Taking the calls empties the record, which fixes the
 * moment a count starts from.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ads/ads_world.h"
#include "ads/store_manager.h"
#include "race/race_startup.h"

namespace {

using ads_test::AdsWorld;
using ads_test::format;
using adsdk::Format;
using Calls = std::vector<std::string>;

using ads_test::has_line;

// Frames until the next call `what`; -1 when it does not come within `limit`.
int64_t frames_until(AdsWorld& w, const std::string& what, int64_t limit = 5000) {
    // Takes the calls after each frame, so those of other kinds are discarded on the way. The
    // default limit leaves room for the longest retry, 1 + 60 * 64 = 3841 frames.
    for (int64_t n = 1; n <= limit; ++n) {
        w.frames(1);
        Calls c = w.calls();
        if (std::find(c.begin(), c.end(), what) != c.end()) return n;
    }
    return -1;
}

TEST(ApplovinAdController, FailedLoadsRetryAfterADoublingDelayCappedAt64SecondsPerFormat) {
    AdsWorld w([](AdsWorld& w) { w.max([](adsdk::SimNetwork& n) { format(n, Format::Interstitial).fill = false; }); });
    ads::ApplovinAdController& max = w.max_controller();
    ASSERT_EQ(frames_until(w, "max.interstitial.load"), 1);
    // Each load fails a frame after it is asked; the retry follows after the delay.
    for (int delay : {2, 4, 8, 16, 32, 64, 64})
        EXPECT_EQ(frames_until(w, "max.interstitial.load"), 1 + 60 * delay) << delay;
    // Seven failures have been counted; the load requested last has not failed yet. The sixth and
    // seventh both waited 64 seconds, so the counter keeps rising after the delay has reached its
    // cap.
    EXPECT_EQ(max.interstitial_retry_attempt, 7);
    EXPECT_EQ(max.rewarded_retry_attempt, 0) << "the rewarded ad loaded: its own counter";
    EXPECT_TRUE(has_line(w.log(), "Interstitial failed to load with error code: NoFill"));

    // A rewarded failure starts its own ladder at 2 s.
    w.max([](adsdk::SimNetwork& n) { format(n, Format::Rewarded).fill = false; });
    max.load_rewarded_ad();
    // Discards the load just requested, so the count below runs to its retry: one frame to fail
    // and 120 to wait.
    w.calls();
    EXPECT_EQ(frames_until(w, "max.rewarded.load"), 1 + 120);
    EXPECT_EQ(max.rewarded_retry_attempt, 1);

    // A success resets the interstitial's counter: the next failure waits 2 s again.
    w.max([](adsdk::SimNetwork& n) { format(n, Format::Interstitial).fill = true; });
    // The retry already scheduled is what picks up the new rule; the frame after it brings the
    // success.
    frames_until(w, "max.interstitial.load");
    w.frames(1);
    EXPECT_EQ(max.interstitial_retry_attempt, 0);
    EXPECT_TRUE(has_line(w.log(), "Interstitial loaded"));
    w.max([](adsdk::SimNetwork& n) { format(n, Format::Interstitial).fill = false; });
    max.load_interstitial();
    w.calls();
    EXPECT_EQ(frames_until(w, "max.interstitial.load"), 1 + 120);
}

TEST(ApplovinAdController, ARewardedLoadFailureBringsBackTheRewardButtons) {
    AdsWorld w([](AdsWorld& w) { w.max([](adsdk::SimNetwork& n) { format(n, Format::Rewarded).fill = false; }); });
    // The receivers must be in the world before the frames in which the load fails.
    w.load("RaceAndMenu");
    race::RaceStartup::race_startup.claim(*w.world.find_component<race::RaceStartup>());
    ads::StoreManager& store = ads::StoreManager::store_manager.deref(w.world);
    // Switched off by hand, so finding it on again below proves that the failure restored it.
    store.double_reward_button->interactable = false;
    w.frames(2);  // MAX initialises, then its rewarded load fails
    EXPECT_EQ(w.take_told(), (Calls{"RaceStartup.RaceRewardFailToShow", "StoreManager.FailTowShowReward"}));
    EXPECT_TRUE(store.double_reward_button->interactable);
    EXPECT_TRUE(has_line(w.log(), "Rewarded ad failed to load with error code: NoFill"));
}

TEST(ApplovinAdController, ShowsOnlyWhatIsReadyAndReloadsAroundAShownRewardedAd) {
    {
        AdsWorld w([](AdsWorld& w) { w.max([](adsdk::SimNetwork& n) { n.set_init_delay(adsdk::Rules::kNever); }); });
        w.frames(3);
        w.calls();
        w.log();
        w.max_controller().show_interstitial();
        w.max_controller().show_rewarded_ad();
        EXPECT_TRUE(w.calls().empty()) << "nothing ready: no show and no load";
        // Two requests were made, but just one line is logged.
        EXPECT_EQ(w.log(), Calls{"Ad not ready"});
        EXPECT_FALSE(w.max_controller().is_rewarded_video_ready());
    }
    AdsWorld ready;
    ready.frames(3);
    ready.calls();
    ready.log();
    ready.max_controller().show_rewarded_ad();
    ready.frames(1);
    // One showing causes two loads. The log places the first right after the ad is displayed and
    // the second after it is dismissed, with the reward in between.
    EXPECT_EQ(ready.calls(), (Calls{"max.rewarded.show", "max.rewarded.load", "max.rewarded.load"}));
    EXPECT_EQ(ready.log(), (Calls{"Rewarded ad displayed", "Loading...", "Rewarded ad revenue paid",
                                  "Rewarded ad received reward", "Rewarded ad dismissed", "Loading..."}));
}

}  // namespace
