// A network that repeats, reorders or contradicts a rewarded showing's events:
// one watched showing pays once, a failure after the reward brings nothing
// back, and a showing that paid nothing pays nothing.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/ads_world.h"
#include "ads/store_manager.h"
#include "platform/adsdk/ad_presenter.h"
#include "platform/adsdk/sim_network.h"
#include "progress/keys.h"

namespace {

using ads_test::AdsWorld;
using adsdk::Network;
using adsdk::Outcome;
using adsdk::RewardedEvents;
using Calls = std::vector<std::string>;

// One way a network can report a showing, and the calls the game objects must have received by its
// end, in order.
struct Case {
    RewardedEvents events;
    Outcome outcome;
    Calls told;
};

// A watched showing expects the same two calls however its events arrive. LateFail therefore must
// not add a failure call after the reward, and a skipped showing stays silent even when its events
// are doubled or reordered.
const Case kCases[] = {
    {RewardedEvents::Normal, Outcome::Watch, {"RaceStartup.GiveReward", "StoreManager.GiveReward"}},
    {RewardedEvents::Duplicate, Outcome::Watch, {"RaceStartup.GiveReward", "StoreManager.GiveReward"}},
    {RewardedEvents::Reorder, Outcome::Watch, {"RaceStartup.GiveReward", "StoreManager.GiveReward"}},
    {RewardedEvents::LateFail, Outcome::Watch, {"RaceStartup.GiveReward", "StoreManager.GiveReward"}},
    {RewardedEvents::Duplicate, Outcome::Skip, {}},
    {RewardedEvents::Reorder, Outcome::Skip, {}},
};

TEST(RewardedFaults, EachShowingPaysOnceWhateverTheNetworkReports) {
    for (Network network : {Network::AdMob, Network::Max}) {
        for (const Case& c : kCases) {
            SCOPED_TRACE(testing::Message() << adsdk::network_name(network) << " events " << int(c.events)
                                            << " outcome " << int(c.outcome));
            AdsWorld w([&](AdsWorld& w) {
                // Only the network under test has a rewarded ad.
                const Network other = network == Network::AdMob ? Network::Max : Network::AdMob;
                w.rules(other, [](adsdk::SimNetwork& n) { ads_test::format(n, adsdk::Format::Rewarded).fill = false; });
                w.rules(network, [&c](adsdk::SimNetwork& n) {
                    n.rules().rewarded_events = c.events;
                    n.rules().rewarded_outcome = c.outcome;
                });
            });
            w.frames(3);
            w.load("RaceAndMenu");
            ads::StoreManager& store = ads::StoreManager::store_manager.deref(w.world);
            const int32_t before = progress::keys::TotalCoins.read(*w.store);
            w.take_told();

            store.show_rewarded_ad();
            w.frames(3);
            EXPECT_EQ(w.take_told(), c.told);
            const int32_t paid = c.outcome == Outcome::Watch ? ads::StoreManager::kRewardCoins : 0;
            EXPECT_EQ(progress::keys::TotalCoins.read(*w.store), before + paid);
        }
    }
}

// The store's free coins, its ad on screen as a front end shows it: closed
// while its countdown shows any time left, to the very last frame, it pays
// nothing; closed once the countdown has run out, it pays once.
TEST(RewardedFaults, AnAdClosedBeforeItsCountdownEndsPaysNothingToTheLastFrame) {
    struct Close {
        const char* when;
        int frames_left;  // of the countdown the player sees
        bool paid;
    } closes[] = {{"in its first seconds", 180, false}, {"a frame before the end", 1, false}, {"at the end", 0, true}};
    for (Network network : {Network::AdMob, Network::Max}) {
        for (const Close& c : closes) {
            SCOPED_TRACE(testing::Message() << adsdk::network_name(network) << ", closed " << c.when);
            AdsWorld w([&](AdsWorld& w) {
                const Network other = network == Network::AdMob ? Network::Max : Network::AdMob;
                w.rules(other, [](adsdk::SimNetwork& n) { ads_test::format(n, adsdk::Format::Rewarded).fill = false; });
            });
            adsdk::AdPresenter presenter;
            adsdk::set_ad_presenter(w.world, &presenter);
            w.frames(3);
            w.load("RaceAndMenu");
            ads::StoreManager& store = ads::StoreManager::store_manager.deref(w.world);
            const int32_t before = progress::keys::TotalCoins.read(*w.store);
            store.show_rewarded_ad();
            for (int i = 0; i < 10 && !adsdk::open_ad(w.world); ++i) w.frames(1);
            ASSERT_TRUE(adsdk::open_ad(w.world));
            const double frame = 1.0 / w.world.fps();
            while (adsdk::open_ad(w.world)->seconds_left > c.frames_left * frame + frame / 2) w.frames(1);
            EXPECT_NEAR(adsdk::open_ad(w.world)->seconds_left, c.frames_left * frame, frame / 2);
            adsdk::close_open_ad(w.world);
            w.frames(3);
            EXPECT_FALSE(adsdk::open_ad(w.world));
            EXPECT_EQ(progress::keys::TotalCoins.read(*w.store), before + (c.paid ? ads::StoreManager::kRewardCoins : 0));
            adsdk::set_ad_presenter(w.world, nullptr);
        }
    }
}

}  // namespace
