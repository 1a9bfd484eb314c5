#pragma once
// Ads as a phone shows them. A full-screen ad over the whole window: the
// network's colours, a sponsor, the time left of a rewarded ad and its two
// ways out (close, which forfeits an unearned reward, and collect, once it is
// earned). Banners at the edge of the screen each asks for, at its size.

#include <array>

#include "app/window/canvas.h"
#include "platform/adsdk/ad_presenter.h"
#include "platform/adsdk/banners.h"

namespace window {

struct AdButtons {
    Rect close;    // top right: closes at once
    Rect collect;  // bottom middle: collects an earned reward, or closes an interstitial
};
AdButtons ad_buttons(int width, int height);

void paint_ad(Canvas& canvas, const adsdk::OpenAd& ad);

// Where each banner goes in `area`: centred at its edge, at its size scaled as
// a phone held sideways would show it, the later ones stacked inward.
struct BannerPlaces {
    std::array<Rect, adsdk::kMaxShownBanners> rects{};
    size_t count = 0;
    bool contains(int x, int y) const;
};
BannerPlaces place_banners(const adsdk::ShownBanners& banners, const Rect& area);

void paint_banners(Canvas& canvas, const adsdk::ShownBanners& banners, const BannerPlaces& places);

}  // namespace window
