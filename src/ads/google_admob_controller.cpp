/*
 * Runs AdMob interstitials and rewarded ads for the game, turning to the AppLovin controller when
 * AdMob has nothing to show. Start-up claims the shared instance, initialises the SDK and, once
 * that completes, loads one ad of both kinds. SDK callbacks go through on_main, which carries them
 * to the main thread before a handler runs. An ad's opening starts the load of its successor, and
 * a show call that finds no usable ad requests one too. A reward or a failed showing must also
 * pass the RewardedShow record made with its ad before the reward receivers hear of it.
 */
#include "ads/google_admob_controller.h"

#include "ads/applovin_ad_controller.h"
#include "ads/reward_receivers.h"
#include "platform/engine/world_api.h"

namespace ads {

// Binds the names used from outside to the C++ members. The two spellings differ, as with
// iOSInterstitialID and ios_interstitial_id, so a member can be renamed freely, while changing a
// string breaks whatever looks it up.
void GoogleAdMobController::describe(engine::ClassBuilder<GoogleAdMobController>& b) {
    using C = GoogleAdMobController;
    b.field("androidInterstitialID", &C::android_interstitial_id);
    b.field("androidInterstitialVideoID", &C::android_interstitial_video_id);
    b.field("androidRewardedVideoID", &C::android_rewarded_video_id);
    b.field("iOSInterstitialID", &C::ios_interstitial_id);
    b.field("iOSInterstitialVideoID", &C::ios_interstitial_video_id);
    b.field("iOSRewardedVideoID", &C::ios_rewarded_video_id);
    b.static_field("adMobController", &C::admob_controller);
    b.field("appOpenAd", &C::app_open_ad);
    b.field("bannerView", &C::banner_view);
    b.field("interstitialAd", &C::interstitial_ad);
    b.field("rewardedAd", &C::rewarded_ad);
    b.field("rewardedInterstitialAd", &C::rewarded_interstitial_ad);
    b.field("isShowingAppOpenAd", &C::is_showing_app_open_ad);
    b.field("OnAdLoadedEvent", &C::on_ad_loaded_event);
    b.field("OnAdFailedToLoadEvent", &C::on_ad_failed_to_load_event);
    b.field("OnAdOpeningEvent", &C::on_ad_opening_event);
    b.field("OnAdFailedToShowEvent", &C::on_ad_failed_to_show_event);
    b.field("OnUserEarnedRewardEvent", &C::on_user_earned_reward_event);
    b.field("OnAdClosedEvent", &C::on_ad_closed_event);
    b.op("ShowInterstitialAd", &C::show_interstitial_ad);
    b.op("ShowRewardedAd", &C::show_rewarded_ad);
    b.op("IsRewardedVideoReady", &C::is_rewarded_video_ready);
    b.op("RequestAndLoadInterstitialAd", &C::request_and_load_interstitial_ad);
    b.op("DestroyInterstitialAd", &C::destroy_interstitial_ad);
    b.op("RequestAndLoadRewardedAd", &C::request_and_load_rewarded_ad);
    b.op("RequestBannerAd", &C::request_banner_ad);
    b.op("DestroyBannerAd", &C::destroy_banner_ad);
    b.op("RequestAndLoadRewardedInterstitialAd", &C::request_and_load_rewarded_interstitial_ad);
    b.op("ShowRewardedInterstitialAd", &C::show_rewarded_interstitial_ad);
}

// Wraps a handler as a callback the SDK may call from its own thread. The optional heard filter
// runs on the main thread just before the handler, so state it reads or changes needs no lock
// against the other handlers.
template <class... A>
std::function<void(A...)> GoogleAdMobController::on_main(const char* name,
                                                         void (GoogleAdMobController::*handler)(A...),
                                                         std::function<bool()> heard) {
    // Both captures are taken while the controller exists. The callback itself uses only the world
    // pointer, so it can still post after the controller is gone; the world has to outlive it.
    engine::WorldApi* w = &world();
    engine::Ref<GoogleAdMobController> self(this);
    // The arguments are copied into the posted task because the SDK's call may have returned by
    // the time the task runs.
    return [w, self, handler, name, heard](A... args) {
        // On the SDK's thread: only hand over; the controller is looked up on the main thread.
        w->post_to_main([self, handler, name, heard, args...] {
            GoogleAdMobController* c = self.get();
            // A controller destroyed in the meantime makes the event vanish. It is checked first,
            // so heard is not consulted for an event that nobody will handle. An empty heard lets
            // the event through, and has to be tested because calling an empty std::function
            // throws.
            if (!c || (heard && !heard())) return;
            c->world().guard(*c, name, [&] { (c->*handler)(args...); });
        });
    };
}

// ---- start-up ------------------------------------------------------------------------

void GoogleAdMobController::on_create() {
    if (!admob_controller.claim(*this)) {
        // A copy that came with a reloaded scene; the live one keeps the SDK.
        world().destroy(game_object());
        return;
    }
    // Only the instance that won the claim gets here, so one controller and its loaded ads carry
    // over from scene to scene.
    world().dont_destroy_on_load(game_object());
}

void GoogleAdMobController::on_start() {
    // The request configuration goes in ahead of Initialize, and so ahead of the first ad
    // requests, which wait for the completion handler.
    sdk().SetRequestConfiguration({admob::TagForChildDirectedTreatment::Unspecified});
    sdk().Initialize(on_main("HandleInitCompleteAction", &GoogleAdMobController::handle_init_complete_action));
}

void GoogleAdMobController::handle_init_complete_action(admob::InitializationStatus) {
    // From here on show_rewarded_ad takes its second path, which asks the fallback whether it is
    // ready before using it.
    initialised_ = true;
    request_and_load_rewarded_ad();
    log().info("Loading IS Ads");
    request_and_load_interstitial_ad();
}

// ---- interstitial ----------------------------------------------------------------------

void GoogleAdMobController::request_and_load_interstitial_ad() {
    if (admob::InterstitialAd* old = interstitial_ad.get()) old->Destroy();
    interstitial_ad = sdk().CreateInterstitialAd(android_interstitial_id);
    admob::InterstitialAd& ad = interstitial_ad.deref();
    // The handlers are attached before LoadAd, so an outcome that arrives quickly still finds them
    // in place.
    ad.OnAdLoaded = on_main("HandleInterstitialOnAdLoaded", &GoogleAdMobController::handle_interstitial_on_ad_loaded);
    ad.OnAdFailedToLoad =
        on_main("HandleInterstitialOnAdFailedToLoad", &GoogleAdMobController::handle_interstitial_on_ad_failed_to_load);
    ad.OnAdOpening = on_main("HandleInterstitialOnAdOpened", &GoogleAdMobController::handle_interstitial_on_ad_opened);
    ad.OnAdClosed = on_main("HandleInterstitialOnAdClosed", &GoogleAdMobController::handle_interstitial_on_ad_closed);
    ad.LoadAd(create_ad_request());
}

// Shows the AdMob interstitial if it has finished loading. Otherwise the fallback, if there is
// one, is asked to show its own, and a new AdMob ad is requested for the next call. The successful
// path requests nothing here, because the opening event does.
void GoogleAdMobController::show_interstitial_ad() {
    if (admob::InterstitialAd* ad = interstitial_ad.get(); ad && ad->IsLoaded()) {
        ad->Show();
        return;
    }
    if (ApplovinAdController* fallback = ApplovinAdController::applovin_ad_controller.get(world())) fallback->show_interstitial();
    request_and_load_interstitial_ad();
}

// Requests no replacement, unlike the show and opening paths.
void GoogleAdMobController::destroy_interstitial_ad() {
    if (admob::InterstitialAd* ad = interstitial_ad.get()) ad->Destroy();
}

void GoogleAdMobController::handle_interstitial_on_ad_loaded(admob::InterstitialAd::Sender, admob::EventArgs) {
    log().info("HandleAdLoaded event received");
}

// Only logs. There is no timed retry: the next show_interstitial_ad finds the ad not loaded and
// requests another.
void GoogleAdMobController::handle_interstitial_on_ad_failed_to_load(admob::InterstitialAd::Sender,
                                                               admob::AdFailedToLoadEventArgs args) {
    log().info("HandleFailedToReceiveAd event received with message: " + args.LoadError.GetMessage());
}

void GoogleAdMobController::handle_interstitial_on_ad_opened(admob::InterstitialAd::Sender, admob::EventArgs) {
    log().info("HandleAdOpened event received");
    request_and_load_interstitial_ad();
}

void GoogleAdMobController::handle_interstitial_on_ad_closed(admob::InterstitialAd::Sender, admob::EventArgs) {
    log().info("HandleAdClosed event received");
}

// ---- rewarded ----------------------------------------------------------------------------

void GoogleAdMobController::request_and_load_rewarded_ad() {
    // The ad being replaced may be on screen: it is dropped, not destroyed, and
    // keeps reporting its reward and closing.
    rewarded_ad = sdk().CreateRewardedAd(android_rewarded_video_id);
    admob::RewardedAd& ad = rewarded_ad.deref();
    // However the network repeats or reorders them, a showing pays once, and
    // a failure after its reward brings back nothing.
    auto show = rewarded_show_ = std::make_shared<ads::RewardedShow>();
    // The callbacks below hold this ad's own record, not the member. Say ad A opens: its opening
    // event loads ad B and points rewarded_show_ at B's record. When A's reward then arrives, it
    // is still judged by A's record, and B's stays untouched for its own showing.
    ad.OnAdLoaded = on_main("HandleRewardedAdLoaded", &GoogleAdMobController::handle_rewarded_ad_loaded);
    ad.OnAdFailedToLoad = on_main("HandleRewardedAdFailedToLoad", &GoogleAdMobController::handle_rewarded_ad_failed_to_load);
    ad.OnAdOpening = on_main("HandleRewardedAdOpening", &GoogleAdMobController::handle_rewarded_ad_opening);
    ad.OnAdFailedToShow = on_main("HandleRewardedAdFailedToShow", &GoogleAdMobController::handle_rewarded_ad_failed_to_show,
                                  [show] { return show->fails(); });
    // Closing carries no filter because its handler only logs; the outcome of a showing comes from
    // the reward and failure events.
    ad.OnAdClosed = on_main("HandleRewardedAdClosed", &GoogleAdMobController::handle_rewarded_ad_closed);
    ad.OnUserEarnedReward = on_main("HandleUserEarnedReward", &GoogleAdMobController::handle_user_earned_reward,
                                    [show] { return show->pays(); });
    ad.LoadAd(create_ad_request());
}

void GoogleAdMobController::show_rewarded_ad() {
    admob::RewardedAd* ad = rewarded_ad.get();
    if (ad && !ad->LoadFailed()) {
        log().info("Loading Rewarded Ad Admob");
        // The ad and rewarded_show_ are replaced together, so this is the record of the ad about
        // to show. It begins before Show so that the events of the showing find it already begun.
        rewarded_show_->begin();
        ad->Show();
        return;
    }
    ApplovinAdController* fallback = ApplovinAdController::applovin_ad_controller.get(world());
    log().info("Loading Rewarded Ad Applovin");
    // Before the SDK has reported in, the fallback is asked without a readiness check, and its own
    // events tell the receivers how it went.
    if (!initialised_) {
        if (fallback) fallback->show_rewarded_ad();
        request_and_load_rewarded_ad();
        return;
    }
    // AdMob's ad failed to load or was used up: a dead ad would be asked to show
    // for the rest of the run. Replace it, and let the fallback serve this one.
    if (ad) ad->Destroy();
    // Three cases end here. A ready fallback shows its ad and reports the outcome itself; a
    // fallback that is not ready, or none at all, makes the receivers hear of a miss at once. In
    // all three the request below then puts a new AdMob ad in place.
    if (fallback && fallback->is_rewarded_video_ready()) {
        fallback->show_rewarded_ad();
    } else {
        ads::RewardReceivers::of(world()).tell_reward_missed("not ready");  // nothing to show: the buttons come back
    }
    request_and_load_rewarded_ad();
}

// True when either network has a rewarded ad loaded. It only asks and starts no load, so it can be
// polled.
bool GoogleAdMobController::is_rewarded_video_ready() {
    if (admob::RewardedAd* ad = rewarded_ad.get(); ad && ad->IsLoaded()) return true;
    ApplovinAdController* fallback = ApplovinAdController::applovin_ad_controller.get(world());
    return fallback && fallback->is_rewarded_video_ready();
}

void GoogleAdMobController::handle_rewarded_ad_loaded(admob::RewardedAd::Sender, admob::EventArgs) {
    log().info("HandleRewardedAdLoaded event received");
}

// Only logs. The failed ad stays in rewarded_ad until show_rewarded_ad sees LoadFailed and
// replaces it.
void GoogleAdMobController::handle_rewarded_ad_failed_to_load(admob::RewardedAd::Sender,
                                                         admob::AdFailedToLoadEventArgs args) {
    log().info("HandleRewardedAdFailedToLoad event received with message: " + args.LoadError.GetMessage());
}

void GoogleAdMobController::handle_rewarded_ad_opening(admob::RewardedAd::Sender, admob::EventArgs) {
    log().info("HandleRewardedAdOpening event received");
    log().info("<color=green> Rewarded Ad Opened </color>");
    // The next ad starts loading while this one plays. That swaps rewarded_ad and rewarded_show_,
    // so later events of the ad on screen must not be matched against those members.
    request_and_load_rewarded_ad();
}

// Reached only when the ad's record accepted the failure, so a failure that follows a paid reward
// never gets this far.
void GoogleAdMobController::handle_rewarded_ad_failed_to_show(admob::RewardedAd::Sender, admob::AdErrorEventArgs args) {
    log().info("HandleRewardedAdFailedToShow event received with message: " + args.Message);
    ads::RewardReceivers::of(world()).tell_reward_missed("failed to show");
}

void GoogleAdMobController::handle_rewarded_ad_closed(admob::RewardedAd::Sender, admob::EventArgs) {
    log().info("HandleRewardedAdClosed event received");
    log().info("<color=red> Rewarded Ad Closed </color>");
}

// Reached only when pays() on the ad's record returned true, which keeps a repeated reward event
// from granting twice.
void GoogleAdMobController::handle_user_earned_reward(admob::RewardedAd::Sender, admob::Reward) {
    // Each receiver grants its own amount; the SDK's figure is not read.
    ads::RewardReceivers::of(world()).tell_reward_earned();
}

// ---- rewarded interstitial (no caller in the game) -------------------------------------------

void GoogleAdMobController::request_and_load_rewarded_interstitial_ad() {
    sdk().LoadRewardedInterstitialAd(
        android_interstitial_video_id, create_ad_request(),
        on_main("HandleRewardedInterstitialLoaded", &GoogleAdMobController::handle_rewarded_interstitial_loaded));
}

void GoogleAdMobController::handle_rewarded_interstitial_loaded(admob::RewardedInterstitialAd::Sender loaded,
                                                             std::optional<admob::AdError> error) {
    // On an error or a missing ad the slot keeps what it held before.
    if (error || !loaded) return;
    rewarded_interstitial_ad = loaded;
    admob::RewardedInterstitialAd& ad = rewarded_interstitial_ad.deref();
    ad.OnAdDidDismissFullScreenContent =
        on_main("OnAdDidDismissFullScreenContent", &GoogleAdMobController::handle_rewarded_interstitial_gone);
    ad.OnAdFailedToPresentFullScreenContent =
        on_main("OnAdFailedToPresentFullScreenContent", &GoogleAdMobController::handle_rewarded_interstitial_not_presented);
}

// Empties the slot once the ad has been dismissed, so show_rewarded_interstitial_ad does nothing
// until another one is loaded.
void GoogleAdMobController::handle_rewarded_interstitial_gone(admob::RewardedInterstitialAd::Sender, admob::EventArgs) {
    rewarded_interstitial_ad.reset();
}

void GoogleAdMobController::handle_rewarded_interstitial_not_presented(admob::RewardedInterstitialAd::Sender,
                                                                   admob::AdErrorEventArgs) {
    rewarded_interstitial_ad.reset();
}

void GoogleAdMobController::show_rewarded_interstitial_ad() {
    admob::RewardedInterstitialAd* ad = rewarded_interstitial_ad.get();
    if (!ad) return;
    // It grants nothing: no receiver hears of it.
    ad->Show([](const admob::Reward&) {});
}

// ---- banner (no caller in the game) -----------------------------------------------------------

void GoogleAdMobController::request_banner_ad() {
    // The old banner is destroyed first, since overwriting the reference alone would not take it
    // down.
    if (admob::BannerView* old = banner_view.get()) old->Destroy();
    banner_view = sdk().CreateBannerView(kBannerUnitId, admob::AdSize::SmartBanner, admob::AdPosition::Top);
    admob::BannerView& banner = banner_view.deref();
    banner.OnAdLoaded = on_main("OnAdLoadedEvent", &GoogleAdMobController::handle_banner_loaded);
    banner.OnAdFailedToLoad = on_main("OnAdFailedToLoadEvent", &GoogleAdMobController::handle_banner_failed_to_load);
    banner.OnAdOpening = on_main("OnAdOpeningEvent", &GoogleAdMobController::handle_banner_opening);
    banner.OnAdClosed = on_main("OnAdClosedEvent", &GoogleAdMobController::handle_banner_closed);
    banner.LoadAd(create_ad_request());
}

void GoogleAdMobController::destroy_banner_ad() {
    if (admob::BannerView* banner = banner_view.get()) banner->Destroy();
}

// Runs the listeners in list order. The size is read again on each pass and no iterator is held,
// so a listener appended during the run is still reached: with two listeners, if the first adds a
// third, all three run.
void GoogleAdMobController::raise(const std::vector<engine::Binding>& listeners) {
    for (size_t i = 0; i < listeners.size(); ++i) world().invoke(listeners[i]);
}

THROTTLE_COMPONENT(GoogleAdMobController)

}  // namespace ads
