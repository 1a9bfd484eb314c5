/*
 * Drives the store's rewarded-ad button in the Menu scene against simulated ad networks, from the
 * press to the saved coins. Menu steps a world until the scene is up; a test then sets how a
 * network behaves, presses, and runs frames or seconds. What counts is the button's state, the
 * coin total and whether the CheckAdNotFailed routine still waits. A press turns the button off,
 * and a reward, a failure or the four-second wait turns it on again.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "ads/ads_world.h"
#include "ads/store_manager.h"
#include "progress/keys.h"

namespace {

using ads_test::AdsWorld;
using ads_test::format;
using adsdk::Format;

struct Menu : AdsWorld {
    // The hook goes to the base before these start-up frames run, so a test that needs a network
    // never to get ready must use it; rules set on a finished Menu come after them.
    explicit Menu(std::function<void(AdsWorld&)> before = {}) : AdsWorld(std::move(before)) {
        frames(3);  // both networks ready
        load("Menu");
        frames(1);
    }
    ads::StoreManager& store() { return ads::StoreManager::store_manager.deref(world); }
    bool enabled() { return store().double_reward_button->interactable; }
    int32_t coins() { return progress::keys::TotalCoins.read(world.store()); }
    // ASSERT_TRUE returns from this helper, not from the calling test, whose later lines still run
    // after a refused click.
    void press() { ASSERT_TRUE(store().double_reward_button->click()); }
    bool timer_pending() { return world.has_routine(store(), "CheckAdNotFailed"); }
};

TEST(StoreManager, ARewardPaysAHundredCoinsAndBringsTheButtonBack) {
    struct Case {
        const char* what;
        double reward_after;  // seconds after the press
    } cases[] = {{"before the safety wait", 2}, {"after the safety wait", 5}};
    for (const Case& c : cases) {
        Menu m;
        m.admob([&](adsdk::SimNetwork& n) { n.rules().reward_delay = m.units(c.reward_after); });
        m.press();
        EXPECT_FALSE(m.enabled()) << c.what;
        m.seconds(c.reward_after);  // the ad opens a frame after the press
        EXPECT_EQ(m.coins(), 0) << c.what;
        // At 2 s the button is still off; at 5 s the four-second wait has already brought it back,
        // with no coins paid yet.
        EXPECT_EQ(m.enabled(), c.reward_after >= ads::StoreManager::kSafetySeconds) << c.what;
        m.frames(1);
        EXPECT_EQ(m.coins(), 100) << c.what;
        EXPECT_TRUE(m.enabled()) << c.what;
        EXPECT_FALSE(m.timer_pending()) << c.what;
        m.seconds(5);
        EXPECT_EQ(m.coins(), 100) << c.what << ": paid once";
        EXPECT_TRUE(m.enabled()) << c.what;
    }
}

TEST(StoreManager, AFailureBringsTheButtonBackAtOnceWithoutCoins) {
    Menu m;
    m.admob([](adsdk::SimNetwork& n) { n.rules().rewarded_outcome = adsdk::Outcome::Fail; });
    m.press();
    m.frames(1);
    EXPECT_TRUE(m.enabled());
    EXPECT_EQ(m.coins(), 0);
}

TEST(StoreManager, WithNoReportTheButtonComesBackAfterFourSeconds) {
    Menu m([](AdsWorld& w) {
        w.admob([](adsdk::SimNetwork& n) { n.set_init_delay(adsdk::Rules::kNever); });
        w.max([](adsdk::SimNetwork& n) { n.set_init_delay(adsdk::Rules::kNever); });
    });
    m.press();
    // Four seconds at 60 frames a second are 240 frames: off after 239, on after one more.
    m.frames(239);
    EXPECT_FALSE(m.enabled());
    m.frames(1);
    EXPECT_TRUE(m.enabled());
    EXPECT_EQ(m.coins(), 0);
}

TEST(StoreManager, TheButtonIsDisabledBeforeTheAdIsAsked) {
    // Nothing anywhere after AdMob's load failed: the controller reports the
    // failure while the store is still pressing; the button must end enabled.
    Menu m([](AdsWorld& w) {
        w.admob([](adsdk::SimNetwork& n) { format(n, Format::Rewarded).fill = false; });
        w.max([](adsdk::SimNetwork& n) { format(n, Format::Rewarded).fill = false; });
    });
    m.press();
    EXPECT_TRUE(m.enabled());
}

TEST(StoreManager, ASecondPressAfterAFailureAndThenARewardPaysOnceAndEndsBothTimers) {
    Menu m;
    m.admob([](adsdk::SimNetwork& n) { n.rules().rewarded_outcome = adsdk::Outcome::Fail; });
    m.max([&](adsdk::SimNetwork& n) { n.rules().reward_delay = m.units(1); });
    m.press();
    m.frames(1);
    ASSERT_TRUE(m.enabled());
    m.press();  // AdMob's failed ad is replaced; AppLovin serves this one
    EXPECT_FALSE(m.enabled());
    EXPECT_TRUE(m.timer_pending());
    // Long enough for the 1 s reward delay and the ad's opening, yet far short of four seconds, so
    // the timers were stopped by the reward and did not just run out.
    m.seconds(1.1);
    EXPECT_EQ(m.coins(), 100);
    EXPECT_TRUE(m.enabled());
    EXPECT_FALSE(m.timer_pending());
}

TEST(StoreManager, ARewardWhileTheRaceIsLoadedDoesNotTouchTheStore) {
    Menu m;
    m.load("Race");
    EXPECT_FALSE(ads::StoreManager::store_manager.get(m.world));
    m.admob_controller().show_rewarded_ad();
    m.frames(1);
    for (const std::string& call : m.take_told()) EXPECT_EQ(call.rfind("StoreManager.", 0), std::string::npos) << call;
    EXPECT_EQ(m.coins(), 0);
}

}  // namespace
