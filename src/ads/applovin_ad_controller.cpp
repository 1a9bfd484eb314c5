#include "ads/applovin_ad_controller.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "ads/reward_receivers.h"
#include "platform/engine/world_api.h"

void ApplovinAdController::describe(engine::ClassBuilder<ApplovinAdController>& b) {
    using C = ApplovinAdController;
    b.static_field("applovinAdController", &C::applovinAdController);
    b.field("MaxSdkKey", &C::MaxSdkKey);
    b.field("iosInterstitialId", &C::iosInterstitialId);
    b.field("iosRewardedId", &C::iosRewardedId);
    b.field("androidInterstitialId", &C::androidInterstitialId);
    b.field("androidRewardedId", &C::androidRewardedId);
    b.field("InterstitialAdUnitId", &C::InterstitialAdUnitId);
    b.field("RewardedAdUnitId", &C::RewardedAdUnitId);
    b.field("isBannerShowing", &C::isBannerShowing);
    b.field("isMRecShowing", &C::isMRecShowing);
    b.field("interstitialRetryAttempt", &C::interstitialRetryAttempt);
    b.field("rewardedRetryAttempt", &C::rewardedRetryAttempt);
    b.field("rewardedInterstitialRetryAttempt", &C::rewardedInterstitialRetryAttempt);
    b.op("ShowInterstitial", &C::ShowInterstitial);
    b.op("ShowRewardedAd", &C::ShowRewardedAd);
    b.op("IsRewardedVideoReady", &C::IsRewardedVideoReady);
    b.op("LoadInterstitial", &C::LoadInterstitial);
    b.op("LoadRewardedAd", &C::LoadRewardedAd);
    b.op("LoadRewardedInterstitialAd", &C::LoadRewardedInterstitialAd);
}

template <class... A>
void ApplovinAdController::listen(max::Event<A...>& event, const char* name,
                                  void (ApplovinAdController::*handler)(A...)) {
    engine::Ref<ApplovinAdController> self(this);
    subscriptions_.push_back(event += [self, handler, name](A... args) {
        ApplovinAdController* c = self.get();
        if (!c) return;
        c->world().guard(*c, name, [&] { (c->*handler)(args...); });
    });
}

// ---- start-up ------------------------------------------------------------------------

void ApplovinAdController::on_create() {
    if (!applovinAdController.claim(*this)) {
        world().destroy(game_object());
        return;
    }
    world().dont_destroy_on_load(game_object());
    // This build is the Android one.
    InterstitialAdUnitId = androidInterstitialId;
    RewardedAdUnitId = androidRewardedId;
    listen(sdk().OnSdkInitializedEvent, "OnSdkInitialized", &ApplovinAdController::OnSdkInitialized);
    sdk().SetSdkKey(MaxSdkKey);
    sdk().InitializeSdk();
}

void ApplovinAdController::OnSdkInitialized(max::SdkConfiguration) {
    log().info("MAX SDK Initialized");
    InitializeInterstitialAds();
    InitializeRewardedAds();
}

void ApplovinAdController::RetryLater(int32_t& counter, const std::string& line, const char* load_op) {
    if (counter < INT32_MAX) ++counter;
    double delay = std::pow(2.0, std::min(6, counter));
    log().info(line);
    call_later(load_op, static_cast<float>(delay));
}

// ---- interstitial ----------------------------------------------------------------------

void ApplovinAdController::InitializeInterstitialAds() {
    max::FullScreenCallbacks& cb = sdk().Interstitial;
    listen(cb.OnAdLoadedEvent, "OnInterstitialLoadedEvent", &ApplovinAdController::OnInterstitialLoadedEvent);
    listen(cb.OnAdLoadFailedEvent, "OnInterstitialFailedEvent", &ApplovinAdController::OnInterstitialFailedEvent);
    listen(cb.OnAdDisplayFailedEvent, "InterstitialFailedToDisplayEvent", &ApplovinAdController::InterstitialFailedToDisplayEvent);
    listen(cb.OnAdHiddenEvent, "OnInterstitialDismissedEvent", &ApplovinAdController::OnInterstitialDismissedEvent);
    listen(cb.OnAdRevenuePaidEvent, "OnInterstitialRevenuePaidEvent", &ApplovinAdController::OnInterstitialRevenuePaidEvent);
    LoadInterstitial();
}

void ApplovinAdController::LoadInterstitial() {
    log().info("Loading...");
    sdk().LoadInterstitial(InterstitialAdUnitId);
}

void ApplovinAdController::ShowInterstitial() {
    if (sdk().IsInterstitialReady(InterstitialAdUnitId)) {
        log().info("Showing...");
        sdk().ShowInterstitial(InterstitialAdUnitId);
    } else {
        log().info("Ad not ready");
    }
}

void ApplovinAdController::OnInterstitialLoadedEvent(std::string, max::AdInfo) {
    log().info("Interstitial loaded");
    interstitialRetryAttempt = 0;
}

void ApplovinAdController::OnInterstitialFailedEvent(std::string, max::ErrorInfo error) {
    RetryLater(interstitialRetryAttempt,
               "Interstitial failed to load with error code: " + max::MaxSdk::error_code_name(error.Code),
               "LoadInterstitial");
}

void ApplovinAdController::InterstitialFailedToDisplayEvent(std::string, max::ErrorInfo error, max::AdInfo) {
    log().info("Interstitial failed to display with error code: " + max::MaxSdk::error_code_name(error.Code));
    LoadInterstitial();
}

void ApplovinAdController::OnInterstitialDismissedEvent(std::string, max::AdInfo) {
    log().info("Interstitial dismissed");
    LoadInterstitial();
}

void ApplovinAdController::OnInterstitialRevenuePaidEvent(std::string, max::AdInfo) {
    log().info("Interstitial revenue paid");
}

// ---- rewarded ----------------------------------------------------------------------------

void ApplovinAdController::InitializeRewardedAds() {
    max::FullScreenCallbacks& cb = sdk().Rewarded;
    listen(cb.OnAdLoadedEvent, "OnRewardedAdLoadedEvent", &ApplovinAdController::OnRewardedAdLoadedEvent);
    listen(cb.OnAdLoadFailedEvent, "OnRewardedAdFailedEvent", &ApplovinAdController::OnRewardedAdFailedEvent);
    listen(cb.OnAdDisplayFailedEvent, "OnRewardedAdFailedToDisplayEvent", &ApplovinAdController::OnRewardedAdFailedToDisplayEvent);
    listen(cb.OnAdDisplayedEvent, "OnRewardedAdDisplayedEvent", &ApplovinAdController::OnRewardedAdDisplayedEvent);
    listen(cb.OnAdClickedEvent, "OnRewardedAdClickedEvent", &ApplovinAdController::OnRewardedAdClickedEvent);
    listen(cb.OnAdHiddenEvent, "OnRewardedAdDismissedEvent", &ApplovinAdController::OnRewardedAdDismissedEvent);
    listen(cb.OnAdReceivedRewardEvent, "OnRewardedAdReceivedRewardEvent", &ApplovinAdController::OnRewardedAdReceivedRewardEvent);
    listen(cb.OnAdRevenuePaidEvent, "OnRewardedAdRevenuePaidEvent", &ApplovinAdController::OnRewardedAdRevenuePaidEvent);
    LoadRewardedAd();
}

void ApplovinAdController::LoadRewardedAd() {
    log().info("Loading...");
    sdk().LoadRewardedAd(RewardedAdUnitId);
}

void ApplovinAdController::ShowRewardedAd() {
    if (!sdk().IsRewardedAdReady(RewardedAdUnitId)) return;
    rewardedShow_ = {};  // a showing of its own, whatever the one before said
    sdk().ShowRewardedAd(RewardedAdUnitId);
}

bool ApplovinAdController::IsRewardedVideoReady() { return sdk().IsRewardedAdReady(RewardedAdUnitId); }

void ApplovinAdController::OnRewardedAdLoadedEvent(std::string, max::AdInfo) {
    log().info("Rewarded ad loaded");
    rewardedRetryAttempt = 0;
}

void ApplovinAdController::OnRewardedAdFailedEvent(std::string, max::ErrorInfo error) {
    if (rewardedRetryAttempt < INT32_MAX) ++rewardedRetryAttempt;
    double delay = std::pow(2.0, std::min(6, rewardedRetryAttempt));
    log().info("Rewarded ad failed to load with error code: " + max::MaxSdk::error_code_name(error.Code));
    ads::RewardReceivers::of(world()).tell_reward_failed();
    call_later("LoadRewardedAd", static_cast<float>(delay));
}

void ApplovinAdController::OnRewardedAdFailedToDisplayEvent(std::string, max::ErrorInfo error, max::AdInfo) {
    log().info("Rewarded ad failed to display with error code: " + max::MaxSdk::error_code_name(error.Code));
    if (rewardedShow_.fails()) ads::RewardReceivers::of(world()).tell_reward_missed("failed to show");
    LoadRewardedAd();
}

void ApplovinAdController::OnRewardedAdDisplayedEvent(std::string, max::AdInfo) {
    log().info("Rewarded ad displayed");
    LoadRewardedAd();
}

void ApplovinAdController::OnRewardedAdClickedEvent(std::string, max::AdInfo) { log().info("Rewarded ad clicked"); }

void ApplovinAdController::OnRewardedAdDismissedEvent(std::string, max::AdInfo) {
    log().info("Rewarded ad dismissed");
    LoadRewardedAd();
}

void ApplovinAdController::OnRewardedAdReceivedRewardEvent(std::string, max::Reward, max::AdInfo) {
    log().info("Rewarded ad received reward");
    if (rewardedShow_.pays()) ads::RewardReceivers::of(world()).tell_reward_earned();
}

void ApplovinAdController::OnRewardedAdRevenuePaidEvent(std::string, max::AdInfo) {
    log().info("Rewarded ad revenue paid");
}

// ---- set-up that nothing in the game starts ------------------------------------------------

void ApplovinAdController::InitializeRewardedInterstitialAds() {
    max::FullScreenCallbacks& cb = sdk().RewardedInterstitial;
    using C = ApplovinAdController;
    listen(cb.OnAdLoadedEvent, "OnRewardedInterstitialAdLoadedEvent", &C::OnRewardedInterstitialAdLoadedEvent);
    listen(cb.OnAdLoadFailedEvent, "OnRewardedInterstitialAdFailedEvent", &C::OnRewardedInterstitialAdFailedEvent);
    listen(cb.OnAdDisplayFailedEvent, "OnRewardedInterstitialAdFailedToDisplayEvent", &C::OnRewardedInterstitialAdFailedToDisplayEvent);
    listen(cb.OnAdDisplayedEvent, "OnRewardedInterstitialAdDisplayedEvent", &C::OnRewardedInterstitialAdDisplayedEvent);
    listen(cb.OnAdClickedEvent, "OnRewardedInterstitialAdClickedEvent", &C::OnRewardedInterstitialAdClickedEvent);
    listen(cb.OnAdHiddenEvent, "OnRewardedInterstitialAdDismissedEvent", &C::OnRewardedInterstitialAdDismissedEvent);
    listen(cb.OnAdReceivedRewardEvent, "OnRewardedInterstitialAdReceivedRewardEvent", &C::OnRewardedInterstitialAdReceivedRewardEvent);
    listen(cb.OnAdRevenuePaidEvent, "OnRewardedInterstitialAdRevenuePaidEvent", &C::OnRewardedInterstitialAdRevenuePaidEvent);
    LoadRewardedInterstitialAd();
}

void ApplovinAdController::LoadRewardedInterstitialAd() {
    sdk().LoadRewardedInterstitialAd(RewardedInterstitialAdUnitId);
}

void ApplovinAdController::ShowRewardedInterstitialAd() {
    if (sdk().IsRewardedInterstitialAdReady(RewardedInterstitialAdUnitId))
        sdk().ShowRewardedInterstitialAd(RewardedInterstitialAdUnitId);
}

void ApplovinAdController::OnRewardedInterstitialAdLoadedEvent(std::string, max::AdInfo) {
    log().info("Rewarded interstitial ad loaded");
    rewardedInterstitialRetryAttempt = 0;
}

void ApplovinAdController::OnRewardedInterstitialAdFailedEvent(std::string, max::ErrorInfo error) {
    RetryLater(rewardedInterstitialRetryAttempt,
               "Rewarded interstitial ad failed to load with error code: " + max::MaxSdk::error_code_name(error.Code),
               "LoadRewardedInterstitialAd");
}

void ApplovinAdController::OnRewardedInterstitialAdFailedToDisplayEvent(std::string, max::ErrorInfo error,
                                                                        max::AdInfo) {
    log().info("Rewarded interstitial ad failed to display with error code: " +
               max::MaxSdk::error_code_name(error.Code));
    LoadRewardedInterstitialAd();
}

void ApplovinAdController::OnRewardedInterstitialAdDisplayedEvent(std::string, max::AdInfo) {
    log().info("Rewarded interstitial ad displayed");
}

void ApplovinAdController::OnRewardedInterstitialAdClickedEvent(std::string, max::AdInfo) {
    log().info("Rewarded interstitial ad clicked");
}

void ApplovinAdController::OnRewardedInterstitialAdDismissedEvent(std::string, max::AdInfo) {
    log().info("Rewarded interstitial ad dismissed");
    LoadRewardedInterstitialAd();
}

void ApplovinAdController::OnRewardedInterstitialAdReceivedRewardEvent(std::string, max::Reward, max::AdInfo) {
    log().info("Rewarded interstitial ad received reward");  // grants nothing
}

void ApplovinAdController::OnRewardedInterstitialAdRevenuePaidEvent(std::string, max::AdInfo) {
    log().info("Rewarded interstitial ad revenue paid");
}

void ApplovinAdController::InitializeBannerAds() {
    max::AdViewCallbacks& cb = sdk().Banner;
    listen(cb.OnAdLoadedEvent, "OnBannerAdLoadedEvent", &ApplovinAdController::OnBannerAdLoadedEvent);
    listen(cb.OnAdLoadFailedEvent, "OnBannerAdFailedEvent", &ApplovinAdController::OnBannerAdFailedEvent);
    listen(cb.OnAdClickedEvent, "OnBannerAdClickedEvent", &ApplovinAdController::OnBannerAdClickedEvent);
    listen(cb.OnAdRevenuePaidEvent, "OnBannerAdRevenuePaidEvent", &ApplovinAdController::OnBannerAdRevenuePaidEvent);
    sdk().CreateBanner(BannerAdUnitId, max::AdViewPosition::TopCenter);
    sdk().SetBannerBackgroundColor(BannerAdUnitId, 0x000000FF);
}

void ApplovinAdController::ToggleBannerVisibility() {
    if (isBannerShowing)
        sdk().HideBanner(BannerAdUnitId);
    else
        sdk().ShowBanner(BannerAdUnitId);
    isBannerShowing = !isBannerShowing;
}

void ApplovinAdController::OnBannerAdLoadedEvent(std::string, max::AdInfo) { log().info("Banner ad loaded"); }
void ApplovinAdController::OnBannerAdFailedEvent(std::string, max::ErrorInfo error) {
    log().info("Banner ad failed to load with error code: " + max::MaxSdk::error_code_name(error.Code));
}
void ApplovinAdController::OnBannerAdClickedEvent(std::string, max::AdInfo) { log().info("Banner ad clicked"); }
void ApplovinAdController::OnBannerAdRevenuePaidEvent(std::string, max::AdInfo) {
    log().info("Banner ad revenue paid");
}

void ApplovinAdController::InitializeMRecAds() {
    max::AdViewCallbacks& cb = sdk().MRec;
    listen(cb.OnAdLoadedEvent, "OnMRecAdLoadedEvent", &ApplovinAdController::OnMRecAdLoadedEvent);
    listen(cb.OnAdLoadFailedEvent, "OnMRecAdFailedEvent", &ApplovinAdController::OnMRecAdFailedEvent);
    listen(cb.OnAdClickedEvent, "OnMRecAdClickedEvent", &ApplovinAdController::OnMRecAdClickedEvent);
    listen(cb.OnAdRevenuePaidEvent, "OnMRecAdRevenuePaidEvent", &ApplovinAdController::OnMRecAdRevenuePaidEvent);
    sdk().CreateMRec(MRecAdUnitId, max::AdViewPosition::BottomCenter);
}

void ApplovinAdController::ToggleMRecVisibility() {
    if (isMRecShowing)
        sdk().HideMRec(MRecAdUnitId);
    else
        sdk().ShowMRec(MRecAdUnitId);
    isMRecShowing = !isMRecShowing;
}

void ApplovinAdController::OnMRecAdLoadedEvent(std::string, max::AdInfo) { log().info("MRec ad loaded"); }
void ApplovinAdController::OnMRecAdFailedEvent(std::string, max::ErrorInfo error) {
    log().info("MRec ad failed to load with error code: " + max::MaxSdk::error_code_name(error.Code));
}
void ApplovinAdController::OnMRecAdClickedEvent(std::string, max::AdInfo) { log().info("MRec ad clicked"); }
void ApplovinAdController::OnMRecAdRevenuePaidEvent(std::string, max::AdInfo) { log().info("MRec ad revenue paid"); }

THROTTLE_COMPONENT(ApplovinAdController)
