#pragma once
// A rewarded ad from the MAX network, loaded and ready, its rewards counted:
// for the front ends' tests of what a player's keys do while it is up.
//
//   testing_support::RewardedAd ad(game.world);
//   session.step_frame();  // the load arrives
//   ad.show();

#include <string>

#include "platform/adsdk/ad_presenter.h"
#include "platform/adsdk/max_sdk.h"

namespace testing_support {

class RewardedAd {
public:
    explicit RewardedAd(engine::WorldApi& world) : world_(world), sdk_(max::MaxSdk::of(world)) {
        adsdk::set_ad_presenter(world_, &presenter_);  // a front end puts it on screen
        paid_ = sdk_.Rewarded.OnAdReceivedRewardEvent += [this](std::string, max::Reward, max::AdInfo) { ++rewards; };
        sdk_.SetSdkKey("key");
        sdk_.InitializeSdk();
        sdk_.LoadRewardedAd("r");
    }
    ~RewardedAd() { adsdk::set_ad_presenter(world_, nullptr); }
    RewardedAd(const RewardedAd&) = delete;
    RewardedAd& operator=(const RewardedAd&) = delete;

    void show() { sdk_.ShowRewardedAd("r"); }
    int rewards = 0;

private:
    engine::WorldApi& world_;
    max::MaxSdk& sdk_;
    adsdk::AdPresenter presenter_;
    max::Subscription paid_;
};

}  // namespace testing_support
