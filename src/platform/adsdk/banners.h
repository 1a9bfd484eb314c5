#pragma once
// The banners on screen now, for a front end to draw where the ad asks for
// them: which network, what size and at which edge of the screen. An AdMob
// banner is up from its load until it is destroyed; a MAX banner or MREC while
// it is loaded and shown. Read each frame without allocating.
//
//   for (const adsdk::ShownBanner& b : adsdk::banners_on_screen(world))
//       draw(b.network, adsdk::banner_size_dp(b.size), b.edge);

#include <array>
#include <cstddef>

#include "platform/adsdk/sim_network.h"

namespace engine { class WorldApi; }

namespace adsdk {

enum class BannerSize {
    Banner,       // 320 x 50
    SmartBanner,  // the screen's whole width x 32 (a phone held sideways)
    MRec,         // 300 x 250, a medium rectangle
};
enum class BannerEdge { Top, Bottom };

struct SizeDp {
    int width;  // 0: the screen's whole width
    int height;
};
SizeDp banner_size_dp(BannerSize size);
const char* banner_size_name(BannerSize size);  // "banner", "smart banner", "mrec"

struct ShownBanner {
    Network network;
    BannerSize size;
    BannerEdge edge;
};

// At most kMaxShownBanners, in the order the networks report them (AdMob first).
inline constexpr size_t kMaxShownBanners = 4;
struct ShownBanners {
    std::array<ShownBanner, kMaxShownBanners> items{};
    size_t count = 0;
    void add(const ShownBanner& b) {
        if (count < items.size()) items[count++] = b;
    }
    const ShownBanner* begin() const { return items.data(); }
    const ShownBanner* end() const { return items.data() + count; }
    bool empty() const { return count == 0; }
};

// Looks only at networks the game has started; starts none.
ShownBanners banners_on_screen(engine::WorldApi& world);

}  // namespace adsdk
