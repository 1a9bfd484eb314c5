#pragma once
// The game's one door to advertising. Every screen that wants an ad asks
// GoogleAdMobController::adMobController; both calls return at once.
// (The network side is built out in the advertising work; until then the
// requests are accepted and nothing is shown.)

#include "platform/engine/component.h"

class GoogleAdMobController : public engine::Component {
    THROTTLE_CLASS(GoogleAdMobController)
public:
    static void describe(engine::ClassBuilder<GoogleAdMobController>& b);
    static inline engine::Ref<GoogleAdMobController> adMobController;

    void ShowInterstitialAd();
    void ShowRewardedAd();
    bool IsRewardedVideoReady();
};
