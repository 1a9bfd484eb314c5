#include "ads/store_manager.h"

#include "ads/google_admob_controller.h"
#include "platform/engine/events.h"

void StoreManager::describe(engine::ClassBuilder<StoreManager>& b) {
    b.static_field("_storeManager", &StoreManager::_storeManager);
    b.field("playerProfileHandler", &StoreManager::playerProfileHandler);
    b.field("DoubleRewardButton", &StoreManager::DoubleRewardButton);
    b.op("ShowRewardedAd", &StoreManager::ShowRewardedAd);
    b.op("GiveReward", &StoreManager::GiveReward);
    b.op("FailTowShowReward", &StoreManager::FailTowShowReward);
    b.routine("CheckAdNotFailed", &StoreManager::CheckAdNotFailed);
}

void StoreManager::on_create() {
    _storeManager.claim(*this);
}

void StoreManager::on_enable() {
    rewards_ = ads::RewardReceivers::of(world()).connect(*this, *this, ads::ReceiverRank::Store,
                                                         {"GiveReward", "FailTowShowReward"});
}

void StoreManager::on_disable() { rewards_.reset(); }

void StoreManager::ShowRewardedAd() {
    DoubleRewardButton->interactable = false;
    start_routine("CheckAdNotFailed");
    GoogleAdMobController::adMobController.deref(world()).ShowRewardedAd();
}

// Some outcomes are never reported (no network had an ad): the button comes back anyway.
engine::Routine StoreManager::CheckAdNotFailed() {
    co_await engine::wait_seconds(kSafetySeconds);
    DoubleRewardButton->interactable = true;
}

void StoreManager::GiveReward() {
    stop_routine("CheckAdNotFailed");
    playerProfileHandler->pay(kRewardCoins, "free coins");
    world().events().push(engine::reward_paid(kRewardCoins, "free coins"));
    DoubleRewardButton->interactable = true;
}

void StoreManager::FailTowShowReward() { DoubleRewardButton->interactable = true; }

THROTTLE_COMPONENT(StoreManager)
