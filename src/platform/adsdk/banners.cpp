#include "platform/adsdk/banners.h"

#include "platform/adsdk/admob.h"
#include "platform/adsdk/max_sdk.h"

namespace adsdk {

namespace {
struct SizeInfo {
    const char* name;
    SizeDp dp;
};
// A smart banner takes the screen's width, and 32 high on a phone held sideways.
constexpr SizeInfo kSizes[] = {{"banner", {320, 50}}, {"smart banner", {0, 32}}, {"mrec", {300, 250}}};
}  // namespace

SizeDp banner_size_dp(BannerSize size) { return kSizes[static_cast<size_t>(size)].dp; }
const char* banner_size_name(BannerSize size) { return kSizes[static_cast<size_t>(size)].name; }

ShownBanners banners_on_screen(engine::WorldApi& world) {
    ShownBanners out;
    if (const auto* admob = world.find_service<admob::MobileAds>()) admob->shown_banners(out);
    if (const auto* max = world.find_service<max::MaxSdk>()) max->shown_banners(out);
    return out;
}

}  // namespace adsdk
