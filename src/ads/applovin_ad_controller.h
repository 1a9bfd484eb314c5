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

namespace ads {

class ApplovinAdController : public engine::Component {
    THROTTLE_CLASS(ApplovinAdController)
public:
    static void describe(engine::ClassBuilder<ApplovinAdController>& b);

    static inline engine::Instance<ApplovinAdController> applovin_ad_controller;
    std::string max_sdk_key = "ENTER_MAX_SDK_KEY_HERE";
    std::string ios_interstitial_id;
    std::string ios_rewarded_id;
    std::string android_interstitial_id;
    std::string android_rewarded_id;
    std::string interstitial_ad_unit_id = "ENTER_INTERSTITIAL_AD_UNIT_ID_HERE";
    std::string rewarded_ad_unit_id = "ENTER_REWARD_AD_UNIT_ID_HERE";
    static constexpr const char* rewarded_interstitial_ad_unit_id = "ENTER_REWARD_INTER_AD_UNIT_ID_HERE";
    static constexpr const char* banner_ad_unit_id = "ENTER_BANNER_AD_UNIT_ID_HERE";
    static constexpr const char* mrec_ad_unit_id = "ENTER_MREC_AD_UNIT_ID_HERE";
    bool is_banner_showing = false;
    bool is_mrec_showing = false;
    int32_t interstitial_retry_attempt = 0;
    int32_t rewarded_retry_attempt = 0;
    int32_t rewarded_interstitial_retry_attempt = 0;

    void on_create() override;

    void show_interstitial();
    void show_rewarded_ad();
    bool is_rewarded_video_ready();

    // Run by name through delayed calls after a failed load.
    void load_interstitial();
    void load_rewarded_ad();
    void load_rewarded_interstitial_ad();

private:
    max::MaxSdk& sdk() { return max::MaxSdk::of(world()); }
    void on_sdk_initialized(max::SdkConfiguration configuration);
    void initialize_interstitial_ads();
    void initialize_rewarded_ads();
    // Set-up that nothing in the game starts.
    void initialize_rewarded_interstitial_ads();
    void initialize_banner_ads();
    void initialize_mrec_ads();
    void show_rewarded_interstitial_ad();
    void toggle_banner_visibility();
    void toggle_mrec_visibility();

    // The retry rule for every format: count, log, wait 2^min(6, count) s, load again.
    void retry_later(int32_t& counter, const std::string& line, const char* load_op);

    void on_interstitial_loaded_event(std::string unit, max::AdInfo info);
    void on_interstitial_failed_event(std::string unit, max::ErrorInfo error);
    void interstitial_failed_to_display_event(std::string unit, max::ErrorInfo error, max::AdInfo info);
    void on_interstitial_dismissed_event(std::string unit, max::AdInfo info);
    void on_interstitial_revenue_paid_event(std::string unit, max::AdInfo info);

    void on_rewarded_ad_loaded_event(std::string unit, max::AdInfo info);
    void on_rewarded_ad_failed_event(std::string unit, max::ErrorInfo error);
    void on_rewarded_ad_failed_to_display_event(std::string unit, max::ErrorInfo error, max::AdInfo info);
    void on_rewarded_ad_displayed_event(std::string unit, max::AdInfo info);
    void on_rewarded_ad_clicked_event(std::string unit, max::AdInfo info);
    void on_rewarded_ad_dismissed_event(std::string unit, max::AdInfo info);
    void on_rewarded_ad_received_reward_event(std::string unit, max::Reward reward, max::AdInfo info);
    void on_rewarded_ad_revenue_paid_event(std::string unit, max::AdInfo info);

    void on_rewarded_interstitial_ad_loaded_event(std::string unit, max::AdInfo info);
    void on_rewarded_interstitial_ad_failed_event(std::string unit, max::ErrorInfo error);
    void on_rewarded_interstitial_ad_failed_to_display_event(std::string unit, max::ErrorInfo error, max::AdInfo info);
    void on_rewarded_interstitial_ad_displayed_event(std::string unit, max::AdInfo info);
    void on_rewarded_interstitial_ad_clicked_event(std::string unit, max::AdInfo info);
    void on_rewarded_interstitial_ad_dismissed_event(std::string unit, max::AdInfo info);
    void on_rewarded_interstitial_ad_received_reward_event(std::string unit, max::Reward reward, max::AdInfo info);
    void on_rewarded_interstitial_ad_revenue_paid_event(std::string unit, max::AdInfo info);

    void on_banner_ad_loaded_event(std::string unit, max::AdInfo info);
    void on_banner_ad_failed_event(std::string unit, max::ErrorInfo error);
    void on_banner_ad_clicked_event(std::string unit, max::AdInfo info);
    void on_banner_ad_revenue_paid_event(std::string unit, max::AdInfo info);
    void on_mrec_ad_loaded_event(std::string unit, max::AdInfo info);
    void on_mrec_ad_failed_event(std::string unit, max::ErrorInfo error);
    void on_mrec_ad_clicked_event(std::string unit, max::AdInfo info);
    void on_mrec_ad_revenue_paid_event(std::string unit, max::AdInfo info);

    // Subscribes a handler to an SDK event for as long as this controller lives.
    template <class... A>
    void listen(max::Event<A...>& event, const char* name, void (ApplovinAdController::*handler)(A...));

    std::vector<max::Subscription> subscriptions_;
    ads::RewardedShow rewarded_show_;  // the latest rewarded showing asked for
};

}  // namespace ads
