/*
 * Paints full-screen ads and banners with the canvas's shapes and text, in one of two fixed looks
 * chosen by network name. Layout is kept apart from painting: ad_buttons and place_banners work
 * out rectangles from sizes, and the paint functions draw into them, so presses can be tested
 * against the same rectangles. paint_banners pairs banners and places by index, so both must come
 * from the same list.
 */
#include "app/window/ad_painter.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string_view>

#include "app/frontend/player_session.h"

namespace window {
namespace {

struct AdLook {
    const char* network;
    Colour back, band, text;
    const char* sponsor;
    const char* tagline;
};

// Each network's ads look their own, so the player can tell the fallback network at a glance.
constexpr AdLook kLooks[] = {
    {"admob", {28, 64, 150}, {44, 96, 200}, {255, 255, 255}, "NITRO COLA", "fuel for riders"},
    {"max", {236, 176, 32}, {250, 204, 80}, {30, 24, 10}, "TURBO GRIPS", "hold the road"},
};

// Every name other than admob gets the second look, so an unknown network is still painted.
const AdLook& look_of(std::string_view network) { return network == "admob" ? kLooks[0] : kLooks[1]; }

// A phone held sideways is about this many density-independent pixels tall.
constexpr float kPhoneHeightDp = 400;

}  // namespace

AdButtons ad_buttons(int width, int height) {
    // Sizes follow the window but have lower limits. At 1280 x 720 the close box is 60 square at
    // 1200,20 and the collect button is 320 x 65 at 480,583.
    int side = std::max(32, height / 12);
    int bw = std::max(160, width / 4), bh = std::max(36, height / 11);
    return {{width - side - side / 3, side / 3, side, side}, {(width - bw) / 2, height - bh - height / 10, bw, bh}};
}

void paint_ad(Canvas& canvas, const adsdk::OpenAd& ad) {
    const AdLook& look = look_of(ad.network);
    int w = canvas.width(), h = canvas.height();
    // Sized by the height, and by the width too on a phone held upright.
    int size = std::max(12, std::min(h / 30, w / 26)), big = std::max(20, std::min(h / 9, w / 8));
    canvas.fill({0, 0, w, h}, look.back);
    canvas.fill({0, h / 4, w, h / 3}, look.band);
    AdButtons b = ad_buttons(w, h);
    // The network's line is centred, or centred left of the close box where a narrow phone would put the box over it.
    const char* from = ad.network == "admob" ? "Google AdMob  \u00B7  Sponsored" : "AppLovin MAX  \u00B7  Sponsored";
    // Half the measured line plus 8 pixels must end before the close box. If it does not, the line
    // is centred in the space left of the box and cut to that width less 16.
    bool clear = w / 2 + canvas.text().width(from, size) / 2 + 8 <= b.close.x;
    int mid = clear ? w / 2 : b.close.x / 2;
    canvas.print(from, mid, h / 12, size, look.text, Align::Centre, Face::Regular, clear ? w - 16 : b.close.x - 16);
    canvas.print(look.sponsor, w / 2, h / 4 + h / 24, big, look.text, Align::Centre, Face::Bold, w - 16);
    canvas.print(look.tagline, w / 2, h / 4 + h / 24 + big + big / 4, size * 3 / 2, look.text, Align::Centre, Face::Regular,
                 w - 16);

    // The ways out show once a press can take them: a click in the ad's first second does nothing.
    const bool closable = frontend::closable(ad);
    if (closable) {
        canvas.fill(b.close, Colour{0, 0, 0, 150});
        canvas.print("\u2715", b.close.x + b.close.w / 2, b.close.y + (b.close.h - canvas.text().line_height(size)) / 2,
                     size, Colour{255, 255, 255}, Align::Centre, Face::Bold);
    }

    char line[96];
    // Rounds up, so 4.2 seconds left reads as 5 and 0 appears only when the time is up. The small
    // subtraction keeps a rounding error such as 3.0000001 from showing as 4.
    int left = static_cast<int>(std::ceil(ad.seconds_left - 1e-6));
    bool earned = ad.rewarded && left <= 0;
    if (ad.rewarded && !earned) {
        std::snprintf(line, sizeof line, "Reward in %d s", left);
        canvas.print(line, w / 2, b.collect.y - size * 3, size * 3 / 2, look.text, Align::Centre, Face::Bold);
        if (closable)
            canvas.print("Closing now forfeits the reward", w / 2, b.collect.y - size * 3 / 2 + 4, size, look.text,
                         Align::Centre);
        // The countdown as a bar that fills up.
        float done = static_cast<float>(1.0 - std::clamp(ad.seconds_left / adsdk::kPresentedAdSeconds, 0.0, 1.0));
        // While the reward is pending, the bar takes the collect button's rectangle. With a
        // quarter of the time left, done is 0.75 and a 320 pixel bar is filled to 240.
        Rect bar = b.collect;
        canvas.fill(bar, Colour{0, 0, 0, 90});
        canvas.fill({bar.x, bar.y, static_cast<int>(static_cast<float>(bar.w) * done), bar.h}, Colour{255, 255, 255, 110});
        return;
    }
    // Only an ad without a reward, or one whose reward is earned, gets this far.
    if (!closable) return;
    canvas.fill(b.collect, earned ? Colour{40, 170, 90} : Colour{0, 0, 0, 150});
    const char* label = earned ? "Collect reward" : "Close ad";
    canvas.print(label, b.collect.x + b.collect.w / 2, b.collect.y + (b.collect.h - canvas.text().line_height(size, Face::Bold)) / 2,
                 size, Colour{255, 255, 255}, Align::Centre, Face::Bold);
}

bool BannerPlaces::contains(int x, int y) const {
    for (size_t i = 0; i < count; ++i)
        if (rects[i].contains(x, y)) return true;
    return false;
}

BannerPlaces place_banners(const adsdk::ShownBanners& banners, const Rect& area) {
    BannerPlaces places;
    // Turns density-independent pixels into window pixels by the area's height, capped at 2: an
    // area 600 high gives 1.5, so a banner 50 dp high takes 75 pixels.
    const float scale = std::min(2.0f, static_cast<float>(area.h) / kPhoneHeightDp);
    int top = area.y, bottom = area.y + area.h;
    for (const adsdk::ShownBanner& b : banners) {
        adsdk::SizeDp dp = adsdk::banner_size_dp(b.size);
        // A width of 0 stands for the full width of the area.
        int w = dp.width == 0 ? area.w : std::min(area.w, static_cast<int>(static_cast<float>(dp.width) * scale));
        int h = std::min(area.h, static_cast<int>(static_cast<float>(dp.height) * scale));
        int y = 0;
        // top and bottom move inward by each banner's height, so the next banner at the same edge
        // starts where this one ends.
        if (b.edge == adsdk::BannerEdge::Top) {
            y = top;
            top += h;
        } else {
            bottom -= h;
            y = bottom;
        }
        places.rects[places.count++] = {area.x + (area.w - w) / 2, y, w, h};
    }
    return places;
}

void paint_banners(Canvas& canvas, const adsdk::ShownBanners& banners, const BannerPlaces& places) {
    for (size_t i = 0; i < places.count; ++i) {
        const adsdk::ShownBanner& b = banners.items[i];
        const AdLook& look = look_of(adsdk::network_name(b.network));
        const Rect& r = places.rects[i];
        canvas.fill(r, look.back);
        canvas.outline(r, look.band, 2);
        int small = std::max(10, std::min(r.h / 4, 16));
        // The little mark every ad carries, top left.
        canvas.fill({r.x, r.y, small * 2 + 4, small + 6}, look.band);
        canvas.print("Ad", r.x + 2 + small, r.y + 3, small, look.text, Align::Centre, Face::Bold);
        if (b.size == adsdk::BannerSize::MRec) {
            int big = std::max(14, r.h / 7);
            // The sponsor starts one text size above the middle, and the tagline half a size below
            // it.
            int y = r.y + r.h / 2 - big;
            canvas.print(look.sponsor, r.x + r.w / 2, y, big, look.text, Align::Centre, Face::Bold, r.w - 8);
            canvas.print(look.tagline, r.x + r.w / 2, y + big + big / 2, std::max(10, big / 2), look.text, Align::Centre,
                         Face::Regular, r.w - 8);
            continue;
        }
        // A strip: the sponsor and its line, side by side in the middle.
        int size = std::max(10, r.h * 2 / 5);
        int y = r.y + (r.h - canvas.text().line_height(size, Face::Bold)) / 2;
        int gap = size;
        // Each text is measured in the face it is printed in, so the pair and its gap are centred
        // as one.
        int sponsor = canvas.text().width(look.sponsor, size, Face::Bold);
        int tagline = canvas.text().width(look.tagline, size);
        int x = r.x + (r.w - sponsor - gap - tagline) / 2;
        canvas.print(look.sponsor, x, y, size, look.text, Align::Left, Face::Bold);
        canvas.print(look.tagline, x + sponsor + gap, y, size, look.text);
    }
}

}  // namespace window
