/*
 * Runs the offer from button press to payout. show_rewarded_ad disables the button, starts a timer
 * and asks for an ad; the outcome comes back through the connection held from on_enable to
 * on_disable, and ends in give_reward or fail_to_show_reward. Either of these, or the timer
 * running out, enables the button again.
 */
#include "ads/store_manager.h"

#include "ads/google_admob_controller.h"
#include "platform/engine/events.h"

namespace ads {

void StoreManager::describe(engine::ClassBuilder<StoreManager>& b) {
    b.static_field("_storeManager", &StoreManager::store_manager);
    b.field("playerProfileHandler", &StoreManager::player_profile_handler);
    b.field("DoubleRewardButton", &StoreManager::double_reward_button);
    b.op("ShowRewardedAd", &StoreManager::show_rewarded_ad);
    b.op("GiveReward", &StoreManager::give_reward);
    b.op("FailTowShowReward", &StoreManager::fail_to_show_reward);
    // start_routine and stop_routine go by this name, so it must stay the same in all three
    // places.
    b.routine("CheckAdNotFailed", &StoreManager::check_ad_not_failed);
}

void StoreManager::on_create() {
    store_manager.claim(*this);
}

void StoreManager::on_enable() {
    rewards_ = ads::RewardReceivers::of(world()).connect(*this, *this, ads::ReceiverRank::Store,
                                                         {"GiveReward", "FailTowShowReward"});
}

void StoreManager::on_disable() { rewards_.reset(); }

void StoreManager::show_rewarded_ad() {
    double_reward_button->interactable = false;
    // Started before the ad is asked for, so that an outcome told during that call finds the timer
    // running and give_reward can stop it.
    start_routine("CheckAdNotFailed");
    GoogleAdMobController::admob_controller.deref(world()).show_rewarded_ad();
}

// Some outcomes are never reported (no network had an ad): the button comes back anyway.
engine::Routine StoreManager::check_ad_not_failed() {
    co_await engine::wait_seconds(kSafetySeconds);
    double_reward_button->interactable = true;
}

void StoreManager::give_reward() {
    stop_routine("CheckAdNotFailed");
    player_profile_handler->pay(kRewardCoins, "free coins");
    world().events().push(engine::reward_paid(kRewardCoins, "free coins"));
    double_reward_button->interactable = true;
}

void StoreManager::fail_to_show_reward() { double_reward_button->interactable = true; }

THROTTLE_COMPONENT(StoreManager)

}  // namespace ads
