#pragma once
// The store screen's free-coins offer. (Placeholder: the advertising work fills it in.)

#include "platform/engine/component.h"
#include "platform/engine/widgets.h"

class PlayerProfileHandler;

class StoreManager : public engine::Component {
    THROTTLE_CLASS(StoreManager)
public:
    static void describe(engine::ClassBuilder<StoreManager>& b);
    static inline engine::Ref<StoreManager> _storeManager;

    engine::Ref<PlayerProfileHandler> playerProfileHandler;
    engine::Ref<engine::Button> DoubleRewardButton;

    void ShowRewardedAd();
    void GiveReward();
    void FailTowShowReward();
};
