#include "ads/store_manager.h"

#include "menu/player_profile_handler.h"

void StoreManager::describe(engine::ClassBuilder<StoreManager>& b) {
    b.static_field("_storeManager", &StoreManager::_storeManager);
    b.field("playerProfileHandler", &StoreManager::playerProfileHandler);
    b.field("DoubleRewardButton", &StoreManager::DoubleRewardButton);
    b.op("ShowRewardedAd", &StoreManager::ShowRewardedAd);
    b.op("GiveReward", &StoreManager::GiveReward);
    b.op("FailTowShowReward", &StoreManager::FailTowShowReward);
}

void StoreManager::ShowRewardedAd() {}
void StoreManager::GiveReward() {}
void StoreManager::FailTowShowReward() {}

THROTTLE_COMPONENT(StoreManager)
