#include "ads/google_admob_controller.h"

#include "ads/applovin_ad_controller.h"
#include "ads/reward_receivers.h"
#include "platform/engine/world_api.h"

void GoogleAdMobController::describe(engine::ClassBuilder<GoogleAdMobController>& b) {
    using C = GoogleAdMobController;
    b.field("androidInterstitialID", &C::androidInterstitialID);
    b.field("androidInterstitialVideoID", &C::androidInterstitialVideoID);
    b.field("androidRewardedVideoID", &C::androidRewardedVideoID);
    b.field("iOSInterstitialID", &C::iOSInterstitialID);
    b.field("iOSInterstitialVideoID", &C::iOSInterstitialVideoID);
    b.field("iOSRewardedVideoID", &C::iOSRewardedVideoID);
    b.static_field("adMobController", &C::adMobController);
    b.field("appOpenAd", &C::appOpenAd);
    b.field("bannerView", &C::bannerView);
    b.field("interstitialAd", &C::interstitialAd);
    b.field("rewardedAd", &C::rewardedAd);
    b.field("rewardedInterstitialAd", &C::rewardedInterstitialAd);
    b.field("isShowingAppOpenAd", &C::isShowingAppOpenAd);
    b.field("OnAdLoadedEvent", &C::OnAdLoadedEvent);
    b.field("OnAdFailedToLoadEvent", &C::OnAdFailedToLoadEvent);
    b.field("OnAdOpeningEvent", &C::OnAdOpeningEvent);
    b.field("OnAdFailedToShowEvent", &C::OnAdFailedToShowEvent);
    b.field("OnUserEarnedRewardEvent", &C::OnUserEarnedRewardEvent);
    b.field("OnAdClosedEvent", &C::OnAdClosedEvent);
    b.op("ShowInterstitialAd", &C::ShowInterstitialAd);
    b.op("ShowRewardedAd", &C::ShowRewardedAd);
    b.op("IsRewardedVideoReady", &C::IsRewardedVideoReady);
    b.op("RequestAndLoadInterstitialAd", &C::RequestAndLoadInterstitialAd);
    b.op("DestroyInterstitialAd", &C::DestroyInterstitialAd);
    b.op("RequestAndLoadRewardedAd", &C::RequestAndLoadRewardedAd);
    b.op("RequestBannerAd", &C::RequestBannerAd);
    b.op("DestroyBannerAd", &C::DestroyBannerAd);
    b.op("RequestAndLoadRewardedInterstitialAd", &C::RequestAndLoadRewardedInterstitialAd);
    b.op("ShowRewardedInterstitialAd", &C::ShowRewardedInterstitialAd);
}

template <class... A>
std::function<void(A...)> GoogleAdMobController::on_main(const char* name,
                                                         void (GoogleAdMobController::*handler)(A...),
                                                         std::function<bool()> heard) {
    engine::WorldApi* w = &world();
    engine::Ref<GoogleAdMobController> self(this);
    return [w, self, handler, name, heard](A... args) {
        // On the SDK's thread: only hand over; the controller is looked up on the main thread.
        w->post_to_main([self, handler, name, heard, args...] {
            GoogleAdMobController* c = self.get();
            if (!c || (heard && !heard())) return;
            c->world().guard(*c, name, [&] { (c->*handler)(args...); });
        });
    };
}

// ---- start-up ------------------------------------------------------------------------

void GoogleAdMobController::on_create() {
    if (!adMobController.claim(*this)) {
        // A copy that came with a reloaded scene; the live one keeps the SDK.
        world().destroy(game_object());
        return;
    }
    world().dont_destroy_on_load(game_object());
}

void GoogleAdMobController::on_start() {
    sdk().SetRequestConfiguration({admob::TagForChildDirectedTreatment::Unspecified});
    sdk().Initialize(on_main("HandleInitCompleteAction", &GoogleAdMobController::HandleInitCompleteAction));
}

void GoogleAdMobController::HandleInitCompleteAction(admob::InitializationStatus) {
    initialised_ = true;
    RequestAndLoadRewardedAd();
    log().info("Loading IS Ads");
    RequestAndLoadInterstitialAd();
}

// ---- interstitial ----------------------------------------------------------------------

void GoogleAdMobController::RequestAndLoadInterstitialAd() {
    if (admob::InterstitialAd* old = interstitialAd.get()) old->Destroy();
    interstitialAd = sdk().CreateInterstitialAd(androidInterstitialID);
    admob::InterstitialAd& ad = interstitialAd.deref();
    ad.OnAdLoaded = on_main("HandleInterstitialOnAdLoaded", &GoogleAdMobController::HandleInterstitialOnAdLoaded);
    ad.OnAdFailedToLoad =
        on_main("HandleInterstitialOnAdFailedToLoad", &GoogleAdMobController::HandleInterstitialOnAdFailedToLoad);
    ad.OnAdOpening = on_main("HandleInterstitialOnAdOpened", &GoogleAdMobController::HandleInterstitialOnAdOpened);
    ad.OnAdClosed = on_main("HandleInterstitialOnAdClosed", &GoogleAdMobController::HandleInterstitialOnAdClosed);
    ad.LoadAd(CreateAdRequest());
}

void GoogleAdMobController::ShowInterstitialAd() {
    if (admob::InterstitialAd* ad = interstitialAd.get(); ad && ad->IsLoaded()) {
        ad->Show();
        return;
    }
    if (ApplovinAdController* fallback = ApplovinAdController::applovinAdController.get(world())) fallback->ShowInterstitial();
    RequestAndLoadInterstitialAd();
}

void GoogleAdMobController::DestroyInterstitialAd() {
    if (admob::InterstitialAd* ad = interstitialAd.get()) ad->Destroy();
}

void GoogleAdMobController::HandleInterstitialOnAdLoaded(admob::InterstitialAd::Sender, admob::EventArgs) {
    log().info("HandleAdLoaded event received");
}

void GoogleAdMobController::HandleInterstitialOnAdFailedToLoad(admob::InterstitialAd::Sender,
                                                               admob::AdFailedToLoadEventArgs args) {
    log().info("HandleFailedToReceiveAd event received with message: " + args.LoadError.GetMessage());
}

void GoogleAdMobController::HandleInterstitialOnAdOpened(admob::InterstitialAd::Sender, admob::EventArgs) {
    log().info("HandleAdOpened event received");
    RequestAndLoadInterstitialAd();
}

void GoogleAdMobController::HandleInterstitialOnAdClosed(admob::InterstitialAd::Sender, admob::EventArgs) {
    log().info("HandleAdClosed event received");
}

// ---- rewarded ----------------------------------------------------------------------------

void GoogleAdMobController::RequestAndLoadRewardedAd() {
    // The ad being replaced may be on screen: it is dropped, not destroyed, and
    // keeps reporting its reward and closing.
    rewardedAd = sdk().CreateRewardedAd(androidRewardedVideoID);
    admob::RewardedAd& ad = rewardedAd.deref();
    // However the network repeats or reorders them, a showing pays once, and
    // a failure after its reward brings back nothing.
    auto show = rewardedShow_ = std::make_shared<ads::RewardedShow>();
    ad.OnAdLoaded = on_main("HandleRewardedAdLoaded", &GoogleAdMobController::HandleRewardedAdLoaded);
    ad.OnAdFailedToLoad = on_main("HandleRewardedAdFailedToLoad", &GoogleAdMobController::HandleRewardedAdFailedToLoad);
    ad.OnAdOpening = on_main("HandleRewardedAdOpening", &GoogleAdMobController::HandleRewardedAdOpening);
    ad.OnAdFailedToShow = on_main("HandleRewardedAdFailedToShow", &GoogleAdMobController::HandleRewardedAdFailedToShow,
                                  [show] { return show->fails(); });
    ad.OnAdClosed = on_main("HandleRewardedAdClosed", &GoogleAdMobController::HandleRewardedAdClosed);
    ad.OnUserEarnedReward = on_main("HandleUserEarnedReward", &GoogleAdMobController::HandleUserEarnedReward,
                                    [show] { return show->pays(); });
    ad.LoadAd(CreateAdRequest());
}

void GoogleAdMobController::ShowRewardedAd() {
    admob::RewardedAd* ad = rewardedAd.get();
    if (ad && !ad->LoadFailed()) {
        log().info("Loading Rewarded Ad Admob");
        rewardedShow_->begin();
        ad->Show();
        return;
    }
    ApplovinAdController* fallback = ApplovinAdController::applovinAdController.get(world());
    log().info("Loading Rewarded Ad Applovin");
    if (!initialised_) {
        if (fallback) fallback->ShowRewardedAd();
        RequestAndLoadRewardedAd();
        return;
    }
    // AdMob's ad failed to load or was used up: a dead ad would be asked to show
    // for the rest of the run. Replace it, and let the fallback serve this one.
    if (ad) ad->Destroy();
    if (fallback && fallback->IsRewardedVideoReady()) {
        fallback->ShowRewardedAd();
    } else {
        ads::RewardReceivers::of(world()).tell_reward_missed("not ready");  // nothing to show: the buttons come back
    }
    RequestAndLoadRewardedAd();
}

bool GoogleAdMobController::IsRewardedVideoReady() {
    if (admob::RewardedAd* ad = rewardedAd.get(); ad && ad->IsLoaded()) return true;
    ApplovinAdController* fallback = ApplovinAdController::applovinAdController.get(world());
    return fallback && fallback->IsRewardedVideoReady();
}

void GoogleAdMobController::HandleRewardedAdLoaded(admob::RewardedAd::Sender, admob::EventArgs) {
    log().info("HandleRewardedAdLoaded event received");
}

void GoogleAdMobController::HandleRewardedAdFailedToLoad(admob::RewardedAd::Sender,
                                                         admob::AdFailedToLoadEventArgs args) {
    log().info("HandleRewardedAdFailedToLoad event received with message: " + args.LoadError.GetMessage());
}

void GoogleAdMobController::HandleRewardedAdOpening(admob::RewardedAd::Sender, admob::EventArgs) {
    log().info("HandleRewardedAdOpening event received");
    log().info("<color=green> Rewarded Ad Opened </color>");
    RequestAndLoadRewardedAd();
}

void GoogleAdMobController::HandleRewardedAdFailedToShow(admob::RewardedAd::Sender, admob::AdErrorEventArgs args) {
    log().info("HandleRewardedAdFailedToShow event received with message: " + args.Message);
    ads::RewardReceivers::of(world()).tell_reward_missed("failed to show");
}

void GoogleAdMobController::HandleRewardedAdClosed(admob::RewardedAd::Sender, admob::EventArgs) {
    log().info("HandleRewardedAdClosed event received");
    log().info("<color=red> Rewarded Ad Closed </color>");
}

void GoogleAdMobController::HandleUserEarnedReward(admob::RewardedAd::Sender, admob::Reward) {
    // Each receiver grants its own amount; the SDK's figure is not read.
    ads::RewardReceivers::of(world()).tell_reward_earned();
}

// ---- rewarded interstitial (no caller in the game) -------------------------------------------

void GoogleAdMobController::RequestAndLoadRewardedInterstitialAd() {
    sdk().LoadRewardedInterstitialAd(
        androidInterstitialVideoID, CreateAdRequest(),
        on_main("HandleRewardedInterstitialLoaded", &GoogleAdMobController::HandleRewardedInterstitialLoaded));
}

void GoogleAdMobController::HandleRewardedInterstitialLoaded(admob::RewardedInterstitialAd::Sender loaded,
                                                             std::optional<admob::AdError> error) {
    if (error || !loaded) return;
    rewardedInterstitialAd = loaded;
    admob::RewardedInterstitialAd& ad = rewardedInterstitialAd.deref();
    ad.OnAdDidDismissFullScreenContent =
        on_main("OnAdDidDismissFullScreenContent", &GoogleAdMobController::HandleRewardedInterstitialGone);
    ad.OnAdFailedToPresentFullScreenContent =
        on_main("OnAdFailedToPresentFullScreenContent", &GoogleAdMobController::HandleRewardedInterstitialNotPresented);
}

void GoogleAdMobController::HandleRewardedInterstitialGone(admob::RewardedInterstitialAd::Sender, admob::EventArgs) {
    rewardedInterstitialAd.reset();
}

void GoogleAdMobController::HandleRewardedInterstitialNotPresented(admob::RewardedInterstitialAd::Sender,
                                                                   admob::AdErrorEventArgs) {
    rewardedInterstitialAd.reset();
}

void GoogleAdMobController::ShowRewardedInterstitialAd() {
    admob::RewardedInterstitialAd* ad = rewardedInterstitialAd.get();
    if (!ad) return;
    // It grants nothing: no receiver hears of it.
    ad->Show([](const admob::Reward&) {});
}

// ---- banner (no caller in the game) -----------------------------------------------------------

void GoogleAdMobController::RequestBannerAd() {
    if (admob::BannerView* old = bannerView.get()) old->Destroy();
    bannerView = sdk().CreateBannerView(kBannerUnitId, admob::AdSize::SmartBanner, admob::AdPosition::Top);
    admob::BannerView& banner = bannerView.deref();
    banner.OnAdLoaded = on_main("OnAdLoadedEvent", &GoogleAdMobController::HandleBannerLoaded);
    banner.OnAdFailedToLoad = on_main("OnAdFailedToLoadEvent", &GoogleAdMobController::HandleBannerFailedToLoad);
    banner.OnAdOpening = on_main("OnAdOpeningEvent", &GoogleAdMobController::HandleBannerOpening);
    banner.OnAdClosed = on_main("OnAdClosedEvent", &GoogleAdMobController::HandleBannerClosed);
    banner.LoadAd(CreateAdRequest());
}

void GoogleAdMobController::DestroyBannerAd() {
    if (admob::BannerView* banner = bannerView.get()) banner->Destroy();
}

void GoogleAdMobController::raise(const std::vector<engine::Binding>& listeners) {
    for (size_t i = 0; i < listeners.size(); ++i) world().invoke(listeners[i]);
}

THROTTLE_COMPONENT(GoogleAdMobController)
