/*
 * Registers the call record and the ad screen as world services, then the two networks that share
 * them.
 */
#include "platform/adsdk/ad_services.h"

#include "platform/adsdk/admob.h"
#include "platform/adsdk/max_sdk.h"
#include "platform/adsdk/network_service.h"

namespace adsdk {

void add_ad_services(engine::WorldApi& world) {
    world.add_service<AdRecord>();
    world.add_service<AdScreen>();
    world.add_service<admob::MobileAds>();
    world.add_service<max::MaxSdk>();
}

}  // namespace adsdk
