#include "ads/google_admob_controller.h"

void GoogleAdMobController::describe(engine::ClassBuilder<GoogleAdMobController>& b) {
    b.static_field("adMobController", &GoogleAdMobController::adMobController);
    b.op("ShowInterstitialAd", &GoogleAdMobController::ShowInterstitialAd);
    b.op("ShowRewardedAd", &GoogleAdMobController::ShowRewardedAd);
    b.op("IsRewardedVideoReady", &GoogleAdMobController::IsRewardedVideoReady);
}

void GoogleAdMobController::ShowInterstitialAd() {}
void GoogleAdMobController::ShowRewardedAd() {}
bool GoogleAdMobController::IsRewardedVideoReady() { return false; }

THROTTLE_COMPONENT(GoogleAdMobController)
