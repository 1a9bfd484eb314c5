/*
 * Runs the simulated AdMob and Max SDKs inside an engine world and checks what the game would see:
 * which thread a callback arrives on, when an ad handle goes empty, what is on screen and when a
 * reward is paid. Loads and full-screen shows are answered as frames run, so the tests ask, step a
 * counted number of frames, then look. Outcomes are steered through the network rules, and a
 * presenter can take over the ending of a full-screen ad. The last test needs no world and
 * exercises the event type by itself.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/adsdk/ad_presenter.h"
#include "platform/adsdk/admob.h"
#include "platform/adsdk/banners.h"
#include "platform/adsdk/max_sdk.h"
#include "platform/engine/world.h"
#include "platform/store/preference_store.h"
#include "app/game.h"

namespace {

struct SdkWorld {
    // Must stay above world: members are built in order and world's initialiser dereferences this
    // pointer. It is also destroyed after world for the same reason.
    std::unique_ptr<store::PreferenceStore> store = store::PreferenceStore::in_memory();
    engine::World world{*store};
    SdkWorld() { app::add_game_services(world); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) world.frame();
    }
    std::vector<std::string> calls() { return world.service<adsdk::AdRecord>().take_calls(); }
};

TEST(AdMobSdk, CallsBackOnItsOwnThreadAndTheMainThreadSeesTheNewState) {
    SdkWorld w;
    auto& sdk = admob::MobileAds::of(w.world);
    const std::thread::id main = std::this_thread::get_id();
    std::vector<std::string> heard;  // main thread only
    // Both flags are set inside SDK callbacks, off the main thread, and are read only after the
    // frame has run.
    bool init_off_main = false, loaded_off_main = false;
    bool loaded_when_handled = false;

    sdk.Initialize([&](const admob::InitializationStatus&) { init_off_main = std::this_thread::get_id() != main; });
    engine::Ref<admob::InterstitialAd> ad = sdk.CreateInterstitialAd("unit-1");
    ad->OnAdLoaded = [&](admob::InterstitialAd::Sender sender, const admob::EventArgs&) {
        loaded_off_main = std::this_thread::get_id() != main;
        // The handler only hands work over, so heard and the ad's state are touched on the main
        // thread. The sender is captured by value because the handler's parameter is gone by the
        // time the posted function runs.
        w.world.post_to_main([&, sender] {
            loaded_when_handled = sender.get() && sender->IsLoaded();
            heard.push_back("loaded");
        });
    };
    ad->LoadAd({});
    EXPECT_FALSE(ad->IsLoaded());
    w.frames(1);
    EXPECT_TRUE(init_off_main);
    EXPECT_TRUE(loaded_off_main);
    EXPECT_TRUE(loaded_when_handled);
    EXPECT_EQ(heard, std::vector<std::string>{"loaded"});
    EXPECT_EQ(w.calls(), (std::vector<std::string>{"admob.init", "admob.interstitial.load"}));
}

TEST(AdMobSdk, ADroppedRewardedAdOnScreenStillReportsAndGoesAfterClosing) {
    SdkWorld w;
    auto& sdk = admob::MobileAds::of(w.world);
    sdk.change_rules([&](adsdk::SimNetwork& n) { n.rules().reward_delay = w.world.seconds_to_units(1); });
    std::vector<std::string> heard;
    // The Ref is a handle that reads as empty once the ad is gone, which is how the end of the
    // test can see that the SDK let go of it.
    engine::Ref<admob::RewardedAd> shown = sdk.CreateRewardedAd("r");
    shown->OnUserEarnedReward = [&](admob::RewardedAd::Sender, const admob::Reward&) {
        w.world.post_to_main([&] { heard.push_back("reward"); });
    };
    shown->OnAdClosed = [&](admob::RewardedAd::Sender, const admob::EventArgs&) {
        w.world.post_to_main([&] { heard.push_back("closed"); });
    };
    shown->LoadAd({});
    w.frames(1);
    shown->Show();
    w.frames(1);
    engine::Ref<admob::RewardedAd> next = sdk.CreateRewardedAd("r");  // the game moves on to a new one
    next->LoadAd({});
    // The ad loads in frame 1 and is on screen from frame 2. The one-second delay is 60 frames, so
    // the reward is due in frame 62; these 59 frames end at 61, one short of it.
    w.frames(59);
    EXPECT_TRUE(heard.empty());
    EXPECT_TRUE(shown) << "on screen: kept alive";
    w.frames(1);
    EXPECT_EQ(heard, (std::vector<std::string>{"reward", "closed"}));
    EXPECT_FALSE(shown) << "used up and closed: let go";
    EXPECT_TRUE(next && next->IsLoaded());
}

TEST(AdMobSdk, ADestroyedInterstitialReadsAsNone) {
    SdkWorld w;
    auto& sdk = admob::MobileAds::of(w.world);
    engine::Ref<admob::InterstitialAd> ad = sdk.CreateInterstitialAd("i");
    ad->LoadAd({});
    w.frames(1);
    ad->Destroy();
    // No frame runs in between: the handle is empty as soon as Destroy returns.
    EXPECT_FALSE(ad);
    EXPECT_EQ(w.calls(), (std::vector<std::string>{"admob.interstitial.load", "admob.interstitial.destroy"}));
}

TEST(MaxSdk, ReportsOnTheMainThreadPerUnitWithNamedErrorCodes) {
    // Declared before the worlds, so the subscriptions are destroyed last and outlive both of
    // them.
    std::vector<max::Subscription> subs;
    SdkWorld w;
    auto& sdk = max::MaxSdk::of(w.world);
    const std::thread::id main = std::this_thread::get_id();
    std::vector<std::string> heard;
    bool all_on_main = true;
    auto note = [&](std::string what) {
        all_on_main = all_on_main && std::this_thread::get_id() == main;
        heard.push_back(std::move(what));
    };
    subs.push_back(sdk.OnSdkInitializedEvent += [&](max::SdkConfiguration) { note("initialised"); });
    subs.push_back(sdk.Interstitial.OnAdLoadedEvent += [&](std::string unit, max::AdInfo) { note("loaded " + unit); });
    subs.push_back(sdk.Interstitial.OnAdLoadFailedEvent += [&](std::string unit, max::ErrorInfo e) {
        note("failed " + unit + " " + max::MaxSdk::error_code_name(e.Code));
    });
    sdk.InitializeSdk();  // no key yet: never initialises
    sdk.SetSdkKey("key");
    // The key arrives after the call to initialise and does not revive it: three frames pass and
    // nothing is reported.
    w.frames(3);
    EXPECT_TRUE(heard.empty());

    SdkWorld w2;
    auto& sdk2 = max::MaxSdk::of(w2.world);
    subs.push_back(sdk2.OnSdkInitializedEvent += [&](max::SdkConfiguration) { note("initialised"); });
    subs.push_back(sdk2.Interstitial.OnAdLoadedEvent += [&](std::string unit, max::AdInfo) { note("loaded " + unit); });
    subs.push_back(sdk2.Interstitial.OnAdLoadFailedEvent += [&](std::string unit, max::ErrorInfo e) {
        note("failed " + unit + " " + max::MaxSdk::error_code_name(e.Code));
    });
    sdk2.SetSdkKey("key");
    sdk2.InitializeSdk();
    // Asked for before initialisation has been reported. Both answers come in the next frame, with
    // the initialisation first.
    sdk2.LoadInterstitial("a");
    w2.frames(1);
    // The rule is changed after unit a has loaded, so a stays ready and only the later load of b
    // fails.
    sdk2.change_rules([](adsdk::SimNetwork& n) { n.rules().formats[0].fill = false; });
    sdk2.LoadInterstitial("b");
    w2.frames(1);
    EXPECT_EQ(heard, (std::vector<std::string>{"initialised", "loaded a", "failed b NoFill"}));
    EXPECT_TRUE(all_on_main);
    EXPECT_TRUE(sdk2.IsInterstitialReady("a"));
    EXPECT_FALSE(sdk2.IsInterstitialReady("b"));
    // A code without a name is given as its digits.
    EXPECT_EQ(max::MaxSdk::error_code_name(12345), "12345");
}

// What is on screen, as "network size edge" lines.
std::vector<std::string> banners(engine::World& world) {
    std::vector<std::string> out;
    for (const adsdk::ShownBanner& b : adsdk::banners_on_screen(world))
        out.push_back(std::string(adsdk::network_name(b.network)) + " " + adsdk::banner_size_name(b.size) +
                      (b.edge == adsdk::BannerEdge::Top ? " top" : " bottom"));
    return out;
}

TEST(Banners, OnScreenFromTheirLoadUntilDestroyedOrHidden) {
    using V = std::vector<std::string>;
    SdkWorld w;
    EXPECT_EQ(banners(w.world), V{});

    // The local has the same name as the namespace. The lines below still compile because a name
    // before :: is looked up only among namespaces and types.
    auto& admob = admob::MobileAds::of(w.world);
    engine::Ref<admob::BannerView> smart = admob.CreateBannerView("b", admob::AdSize::SmartBanner, admob::AdPosition::Top);
    smart->LoadAd({});
    EXPECT_EQ(banners(w.world), V{}) << "not before it loads";
    w.frames(1);
    EXPECT_EQ(banners(w.world), V{"admob smart banner top"});

    auto& max = max::MaxSdk::of(w.world);
    // Creating a Max banner also starts its load, but it needs a Show call before it counts as on
    // screen. The AdMob banner above appeared by loading alone.
    max.CreateBanner("mb", max::AdViewPosition::TopCenter);
    max.CreateMRec("mr", max::AdViewPosition::BottomCenter);
    w.frames(1);
    EXPECT_EQ(banners(w.world), V{"admob smart banner top"}) << "loaded, not yet shown";
    max.ShowBanner("mb");
    max.ShowMRec("mr");
    EXPECT_EQ(banners(w.world), (V{"admob smart banner top", "max banner top", "max mrec bottom"}));

    // Destroying and hiding take effect without a frame, and the Max banner keeps its load while
    // the other format stays up.
    smart->Destroy();
    max.HideBanner("mb");
    EXPECT_EQ(banners(w.world), V{"max mrec bottom"});

    // One that never filled stays off screen though it is shown.
    SdkWorld unfilled;
    auto& max2 = max::MaxSdk::of(unfilled.world);
    max2.change_rules([](adsdk::SimNetwork& n) { n.rules().formats[static_cast<size_t>(adsdk::Format::MRec)].fill = false; });
    max2.CreateMRec("mr", max::AdViewPosition::BottomCenter);
    unfilled.frames(1);
    max2.ShowMRec("mr");
    EXPECT_EQ(banners(unfilled.world), V{});
}

// A front end that only keeps count of what it was told.
struct Overlay : adsdk::AdPresenter {
    int opened = 0, closed = 0;
    void ad_opened(const adsdk::OpenAd&) override { ++opened; }
    void ad_closed() override { ++closed; }
};

TEST(AdPresenter, APresentedAdStaysUntilTheFrontEndEndsIt) {
    std::vector<max::Subscription> subs;
    SdkWorld w;
    Overlay overlay;
    adsdk::set_ad_presenter(w.world, &overlay);
    auto& sdk = max::MaxSdk::of(w.world);
    int rewards = 0;
    subs.push_back(sdk.Rewarded.OnAdReceivedRewardEvent += [&](std::string, max::Reward, max::AdInfo) { ++rewards; });
    sdk.SetSdkKey("key");
    sdk.InitializeSdk();
    sdk.LoadRewardedAd("r");
    w.frames(1);

    // Closed early: no reward.
    sdk.ShowRewardedAd("r");
    // A show is carried out in the next frame, so the countdown still stands at its full length
    // when it is first read.
    w.frames(1);
    auto open = adsdk::open_ad(w.world);
    ASSERT_TRUE(open);
    EXPECT_EQ(open->network, "max");
    EXPECT_EQ(open->format, "rewarded");
    EXPECT_TRUE(open->rewarded);
    EXPECT_DOUBLE_EQ(open->seconds_left, adsdk::kPresentedAdSeconds);
    // Sixty frames are one second of game time, so exactly one second has gone from the countdown.
    w.frames(60);
    EXPECT_DOUBLE_EQ(adsdk::open_ad(w.world)->seconds_left, adsdk::kPresentedAdSeconds - 1);
    // The same call ends both ads in this test; the time watched decides the reward. Closing is
    // reported in the next frame, hence the frame before the checks.
    adsdk::close_open_ad(w.world);
    w.frames(1);
    EXPECT_FALSE(adsdk::open_ad(w.world));
    EXPECT_EQ(rewards, 0);

    // Watched to the end: paid once.
    sdk.LoadRewardedAd("r");
    w.frames(1);
    sdk.ShowRewardedAd("r");
    // One frame opens the ad and 300 more are five seconds, by which the countdown has reached 0.
    // The ad is still open then and waits to be closed.
    w.frames(1 + 300);
    EXPECT_DOUBLE_EQ(adsdk::open_ad(w.world)->seconds_left, 0);
    adsdk::close_open_ad(w.world);
    w.frames(1);
    EXPECT_EQ(rewards, 1);
    EXPECT_EQ(overlay.opened, 2);
    EXPECT_EQ(overlay.closed, 2);
    // The overlay goes out of scope before w, which was declared earlier, so the world gives up
    // its address here.
    adsdk::set_ad_presenter(w.world, nullptr);
}

TEST(AdPresenter, AnAdMobInterstitialWaitsForTheFrontEndToo) {
    SdkWorld w;
    Overlay overlay;
    adsdk::set_ad_presenter(w.world, &overlay);
    auto& sdk = admob::MobileAds::of(w.world);
    engine::Ref<admob::InterstitialAd> ad = sdk.CreateInterstitialAd("i");
    ad->LoadAd({});
    w.frames(1);
    ad->Show();
    // Half a second passes and the interstitial is still open: with a presenter set it does not
    // close by itself.
    w.frames(30);
    auto open = adsdk::open_ad(w.world);
    ASSERT_TRUE(open);
    EXPECT_EQ(open->network, "admob");
    EXPECT_EQ(open->format, "interstitial");
    EXPECT_FALSE(open->rewarded);
    adsdk::finish_open_ad(w.world);
    w.frames(1);
    EXPECT_FALSE(adsdk::open_ad(w.world));
    EXPECT_EQ(overlay.closed, 1);
}

}  // namespace

TEST(MaxSdk, AHandlerIsCalledOnlyWhileItsSubscriptionLasts) {
    max::Event<int> event;
    std::vector<std::string> heard;
    max::Subscription first = event += [&](int n) { heard.push_back("first " + std::to_string(n)); };
    max::Subscription second;
    {
        max::Subscription scoped = event += [&](int n) {
            heard.push_back("scoped " + std::to_string(n));
            // Subscribing and unsubscribing from inside a handler is safe.
            second = event += [&](int m) { heard.push_back("second " + std::to_string(m)); };
            first.reset();
        };
        // The first handler has already run when the scoped one resets it, so it is heard once.
        // The handler added during this raise is called within the same raise, which gives second
        // 1.
        event.raise(1);
    }
    // The scoped subscription ended with its block and first was reset, so second alone hears the
    // 2.
    event.raise(2);
    EXPECT_EQ(heard, (std::vector<std::string>{"first 1", "scoped 1", "second 1", "second 2"}));
    EXPECT_EQ(event.subscribers(), 1u);
}
