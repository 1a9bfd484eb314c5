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

class StoreManager : public engine::Component, public ads::RewardReceiver {
    THROTTLE_CLASS(StoreManager)
public:
    static void describe(engine::ClassBuilder<StoreManager>& b);
    static inline engine::Instance<StoreManager> _storeManager;

    engine::Ref<progress::CoinWallet> playerProfileHandler;  // the profile's wallet
    engine::Ref<engine::Button> DoubleRewardButton;

    static constexpr int32_t kRewardCoins = 100;
    static constexpr float kSafetySeconds = 4;

    void on_create() override;
    void on_enable() override;
    void on_disable() override;

    void ShowRewardedAd();
    void GiveReward();
    void FailTowShowReward();
    engine::Routine CheckAdNotFailed();

    // The ad controllers' word on a rewarded ad, while this is the store.
    bool listening() const override { return _storeManager.get(world()) == this; }
    void reward_earned() override { GiveReward(); }
    void reward_failed() override { FailTowShowReward(); }

private:
    ads::RewardReceivers::Connection rewards_;
};
