/*
 * Checks when AdMob serves an ad itself and when it hands the request to AppLovin, using simulated
 * networks. A test sets the network rules, lets frames pass so that loads and ad events arrive,
 * makes a request, and compares the recorded SDK calls in exact order. Reading calls, log lines or
 * told receivers also empties them, so each expectation covers what happened since the last read.
 * Rules must therefore be set before the load or showing they are meant to affect.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ads/ads_world.h"
#include "ads/store_manager.h"
#include "platform/adsdk/admob.h"
#include "race/race_startup.h"

namespace {

using ads_test::AdsWorld;
using ads_test::format;
using adsdk::Format;
using Calls = std::vector<std::string>;

using ads_test::has_line;

// Both networks initialised and loaded: frame 1 MAX, frame 2 AdMob's start-up, frame 3 its loads.
void settle(AdsWorld& w) {
    // Three frames complete both start-ups. The two reads below throw away what was recorded, so a
    // test's first expectation starts from its own request.
    w.frames(3);
    w.calls();
    w.log();
}

TEST(GoogleAdMobController, StartsTheSdkOnceWithChildTreatmentUnspecified) {
    AdsWorld w;
    w.frames(3);
    // The extra parentheses keep the commas inside the braces from being read as separate macro
    // arguments.
    EXPECT_EQ(w.calls(), (Calls{"max.init", "max.interstitial.load", "max.rewarded.load", "admob.init",
                                "admob.rewarded.load", "admob.interstitial.load"}));
    EXPECT_EQ(admob::MobileAds::of(w.world).GetRequestConfiguration().tagForChildDirectedTreatment,
              admob::TagForChildDirectedTreatment::Unspecified);
    EXPECT_TRUE(has_line(w.log(), "Loading IS Ads"));
    auto units = w.world.service<adsdk::AdRecord>().unit(adsdk::Network::AdMob, Format::Rewarded);
    // A unit that was never recorded compares as an empty string and fails here, instead of
    // throwing on an empty optional.
    EXPECT_EQ(units.value_or(""), "admob-rewarded-unit");
}

TEST(GoogleAdMobController, InterstitialFallsBackToAppLovinWhenAdMobHasNoneLoaded) {
    // Before initialisation: AppLovin shows, AdMob starts a load of its own.
    {
        // AdMob never finishes initialising in this world, while AppLovin starts and loads as
        // usual during settle.
        AdsWorld w([](AdsWorld& w) { w.admob([](adsdk::SimNetwork& n) { n.set_init_delay(adsdk::Rules::kNever); }); });
        settle(w);
        w.admob_controller().show_interstitial_ad();
        // No destroy is expected, unlike in the fallbacks further down, where an earlier AdMob
        // interstitial has to be replaced.
        EXPECT_EQ(w.calls(), (Calls{"max.interstitial.show", "admob.interstitial.load"}));
    }
    AdsWorld w;
    settle(w);
    // Loaded: AdMob shows; its opening destroys it and loads the next at once.
    w.admob_controller().show_interstitial_ad();
    // No frame has passed since the request, so the show stands alone. The opening event and the
    // reload it causes come with the next frame.
    EXPECT_EQ(w.calls(), Calls{"admob.interstitial.show"});
    // Set before the frame in which the ad opens, so the load started by that opening takes 60
    // frames and is still pending at the next request.
    w.admob([](adsdk::SimNetwork& n) { format(n, Format::Interstitial).latency = 60 * engine::kUnitsPerFrame; });
    w.frames(1);
    EXPECT_EQ(w.calls(), (Calls{"admob.interstitial.destroy", "admob.interstitial.load"}));
    auto lines = w.log();
    EXPECT_TRUE(has_line(lines, "HandleAdOpened event received"));
    EXPECT_TRUE(has_line(lines, "HandleAdClosed event received"));
    // Right after one opened, the next is still loading: AppLovin again.
    w.admob_controller().show_interstitial_ad();
    EXPECT_EQ(w.calls(), (Calls{"max.interstitial.show", "admob.interstitial.destroy", "admob.interstitial.load"}));
    // A failed load: the next request falls back and loads anew; the one after shows AdMob's.
    w.admob([](adsdk::SimNetwork& n) {
        // No fill makes the coming load fail, and a latency of one frame makes the failure arrive
        // within the two frames run below.
        format(n, Format::Interstitial).fill = false;
        format(n, Format::Interstitial).latency = engine::kUnitsPerFrame;
    });
    w.admob_controller().request_and_load_interstitial_ad();
    w.frames(2);
    EXPECT_TRUE(has_line(w.log(), "HandleFailedToReceiveAd event received with message: No fill."));
    w.calls();
    // Fill returns before the request, so the load that this request starts can succeed. The ad it
    // finds is still the failed one, hence the fallback.
    w.admob([](adsdk::SimNetwork& n) { format(n, Format::Interstitial).fill = true; });
    w.admob_controller().show_interstitial_ad();
    EXPECT_EQ(w.calls(), (Calls{"max.interstitial.show", "admob.interstitial.destroy", "admob.interstitial.load"}));
    w.frames(1);
    w.calls();
    w.admob_controller().show_interstitial_ad();
    EXPECT_EQ(w.calls(), Calls{"admob.interstitial.show"});
}

TEST(GoogleAdMobController, ARewardedAdReplacedOnOpeningStillPaysWhenItsRewardArrives) {
    AdsWorld w;
    settle(w);
    w.load("Menu");
    // The reward comes two seconds after the showing, long after the controller has put a new ad
    // in place of the one shown.
    w.admob([&](adsdk::SimNetwork& n) { n.rules().reward_delay = w.units(2); });
    w.admob_controller().show_rewarded_ad();
    EXPECT_TRUE(has_line(w.log(), "Loading Rewarded Ad Admob"));
    w.frames(1);
    EXPECT_EQ(w.calls(), (Calls{"admob.rewarded.show", "admob.rewarded.load"}));
    auto lines = w.log();
    EXPECT_TRUE(has_line(lines, "<color=green> Rewarded Ad Opened </color>"));
    w.frames(1);
    // rewarded_ad already refers to the next ad while the first showing's reward is outstanding.
    // The reward must still get through, although the controller no longer holds the ad that
    // earned it.
    EXPECT_TRUE(w.admob_controller().rewarded_ad->IsLoaded()) << "the replacement";
    w.seconds(2);
    EXPECT_EQ(w.take_told(), Calls{"StoreManager.GiveReward"});
    // take_told has already sorted the log, but it keeps the ordinary lines, so they can still be
    // read here.
    EXPECT_TRUE(has_line(w.log(), "<color=red> Rewarded Ad Closed </color>"));
}

TEST(GoogleAdMobController, RewardsReachOnlyTheReceiversPresentRaceFirst) {
    struct Case {
        const char* scene;
        Calls told;
    } cases[] = {
        {"Race", {"RaceStartup.GiveReward"}},
        {"Menu", {"StoreManager.GiveReward"}},
        {"RaceAndMenu", {"RaceStartup.GiveReward", "StoreManager.GiveReward"}},
        {"Empty", {}},
    };
    // A fresh world per case keeps one scene's rewards out of the next. Settling first works
    // because the controllers survive the load of the case's scene.
    for (const Case& c : cases) {
        AdsWorld w;
        settle(w);
        w.load(c.scene);
        // The race controller sets itself once it is built; the fixture does it for it.
        if (auto* race = w.world.find_component<race::RaceStartup>()) race::RaceStartup::race_startup.claim(*race);
        w.admob_controller().show_rewarded_ad();
        w.frames(1);
        EXPECT_EQ(w.take_told(), c.told) << c.scene;
    }
}

TEST(GoogleAdMobController, RewardedVideoIsReadyWhenOnlyAppLovinHasOne) {
    // AdMob's rewarded load is refused from the start, so readiness can come from AppLovin alone.
    AdsWorld w([](AdsWorld& w) { w.admob([](adsdk::SimNetwork& n) { format(n, Format::Rewarded).fill = false; }); });
    w.frames(1);
    EXPECT_FALSE(w.admob_controller().is_rewarded_video_ready()) << "nothing loaded anywhere yet";
    // By the third frame AppLovin's ad has loaded and AdMob's load has failed, which the next two
    // checks tell apart.
    w.frames(2);
    EXPECT_FALSE(w.admob_controller().rewarded_ad->IsLoaded());
    EXPECT_TRUE(w.admob_controller().is_rewarded_video_ready());
    w.max([](adsdk::SimNetwork& n) { n.rules().rewarded_outcome = adsdk::Outcome::Skip; });
    // The showing uses up AppLovin's loaded ad, and AdMob still has none to offer.
    w.max_controller().show_rewarded_ad();
    w.frames(1);  // shown, and the reload after it still loading
    EXPECT_FALSE(w.admob_controller().is_rewarded_video_ready());
}

TEST(GoogleAdMobController, RewardedBeforeInitialisationAsksAppLovin) {
    AdsWorld w([](AdsWorld& w) { w.admob([](adsdk::SimNetwork& n) { n.set_init_delay(adsdk::Rules::kNever); }); });
    settle(w);
    w.load("Menu");
    w.admob_controller().show_rewarded_ad();
    EXPECT_TRUE(has_line(w.log(), "Loading Rewarded Ad Applovin"));
    // The fallback does not replace AdMob's own load: AppLovin shows now, and AdMob is asked for
    // an ad for later.
    EXPECT_EQ(w.calls(), (Calls{"max.rewarded.show", "admob.rewarded.load"}));
    w.frames(1);
    EXPECT_EQ(w.take_told(), Calls{"StoreManager.GiveReward"});
}

// Left alone, a rewarded ad that failed to load would be asked to show for the
// rest of the run. A later request replaces it, served meanwhile by AppLovin.
TEST(GoogleAdMobController, ARewardedAdThatFailedToLoadIsReplacedOnTheNextRequest) {
    {
        AdsWorld w(
            [](AdsWorld& w) { w.admob([](adsdk::SimNetwork& n) { format(n, Format::Rewarded).fill = false; }); });
        settle(w);
        w.load("Menu");
        // The ad already held stays failed; the new rule helps the load that the next request
        // starts.
        w.admob([](adsdk::SimNetwork& n) { format(n, Format::Rewarded).fill = true; });
        w.admob_controller().show_rewarded_ad();
        EXPECT_TRUE(has_line(w.log(), "Loading Rewarded Ad Applovin"));
        // The failed ad is destroyed before AppLovin is asked, and its replacement is requested
        // last.
        EXPECT_EQ(w.calls(), (Calls{"admob.rewarded.destroy", "max.rewarded.show", "admob.rewarded.load"}));
        w.frames(1);
        EXPECT_EQ(w.take_told(), Calls{"StoreManager.GiveReward"});
        // AdMob has one again: it serves the next request.
        w.frames(1);
        w.calls();
        w.admob_controller().show_rewarded_ad();
        EXPECT_EQ(w.calls(), Calls{"admob.rewarded.show"});
    }
    // With nothing anywhere, the receivers hear of the failure, as from a failed show.
    AdsWorld dry([](AdsWorld& w) {
        w.admob([](adsdk::SimNetwork& n) { format(n, Format::Rewarded).fill = false; });
        w.max([](adsdk::SimNetwork& n) { format(n, Format::Rewarded).fill = false; });
    });
    settle(dry);
    dry.load("Menu");
    // Drops anything told before the request, so the failure below can come from the request
    // alone.
    dry.take_told();
    dry.admob_controller().show_rewarded_ad();
    // No frame runs in between: with nothing to show, the receivers are told during the request
    // itself.
    EXPECT_EQ(dry.take_told(), Calls{"StoreManager.FailTowShowReward"});
}

TEST(GoogleAdMobController, AFailedShowReachesTheReceiversAndTheNextRequestLoadsAnew) {
    AdsWorld w;
    settle(w);
    w.load("Race");
    race::RaceStartup::race_startup.claim(*w.world.find_component<race::RaceStartup>());
    // The ad has loaded normally, so AdMob does try to show it; the failure comes from the
    // showing.
    w.admob([](adsdk::SimNetwork& n) { n.rules().rewarded_outcome = adsdk::Outcome::Fail; });
    w.admob_controller().show_rewarded_ad();
    w.frames(1);
    EXPECT_EQ(w.take_told(), Calls{"RaceStartup.RaceRewardFailToShow"});
    EXPECT_TRUE(has_line(w.log(), "HandleRewardedAdFailedToShow event received with message: The ad failed to show."));
    w.calls();
    w.admob_controller().show_rewarded_ad();
    // The ad whose showing failed is not offered again. AppLovin serves this request while AdMob
    // loads a new ad.
    EXPECT_EQ(w.calls(), (Calls{"max.rewarded.show", "admob.rewarded.load"}));
}

TEST(AdControllers, ACopyFromAReloadedSceneRemovesItselfWithoutTouchingTheSdk) {
    AdsWorld w;
    settle(w);
    // Addresses taken before the reload, so the checks below can tell the first controllers from
    // copies that took their place.
    ads::GoogleAdMobController* first_admob = &w.admob_controller();
    ads::ApplovinAdController* first_max = &w.max_controller();
    w.load("Ads");
    // As many frames as a full start-up takes, so a copy that did initialise or load would have
    // left calls in the record.
    w.frames(3);
    EXPECT_EQ(&w.admob_controller(), first_admob);
    EXPECT_EQ(&w.max_controller(), first_max);
    int controllers = 0;
    for (engine::Component* c : w.world.components())
        if (c && (dynamic_cast<ads::GoogleAdMobController*>(c) || dynamic_cast<ads::ApplovinAdController*>(c))) ++controllers;
    // One AdMob and one AppLovin controller; a copy still alive would raise the count.
    EXPECT_EQ(controllers, 2);
    EXPECT_TRUE(w.calls().empty());
    w.load("Empty");
    EXPECT_EQ(&w.admob_controller(), first_admob) << "survives every load";
}

}  // namespace
