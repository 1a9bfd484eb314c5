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

namespace ads {

class GoogleAdMobController : public engine::Component {
    THROTTLE_CLASS(GoogleAdMobController)
public:
    static void describe(engine::ClassBuilder<GoogleAdMobController>& b);

    std::string android_interstitial_id;
    std::string android_interstitial_video_id;
    std::string android_rewarded_video_id;
    std::string ios_interstitial_id;
    std::string ios_interstitial_video_id;
    std::string ios_rewarded_video_id;
    static inline engine::Instance<GoogleAdMobController> admob_controller;
    engine::Ref<admob::AppOpenAd> app_open_ad;
    engine::Ref<admob::BannerView> banner_view;
    engine::Ref<admob::InterstitialAd> interstitial_ad;
    engine::Ref<admob::RewardedAd> rewarded_ad;
    engine::Ref<admob::RewardedInterstitialAd> rewarded_interstitial_ad;
    bool is_showing_app_open_ad = false;
    std::vector<engine::Binding> on_ad_loaded_event;
    std::vector<engine::Binding> on_ad_failed_to_load_event;
    std::vector<engine::Binding> on_ad_opening_event;
    std::vector<engine::Binding> on_ad_failed_to_show_event;
    std::vector<engine::Binding> on_user_earned_reward_event;
    std::vector<engine::Binding> on_ad_closed_event;

    void on_create() override;
    void on_start() override;

    void show_interstitial_ad();
    void show_rewarded_ad();
    bool is_rewarded_video_ready();
    void request_and_load_interstitial_ad();
    void destroy_interstitial_ad();
    void request_and_load_rewarded_ad();
    void request_banner_ad();
    void destroy_banner_ad();
    void request_and_load_rewarded_interstitial_ad();
    void show_rewarded_interstitial_ad();

    // Google's published sample banner unit; not a scene setting.
    static constexpr const char* kBannerUnitId = "ca-app-pub-3940256099942544/6300978111";

private:
    admob::AdRequest create_ad_request() const { return {}; }
    admob::MobileAds& sdk() { return admob::MobileAds::of(world()); }

    void handle_init_complete_action(admob::InitializationStatus initstatus);
    void handle_interstitial_on_ad_loaded(admob::InterstitialAd::Sender sender, admob::EventArgs args);
    void handle_interstitial_on_ad_failed_to_load(admob::InterstitialAd::Sender sender, admob::AdFailedToLoadEventArgs args);
    void handle_interstitial_on_ad_opened(admob::InterstitialAd::Sender sender, admob::EventArgs args);
    void handle_interstitial_on_ad_closed(admob::InterstitialAd::Sender sender, admob::EventArgs args);
    void handle_rewarded_ad_loaded(admob::RewardedAd::Sender sender, admob::EventArgs args);
    void handle_rewarded_ad_failed_to_load(admob::RewardedAd::Sender sender, admob::AdFailedToLoadEventArgs args);
    void handle_rewarded_ad_opening(admob::RewardedAd::Sender sender, admob::EventArgs args);
    void handle_rewarded_ad_failed_to_show(admob::RewardedAd::Sender sender, admob::AdErrorEventArgs args);
    void handle_rewarded_ad_closed(admob::RewardedAd::Sender sender, admob::EventArgs args);
    void handle_user_earned_reward(admob::RewardedAd::Sender sender, admob::Reward args);
    void handle_rewarded_interstitial_loaded(admob::RewardedInterstitialAd::Sender ad,
                                          std::optional<admob::AdError> error);
    void handle_rewarded_interstitial_gone(admob::RewardedInterstitialAd::Sender sender, admob::EventArgs args);
    void handle_rewarded_interstitial_not_presented(admob::RewardedInterstitialAd::Sender sender,
                                                admob::AdErrorEventArgs args);
    void handle_banner_loaded(admob::BannerView::Sender, admob::EventArgs) { raise(on_ad_loaded_event); }
    void handle_banner_failed_to_load(admob::BannerView::Sender, admob::AdFailedToLoadEventArgs) {
        raise(on_ad_failed_to_load_event);
    }
    void handle_banner_opening(admob::BannerView::Sender, admob::EventArgs) { raise(on_ad_opening_event); }
    void handle_banner_closed(admob::BannerView::Sender, admob::EventArgs) { raise(on_ad_closed_event); }
    void raise(const std::vector<engine::Binding>& listeners);

    // Wraps a handler for the SDK's thread: the call is handed to the main thread
    // and made there, if `heard` (checked there too) says the event counts.
    template <class... A>
    std::function<void(A...)> on_main(const char* name, void (GoogleAdMobController::*handler)(A...),
                                      std::function<bool()> heard = {});

    bool initialised_ = false;
    std::shared_ptr<ads::RewardedShow> rewarded_show_;  // of rewardedAd; shared with its handlers
};

}  // namespace ads
