#pragma once
// The AppLovin MAX controller: the fallback network. It keeps one interstitial
// and one rewarded ad loaded, reloads after every showing, and retries a failed
// load after 2, 4, 8, 16, 32 and then 64 seconds of game time. Only the AdMob
// controller asks it for ads; its rewarded outcomes go to the reward receivers.
// The MAX SDK reports on the main thread.

#include <cstdint>
#include <string>

#include "ads/rewarded_show.h"
#include "platform/adsdk/max_sdk.h"
#include "platform/engine/component.h"
#include "platform/engine/instance.h"

class ApplovinAdController : public engine::Component {
    THROTTLE_CLASS(ApplovinAdController)
public:
    static void describe(engine::ClassBuilder<ApplovinAdController>& b);

    static inline engine::Instance<ApplovinAdController> applovinAdController;
    std::string MaxSdkKey = "ENTER_MAX_SDK_KEY_HERE";
    std::string iosInterstitialId;
    std::string iosRewardedId;
    std::string androidInterstitialId;
    std::string androidRewardedId;
    std::string InterstitialAdUnitId = "ENTER_INTERSTITIAL_AD_UNIT_ID_HERE";
    std::string RewardedAdUnitId = "ENTER_REWARD_AD_UNIT_ID_HERE";
    static constexpr const char* RewardedInterstitialAdUnitId = "ENTER_REWARD_INTER_AD_UNIT_ID_HERE";
    static constexpr const char* BannerAdUnitId = "ENTER_BANNER_AD_UNIT_ID_HERE";
    static constexpr const char* MRecAdUnitId = "ENTER_MREC_AD_UNIT_ID_HERE";
    bool isBannerShowing = false;
    bool isMRecShowing = false;
    int32_t interstitialRetryAttempt = 0;
    int32_t rewardedRetryAttempt = 0;
    int32_t rewardedInterstitialRetryAttempt = 0;

    void on_create() override;

    void ShowInterstitial();
    void ShowRewardedAd();
    bool IsRewardedVideoReady();

    // Run by name through delayed calls after a failed load.
    void LoadInterstitial();
    void LoadRewardedAd();
    void LoadRewardedInterstitialAd();

private:
    max::MaxSdk& sdk() { return max::MaxSdk::of(world()); }
    void OnSdkInitialized(max::SdkConfiguration configuration);
    void InitializeInterstitialAds();
    void InitializeRewardedAds();
    // Set-up that nothing in the game starts.
    void InitializeRewardedInterstitialAds();
    void InitializeBannerAds();
    void InitializeMRecAds();
    void ShowRewardedInterstitialAd();
    void ToggleBannerVisibility();
    void ToggleMRecVisibility();

    // The retry rule for every format: count, log, wait 2^min(6, count) s, load again.
    void RetryLater(int32_t& counter, const std::string& line, const char* load_op);

    void OnInterstitialLoadedEvent(std::string unit, max::AdInfo info);
    void OnInterstitialFailedEvent(std::string unit, max::ErrorInfo error);
    void InterstitialFailedToDisplayEvent(std::string unit, max::ErrorInfo error, max::AdInfo info);
    void OnInterstitialDismissedEvent(std::string unit, max::AdInfo info);
    void OnInterstitialRevenuePaidEvent(std::string unit, max::AdInfo info);

    void OnRewardedAdLoadedEvent(std::string unit, max::AdInfo info);
    void OnRewardedAdFailedEvent(std::string unit, max::ErrorInfo error);
    void OnRewardedAdFailedToDisplayEvent(std::string unit, max::ErrorInfo error, max::AdInfo info);
    void OnRewardedAdDisplayedEvent(std::string unit, max::AdInfo info);
    void OnRewardedAdClickedEvent(std::string unit, max::AdInfo info);
    void OnRewardedAdDismissedEvent(std::string unit, max::AdInfo info);
    void OnRewardedAdReceivedRewardEvent(std::string unit, max::Reward reward, max::AdInfo info);
    void OnRewardedAdRevenuePaidEvent(std::string unit, max::AdInfo info);

    void OnRewardedInterstitialAdLoadedEvent(std::string unit, max::AdInfo info);
    void OnRewardedInterstitialAdFailedEvent(std::string unit, max::ErrorInfo error);
    void OnRewardedInterstitialAdFailedToDisplayEvent(std::string unit, max::ErrorInfo error, max::AdInfo info);
    void OnRewardedInterstitialAdDisplayedEvent(std::string unit, max::AdInfo info);
    void OnRewardedInterstitialAdClickedEvent(std::string unit, max::AdInfo info);
    void OnRewardedInterstitialAdDismissedEvent(std::string unit, max::AdInfo info);
    void OnRewardedInterstitialAdReceivedRewardEvent(std::string unit, max::Reward reward, max::AdInfo info);
    void OnRewardedInterstitialAdRevenuePaidEvent(std::string unit, max::AdInfo info);

    void OnBannerAdLoadedEvent(std::string unit, max::AdInfo info);
    void OnBannerAdFailedEvent(std::string unit, max::ErrorInfo error);
    void OnBannerAdClickedEvent(std::string unit, max::AdInfo info);
    void OnBannerAdRevenuePaidEvent(std::string unit, max::AdInfo info);
    void OnMRecAdLoadedEvent(std::string unit, max::AdInfo info);
    void OnMRecAdFailedEvent(std::string unit, max::ErrorInfo error);
    void OnMRecAdClickedEvent(std::string unit, max::AdInfo info);
    void OnMRecAdRevenuePaidEvent(std::string unit, max::AdInfo info);

    // Subscribes a handler to an SDK event for as long as this controller lives.
    template <class... A>
    void listen(max::Event<A...>& event, const char* name, void (ApplovinAdController::*handler)(A...));

    std::vector<max::Subscription> subscriptions_;
    ads::RewardedShow rewardedShow_;  // the latest rewarded showing asked for
};
