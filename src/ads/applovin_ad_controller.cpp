/*
 * Keeps an interstitial and a rewarded ad loaded through the MAX SDK, shows them on request and
 * tells the reward receivers how a rewarded showing turned out. Start-up is a chain: the claimed
 * controller subscribes and starts the SDK, the SDK's initialized event sets up both kinds of ad,
 * and both set-ups subscribe their handlers before asking for a first load. From there events
 * drive the work: a failed load is asked for again after a growing delay, while a failed display
 * or a dismissal asks for the next ad at once. Retry counters are kept per kind of ad, and
 * rewarded_show_ carries the state of one showing from the show call to its later events.
 */
#include "ads/applovin_ad_controller.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "ads/reward_receivers.h"
#include "platform/engine/world_api.h"

namespace ads {

// The strings are the names the outside uses, so they need not follow the C++ names. The three
// Load ops matter inside this class too: the retries pass those same strings to call_later, so
// renaming an op here means changing the matching retry as well.
void ApplovinAdController::describe(engine::ClassBuilder<ApplovinAdController>& b) {
    using C = ApplovinAdController;
    b.static_field("applovinAdController", &C::applovin_ad_controller);
    b.field("MaxSdkKey", &C::max_sdk_key);
    b.field("iosInterstitialId", &C::ios_interstitial_id);
    b.field("iosRewardedId", &C::ios_rewarded_id);
    b.field("androidInterstitialId", &C::android_interstitial_id);
    b.field("androidRewardedId", &C::android_rewarded_id);
    b.field("InterstitialAdUnitId", &C::interstitial_ad_unit_id);
    b.field("RewardedAdUnitId", &C::rewarded_ad_unit_id);
    b.field("isBannerShowing", &C::is_banner_showing);
    b.field("isMRecShowing", &C::is_mrec_showing);
    b.field("interstitialRetryAttempt", &C::interstitial_retry_attempt);
    b.field("rewardedRetryAttempt", &C::rewarded_retry_attempt);
    b.field("rewardedInterstitialRetryAttempt", &C::rewarded_interstitial_retry_attempt);
    b.op("ShowInterstitial", &C::show_interstitial);
    b.op("ShowRewardedAd", &C::show_rewarded_ad);
    b.op("IsRewardedVideoReady", &C::is_rewarded_video_ready);
    b.op("LoadInterstitial", &C::load_interstitial);
    b.op("LoadRewardedAd", &C::load_rewarded_ad);
    b.op("LoadRewardedInterstitialAd", &C::load_rewarded_interstitial_ad);
}

// Subscribes one handler to one SDK event. A is deduced from both the event and the handler, and
// the two must agree exactly, which is why handlers take their strings and infos by value and name
// parameters they don't use. The name is kept as a bare pointer, so it must outlive the
// subscription; the callers pass string literals.
template <class... A>
void ApplovinAdController::listen(max::Event<A...>& event, const char* name,
                                  void (ApplovinAdController::*handler)(A...)) {
    // The lambda holds a Ref rather than this, because the SDK may raise an event after the
    // controller is gone; get() then gives null and the event is dropped.
    engine::Ref<ApplovinAdController> self(this);
    subscriptions_.push_back(event += [self, handler, name](A... args) {
        ApplovinAdController* c = self.get();
        if (!c) return;
        // The handler runs inside the world's guard, under the controller and the event's handler
        // name, instead of being called straight from the SDK's event.
        c->world().guard(*c, name, [&] { (c->*handler)(args...); });
    });
}

// ---- start-up ------------------------------------------------------------------------

void ApplovinAdController::on_create() {
    // One controller holds the static slot. An object whose claim is refused destroys itself, and
    // the return keeps it from subscribing and starting the SDK a second time.
    if (!applovin_ad_controller.claim(*this)) {
        world().destroy(game_object());
        return;
    }
    // The ads serve the whole session, so the object with its subscriptions and counters must
    // outlast the scene it was made in.
    world().dont_destroy_on_load(game_object());
    // This build is the Android one.
    interstitial_ad_unit_id = android_interstitial_id;
    // Loading, the ready check and showing all read these two ids, so they have to be set before
    // the SDK starts and the first load goes out.
    rewarded_ad_unit_id = android_rewarded_id;
    // Subscribed before InitializeSdk, so the event is heard even if the SDK raises it during that
    // call. The key likewise has to be in place before the start.
    listen(sdk().OnSdkInitializedEvent, "OnSdkInitialized", &ApplovinAdController::on_sdk_initialized);
    sdk().SetSdkKey(max_sdk_key);
    sdk().InitializeSdk();
}

// The first loads wait for this event because ads can be asked for only once the SDK is up. The
// configuration it brings is not used.
void ApplovinAdController::on_sdk_initialized(max::SdkConfiguration) {
    log().info("MAX SDK Initialized");
    initialize_interstitial_ads();
    initialize_rewarded_ads();
}

// Counts a failed load, logs the line and schedules the op named by load_op. The counter belongs
// to the caller's kind of ad, and that kind's loaded handler sets it back to 0.
void ApplovinAdController::retry_later(int32_t& counter, const std::string& line, const char* load_op) {
    // Stops at the top of the range, since overflowing a signed integer is undefined.
    if (counter < INT32_MAX) ++counter;
    // The wait in seconds doubles with each failure in a row and levels off at the sixth: 2, 4, 8,
    // 16, 32, 64, then 64 again for the seventh and later.
    double delay = std::pow(2.0, std::min(6, counter));
    log().info(line);
    call_later(load_op, static_cast<float>(delay));
}

// ---- interstitial ----------------------------------------------------------------------

void ApplovinAdController::initialize_interstitial_ads() {
    max::FullScreenCallbacks& cb = sdk().Interstitial;
    listen(cb.OnAdLoadedEvent, "OnInterstitialLoadedEvent", &ApplovinAdController::on_interstitial_loaded_event);
    listen(cb.OnAdLoadFailedEvent, "OnInterstitialFailedEvent", &ApplovinAdController::on_interstitial_failed_event);
    listen(cb.OnAdDisplayFailedEvent, "InterstitialFailedToDisplayEvent", &ApplovinAdController::interstitial_failed_to_display_event);
    listen(cb.OnAdHiddenEvent, "OnInterstitialDismissedEvent", &ApplovinAdController::on_interstitial_dismissed_event);
    listen(cb.OnAdRevenuePaidEvent, "OnInterstitialRevenuePaidEvent", &ApplovinAdController::on_interstitial_revenue_paid_event);
    load_interstitial();
}

// Also run by name as the LoadInterstitial op when a retry falls due. The rewarded load logs the
// same words, so this line alone doesn't tell which kind is loading.
void ApplovinAdController::load_interstitial() {
    log().info("Loading...");
    sdk().LoadInterstitial(interstitial_ad_unit_id);
}

// Asking with no ad ready only logs. It starts no load, as the next one comes from a retry or from
// the handlers below.
void ApplovinAdController::show_interstitial() {
    if (sdk().IsInterstitialReady(interstitial_ad_unit_id)) {
        log().info("Showing...");
        sdk().ShowInterstitial(interstitial_ad_unit_id);
    } else {
        log().info("Ad not ready");
    }
}

void ApplovinAdController::on_interstitial_loaded_event(std::string, max::AdInfo) {
    log().info("Interstitial loaded");
    // Ends the run of failures, so the next one waits 2 seconds again.
    interstitial_retry_attempt = 0;
}

void ApplovinAdController::on_interstitial_failed_event(std::string, max::ErrorInfo error) {
    retry_later(interstitial_retry_attempt,
               "Interstitial failed to load with error code: " + max::MaxSdk::error_code_name(error.Code),
               "LoadInterstitial");
}

void ApplovinAdController::interstitial_failed_to_display_event(std::string, max::ErrorInfo error, max::AdInfo) {
    log().info("Interstitial failed to display with error code: " + max::MaxSdk::error_code_name(error.Code));
    // Loads at once, without the growing delay and without touching the retry counter, which
    // counts failed loads only.
    load_interstitial();
}

void ApplovinAdController::on_interstitial_dismissed_event(std::string, max::AdInfo) {
    log().info("Interstitial dismissed");
    // The shown ad is used up, so the one for the next showing is fetched now.
    load_interstitial();
}

void ApplovinAdController::on_interstitial_revenue_paid_event(std::string, max::AdInfo) {
    log().info("Interstitial revenue paid");
}

// ---- rewarded ----------------------------------------------------------------------------

void ApplovinAdController::initialize_rewarded_ads() {
    max::FullScreenCallbacks& cb = sdk().Rewarded;
    listen(cb.OnAdLoadedEvent, "OnRewardedAdLoadedEvent", &ApplovinAdController::on_rewarded_ad_loaded_event);
    listen(cb.OnAdLoadFailedEvent, "OnRewardedAdFailedEvent", &ApplovinAdController::on_rewarded_ad_failed_event);
    listen(cb.OnAdDisplayFailedEvent, "OnRewardedAdFailedToDisplayEvent", &ApplovinAdController::on_rewarded_ad_failed_to_display_event);
    listen(cb.OnAdDisplayedEvent, "OnRewardedAdDisplayedEvent", &ApplovinAdController::on_rewarded_ad_displayed_event);
    listen(cb.OnAdClickedEvent, "OnRewardedAdClickedEvent", &ApplovinAdController::on_rewarded_ad_clicked_event);
    listen(cb.OnAdHiddenEvent, "OnRewardedAdDismissedEvent", &ApplovinAdController::on_rewarded_ad_dismissed_event);
    listen(cb.OnAdReceivedRewardEvent, "OnRewardedAdReceivedRewardEvent", &ApplovinAdController::on_rewarded_ad_received_reward_event);
    listen(cb.OnAdRevenuePaidEvent, "OnRewardedAdRevenuePaidEvent", &ApplovinAdController::on_rewarded_ad_revenue_paid_event);
    load_rewarded_ad();
}

// Run at set-up, by the retry under its op name, and after a showing fails, begins or is
// dismissed.
void ApplovinAdController::load_rewarded_ad() {
    log().info("Loading...");
    sdk().LoadRewardedAd(rewarded_ad_unit_id);
}

// Returns without a word when no ad is ready, so a caller that must react should ask
// is_rewarded_video_ready first. An early return leaves the previous showing's state as it was.
void ApplovinAdController::show_rewarded_ad() {
    if (!sdk().IsRewardedAdReady(rewarded_ad_unit_id)) return;
    // Cleared before the show call, so events raised during it already meet the new state.
    rewarded_show_ = {};  // a showing of its own, whatever the one before said
    sdk().ShowRewardedAd(rewarded_ad_unit_id);
}

bool ApplovinAdController::is_rewarded_video_ready() { return sdk().IsRewardedAdReady(rewarded_ad_unit_id); }

void ApplovinAdController::on_rewarded_ad_loaded_event(std::string, max::AdInfo) {
    log().info("Rewarded ad loaded");
    rewarded_retry_attempt = 0;
}

// The same count and delay as retry_later, written out because the receivers are told between the
// log line and the scheduling. They hear of each failed load, whether or not the player had asked
// for an ad: a third failure in a row tells them again and then waits 8 seconds.
void ApplovinAdController::on_rewarded_ad_failed_event(std::string, max::ErrorInfo error) {
    if (rewarded_retry_attempt < INT32_MAX) ++rewarded_retry_attempt;
    double delay = std::pow(2.0, std::min(6, rewarded_retry_attempt));
    log().info("Rewarded ad failed to load with error code: " + max::MaxSdk::error_code_name(error.Code));
    ads::RewardReceivers::of(world()).tell_reward_failed();
    call_later("LoadRewardedAd", static_cast<float>(delay));
}

void ApplovinAdController::on_rewarded_ad_failed_to_display_event(std::string, max::ErrorInfo error, max::AdInfo) {
    log().info("Rewarded ad failed to display with error code: " + max::MaxSdk::error_code_name(error.Code));
    // rewarded_show_ decides whether this event still counts for the current showing; the
    // receivers are told only when fails() says so. The next ad is loaded either way.
    if (rewarded_show_.fails()) ads::RewardReceivers::of(world()).tell_reward_missed("failed to show");
    load_rewarded_ad();
}

void ApplovinAdController::on_rewarded_ad_displayed_event(std::string, max::AdInfo) {
    log().info("Rewarded ad displayed");
    // Asks for the next ad while this one is still on screen; the dismissal asks again.
    load_rewarded_ad();
}

void ApplovinAdController::on_rewarded_ad_clicked_event(std::string, max::AdInfo) { log().info("Rewarded ad clicked"); }

// Closing the ad tells the receivers nothing. The reward is reported by its own event, below.
void ApplovinAdController::on_rewarded_ad_dismissed_event(std::string, max::AdInfo) {
    log().info("Rewarded ad dismissed");
    load_rewarded_ad();
}

void ApplovinAdController::on_rewarded_ad_received_reward_event(std::string, max::Reward, max::AdInfo) {
    log().info("Rewarded ad received reward");
    // pays() is asked first, so the receivers are told only if this showing may still pay. The
    // SDK's Reward is ignored, which leaves what is granted to the receivers.
    if (rewarded_show_.pays()) ads::RewardReceivers::of(world()).tell_reward_earned();
}

void ApplovinAdController::on_rewarded_ad_revenue_paid_event(std::string, max::AdInfo) {
    log().info("Rewarded ad revenue paid");
}

// ---- set-up that nothing in the game starts ------------------------------------------------

void ApplovinAdController::initialize_rewarded_interstitial_ads() {
    max::FullScreenCallbacks& cb = sdk().RewardedInterstitial;
    using C = ApplovinAdController;
    listen(cb.OnAdLoadedEvent, "OnRewardedInterstitialAdLoadedEvent", &C::on_rewarded_interstitial_ad_loaded_event);
    listen(cb.OnAdLoadFailedEvent, "OnRewardedInterstitialAdFailedEvent", &C::on_rewarded_interstitial_ad_failed_event);
    listen(cb.OnAdDisplayFailedEvent, "OnRewardedInterstitialAdFailedToDisplayEvent", &C::on_rewarded_interstitial_ad_failed_to_display_event);
    listen(cb.OnAdDisplayedEvent, "OnRewardedInterstitialAdDisplayedEvent", &C::on_rewarded_interstitial_ad_displayed_event);
    listen(cb.OnAdClickedEvent, "OnRewardedInterstitialAdClickedEvent", &C::on_rewarded_interstitial_ad_clicked_event);
    listen(cb.OnAdHiddenEvent, "OnRewardedInterstitialAdDismissedEvent", &C::on_rewarded_interstitial_ad_dismissed_event);
    listen(cb.OnAdReceivedRewardEvent, "OnRewardedInterstitialAdReceivedRewardEvent", &C::on_rewarded_interstitial_ad_received_reward_event);
    listen(cb.OnAdRevenuePaidEvent, "OnRewardedInterstitialAdRevenuePaidEvent", &C::on_rewarded_interstitial_ad_revenue_paid_event);
    load_rewarded_interstitial_ad();
}

void ApplovinAdController::load_rewarded_interstitial_ad() {
    sdk().LoadRewardedInterstitialAd(rewarded_interstitial_ad_unit_id);
}

void ApplovinAdController::show_rewarded_interstitial_ad() {
    if (sdk().IsRewardedInterstitialAdReady(rewarded_interstitial_ad_unit_id))
        sdk().ShowRewardedInterstitialAd(rewarded_interstitial_ad_unit_id);
}

void ApplovinAdController::on_rewarded_interstitial_ad_loaded_event(std::string, max::AdInfo) {
    log().info("Rewarded interstitial ad loaded");
    rewarded_interstitial_retry_attempt = 0;
}

void ApplovinAdController::on_rewarded_interstitial_ad_failed_event(std::string, max::ErrorInfo error) {
    // Has a counter of its own, so failures here don't lengthen the waits of the other two kinds.
    retry_later(rewarded_interstitial_retry_attempt,
               "Rewarded interstitial ad failed to load with error code: " + max::MaxSdk::error_code_name(error.Code),
               "LoadRewardedInterstitialAd");
}

void ApplovinAdController::on_rewarded_interstitial_ad_failed_to_display_event(std::string, max::ErrorInfo error,
                                                                        max::AdInfo) {
    log().info("Rewarded interstitial ad failed to display with error code: " +
               max::MaxSdk::error_code_name(error.Code));
    load_rewarded_interstitial_ad();
}

// Only logs: unlike the rewarded ad, the next load waits for the dismissal or a failed display.
void ApplovinAdController::on_rewarded_interstitial_ad_displayed_event(std::string, max::AdInfo) {
    log().info("Rewarded interstitial ad displayed");
}

void ApplovinAdController::on_rewarded_interstitial_ad_clicked_event(std::string, max::AdInfo) {
    log().info("Rewarded interstitial ad clicked");
}

void ApplovinAdController::on_rewarded_interstitial_ad_dismissed_event(std::string, max::AdInfo) {
    log().info("Rewarded interstitial ad dismissed");
    load_rewarded_interstitial_ad();
}

void ApplovinAdController::on_rewarded_interstitial_ad_received_reward_event(std::string, max::Reward, max::AdInfo) {
    log().info("Rewarded interstitial ad received reward");  // grants nothing
}

void ApplovinAdController::on_rewarded_interstitial_ad_revenue_paid_event(std::string, max::AdInfo) {
    log().info("Rewarded interstitial ad revenue paid");
}

// Creates the banner without showing it; toggle_banner_visibility does that, and needs the banner
// to exist first.
void ApplovinAdController::initialize_banner_ads() {
    max::AdViewCallbacks& cb = sdk().Banner;
    listen(cb.OnAdLoadedEvent, "OnBannerAdLoadedEvent", &ApplovinAdController::on_banner_ad_loaded_event);
    listen(cb.OnAdLoadFailedEvent, "OnBannerAdFailedEvent", &ApplovinAdController::on_banner_ad_failed_event);
    listen(cb.OnAdClickedEvent, "OnBannerAdClickedEvent", &ApplovinAdController::on_banner_ad_clicked_event);
    listen(cb.OnAdRevenuePaidEvent, "OnBannerAdRevenuePaidEvent", &ApplovinAdController::on_banner_ad_revenue_paid_event);
    sdk().CreateBanner(banner_ad_unit_id, max::AdViewPosition::TopCenter);
    sdk().SetBannerBackgroundColor(banner_ad_unit_id, 0x000000FF);
}

// Acts on the flag, which records what was last asked for and not what the SDK reports. From
// false, the first call shows the banner and sets true, the second hides it and sets false.
void ApplovinAdController::toggle_banner_visibility() {
    if (is_banner_showing)
        sdk().HideBanner(banner_ad_unit_id);
    else
        sdk().ShowBanner(banner_ad_unit_id);
    is_banner_showing = !is_banner_showing;
}

void ApplovinAdController::on_banner_ad_loaded_event(std::string, max::AdInfo) { log().info("Banner ad loaded"); }
// Logs and no more: banners have no retry counter and schedule no load from here.
void ApplovinAdController::on_banner_ad_failed_event(std::string, max::ErrorInfo error) {
    log().info("Banner ad failed to load with error code: " + max::MaxSdk::error_code_name(error.Code));
}
void ApplovinAdController::on_banner_ad_clicked_event(std::string, max::AdInfo) { log().info("Banner ad clicked"); }
void ApplovinAdController::on_banner_ad_revenue_paid_event(std::string, max::AdInfo) {
    log().info("Banner ad revenue paid");
}

// Set up as the banner is, with its own callbacks, unit id and showing flag, so the two can be
// toggled independently.
void ApplovinAdController::initialize_mrec_ads() {
    max::AdViewCallbacks& cb = sdk().MRec;
    listen(cb.OnAdLoadedEvent, "OnMRecAdLoadedEvent", &ApplovinAdController::on_mrec_ad_loaded_event);
    listen(cb.OnAdLoadFailedEvent, "OnMRecAdFailedEvent", &ApplovinAdController::on_mrec_ad_failed_event);
    listen(cb.OnAdClickedEvent, "OnMRecAdClickedEvent", &ApplovinAdController::on_mrec_ad_clicked_event);
    listen(cb.OnAdRevenuePaidEvent, "OnMRecAdRevenuePaidEvent", &ApplovinAdController::on_mrec_ad_revenue_paid_event);
    sdk().CreateMRec(mrec_ad_unit_id, max::AdViewPosition::BottomCenter);
}

void ApplovinAdController::toggle_mrec_visibility() {
    if (is_mrec_showing)
        sdk().HideMRec(mrec_ad_unit_id);
    else
        sdk().ShowMRec(mrec_ad_unit_id);
    // Flipped after the branch, which must still see the old value to choose between hiding and
    // showing.
    is_mrec_showing = !is_mrec_showing;
}

void ApplovinAdController::on_mrec_ad_loaded_event(std::string, max::AdInfo) { log().info("MRec ad loaded"); }
void ApplovinAdController::on_mrec_ad_failed_event(std::string, max::ErrorInfo error) {
    log().info("MRec ad failed to load with error code: " + max::MaxSdk::error_code_name(error.Code));
}
void ApplovinAdController::on_mrec_ad_clicked_event(std::string, max::AdInfo) { log().info("MRec ad clicked"); }
void ApplovinAdController::on_mrec_ad_revenue_paid_event(std::string, max::AdInfo) { log().info("MRec ad revenue paid"); }

THROTTLE_COMPONENT(ApplovinAdController)

}  // namespace ads
