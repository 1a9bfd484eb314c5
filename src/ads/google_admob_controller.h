#pragma once
// The game's one door to advertising. Every screen that wants an ad asks
// GoogleAdMobController::adMobController; both calls return at once. AdMob is
// asked first, the AppLovin MAX controller is the fallback, and a rewarded ad's
// outcome goes to the reward receivers (reward_receivers.h), never to the caller.
//
// The AdMob SDK calls back on its own thread; every handler here is handed to
// the main thread first (on_main) and runs there.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ads/rewarded_show.h"
#include "platform/adsdk/admob.h"
#include "platform/engine/component.h"
#include "platform/engine/instance.h"

class GoogleAdMobController : public engine::Component {
    THROTTLE_CLASS(GoogleAdMobController)
public:
    static void describe(engine::ClassBuilder<GoogleAdMobController>& b);

    std::string androidInterstitialID;
    std::string androidInterstitialVideoID;
    std::string androidRewardedVideoID;
    std::string iOSInterstitialID;
    std::string iOSInterstitialVideoID;
    std::string iOSRewardedVideoID;
    static inline engine::Instance<GoogleAdMobController> adMobController;
    engine::Ref<admob::AppOpenAd> appOpenAd;
    engine::Ref<admob::BannerView> bannerView;
    engine::Ref<admob::InterstitialAd> interstitialAd;
    engine::Ref<admob::RewardedAd> rewardedAd;
    engine::Ref<admob::RewardedInterstitialAd> rewardedInterstitialAd;
    bool isShowingAppOpenAd = false;
    std::vector<engine::Binding> OnAdLoadedEvent;
    std::vector<engine::Binding> OnAdFailedToLoadEvent;
    std::vector<engine::Binding> OnAdOpeningEvent;
    std::vector<engine::Binding> OnAdFailedToShowEvent;
    std::vector<engine::Binding> OnUserEarnedRewardEvent;
    std::vector<engine::Binding> OnAdClosedEvent;

    void on_create() override;
    void on_start() override;

    void ShowInterstitialAd();
    void ShowRewardedAd();
    bool IsRewardedVideoReady();
    void RequestAndLoadInterstitialAd();
    void DestroyInterstitialAd();
    void RequestAndLoadRewardedAd();
    void RequestBannerAd();
    void DestroyBannerAd();
    void RequestAndLoadRewardedInterstitialAd();
    void ShowRewardedInterstitialAd();

    // Google's published sample banner unit; not a scene setting.
    static constexpr const char* kBannerUnitId = "ca-app-pub-3940256099942544/6300978111";

private:
    admob::AdRequest CreateAdRequest() const { return {}; }
    admob::MobileAds& sdk() { return admob::MobileAds::of(world()); }

    void HandleInitCompleteAction(admob::InitializationStatus initstatus);
    void HandleInterstitialOnAdLoaded(admob::InterstitialAd::Sender sender, admob::EventArgs args);
    void HandleInterstitialOnAdFailedToLoad(admob::InterstitialAd::Sender sender, admob::AdFailedToLoadEventArgs args);
    void HandleInterstitialOnAdOpened(admob::InterstitialAd::Sender sender, admob::EventArgs args);
    void HandleInterstitialOnAdClosed(admob::InterstitialAd::Sender sender, admob::EventArgs args);
    void HandleRewardedAdLoaded(admob::RewardedAd::Sender sender, admob::EventArgs args);
    void HandleRewardedAdFailedToLoad(admob::RewardedAd::Sender sender, admob::AdFailedToLoadEventArgs args);
    void HandleRewardedAdOpening(admob::RewardedAd::Sender sender, admob::EventArgs args);
    void HandleRewardedAdFailedToShow(admob::RewardedAd::Sender sender, admob::AdErrorEventArgs args);
    void HandleRewardedAdClosed(admob::RewardedAd::Sender sender, admob::EventArgs args);
    void HandleUserEarnedReward(admob::RewardedAd::Sender sender, admob::Reward args);
    void HandleRewardedInterstitialLoaded(admob::RewardedInterstitialAd::Sender ad,
                                          std::optional<admob::AdError> error);
    void HandleRewardedInterstitialGone(admob::RewardedInterstitialAd::Sender sender, admob::EventArgs args);
    void HandleRewardedInterstitialNotPresented(admob::RewardedInterstitialAd::Sender sender,
                                                admob::AdErrorEventArgs args);
    void HandleBannerLoaded(admob::BannerView::Sender, admob::EventArgs) { raise(OnAdLoadedEvent); }
    void HandleBannerFailedToLoad(admob::BannerView::Sender, admob::AdFailedToLoadEventArgs) {
        raise(OnAdFailedToLoadEvent);
    }
    void HandleBannerOpening(admob::BannerView::Sender, admob::EventArgs) { raise(OnAdOpeningEvent); }
    void HandleBannerClosed(admob::BannerView::Sender, admob::EventArgs) { raise(OnAdClosedEvent); }
    void raise(const std::vector<engine::Binding>& listeners);

    // Wraps a handler for the SDK's thread: the call is handed to the main thread
    // and made there, if `heard` (checked there too) says the event counts.
    template <class... A>
    std::function<void(A...)> on_main(const char* name, void (GoogleAdMobController::*handler)(A...),
                                      std::function<bool()> heard = {});

    bool initialised_ = false;
    std::shared_ptr<ads::RewardedShow> rewardedShow_;  // of rewardedAd; shared with its handlers
};
