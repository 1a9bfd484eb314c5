#pragma once
// The store screen's free-coins offer: watch a rewarded ad for 100 coins. The
// button stays disabled while an ad is pending, and comes back when the reward
// is paid, when the ad fails, or at the latest after 4 seconds of game time.
// The ad controllers tell it the outcome while the main menu is loaded.

#include "ads/reward_receivers.h"
#include "platform/engine/component.h"
#include "platform/engine/instance.h"
#include "platform/engine/widgets.h"
#include "progress/coin_wallet.h"

namespace ads {

class StoreManager : public engine::Component, public ads::RewardReceiver {
    THROTTLE_CLASS(StoreManager)
public:
    static void describe(engine::ClassBuilder<StoreManager>& b);
    static inline engine::Instance<StoreManager> store_manager;

    engine::Ref<progress::CoinWallet> player_profile_handler;  // the profile's wallet
    engine::Ref<engine::Button> double_reward_button;

    static constexpr int32_t kRewardCoins = 100;
    static constexpr float kSafetySeconds = 4;

    void on_create() override;
    void on_enable() override;
    void on_disable() override;

    void show_rewarded_ad();
    void give_reward();
    void fail_to_show_reward();
    engine::Routine check_ad_not_failed();

    // The ad controllers' word on a rewarded ad, while this is the store.
    bool listening() const override { return store_manager.get(world()) == this; }
    void reward_earned() override { give_reward(); }
    void reward_failed() override { fail_to_show_reward(); }

private:
    ads::RewardReceivers::Connection rewards_;
};

}  // namespace ads
