/*
 * Passes ad requests on to the shared ad controller, found through one lookup, and makes each call
 * under the world's guard in that controller's name.
 */
#include "race/race_ads.h"

#include <string>

#include "ads/google_admob_controller.h"
#include "platform/engine/world_api.h"

namespace race {

namespace {
ads::GoogleAdMobController* controller(engine::WorldApi& world, std::string_view asker, std::string_view what) {
    ads::GoogleAdMobController* c = ads::GoogleAdMobController::admob_controller.get(world);
    // A controller already being destroyed counts as none.
    if (c && !c->game_object().destroying()) return c;
    world.log().warning(std::string(asker) + ": no ad controller; " + std::string(what) + " skipped");
    return nullptr;
}
}  // namespace

void show_interstitial(engine::WorldApi& world, std::string_view asker) {
    if (ads::GoogleAdMobController* c = controller(world, asker, "interstitial"))
        world.guard(*c, "ShowInterstitialAd", [&] { c->show_interstitial_ad(); });
}

bool show_rewarded(engine::WorldApi& world, std::string_view asker) {
    ads::GoogleAdMobController* c = controller(world, asker, "rewarded ad");
    if (!c) return false;
    // The result says only that a controller was asked; whether the ad paid is reported
    // separately, through the reward receivers.
    world.guard(*c, "ShowRewardedAd", [&] { c->show_rewarded_ad(); });
    return true;
}

}  // namespace race
