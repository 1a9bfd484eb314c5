#include "app/window/ad_painter.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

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

const AdLook& look_of(const adsdk::OpenAd& ad) { return ad.network == "admob" ? kLooks[0] : kLooks[1]; }

}  // namespace

AdButtons ad_buttons(int width, int height) {
    int side = std::max(32, height / 12);
    int bw = std::max(160, width / 4), bh = std::max(36, height / 11);
    return {{width - side - side / 3, side / 3, side, side}, {(width - bw) / 2, height - bh - height / 10, bw, bh}};
}

void paint_ad(Canvas& canvas, const adsdk::OpenAd& ad) {
    const AdLook& look = look_of(ad);
    int w = canvas.width(), h = canvas.height();
    int size = std::max(12, h / 30), big = std::max(20, h / 9);
    canvas.fill({0, 0, w, h}, look.back);
    canvas.fill({0, h / 4, w, h / 3}, look.band);
    canvas.print(ad.network == "admob" ? "Google AdMob  \u00B7  Sponsored" : "AppLovin MAX  \u00B7  Sponsored", w / 2,
                 h / 12, size, look.text, Align::Centre);
    canvas.print(look.sponsor, w / 2, h / 4 + h / 24, big, look.text, Align::Centre, Face::Bold);
    canvas.print(look.tagline, w / 2, h / 4 + h / 24 + big + big / 4, size * 3 / 2, look.text, Align::Centre);

    AdButtons b = ad_buttons(w, h);
    canvas.fill(b.close, Colour{0, 0, 0, 150});
    canvas.print("\u2715", b.close.x + b.close.w / 2, b.close.y + (b.close.h - canvas.text().line_height(size)) / 2, size,
                 Colour{255, 255, 255}, Align::Centre, Face::Bold);

    char line[96];
    int left = static_cast<int>(std::ceil(ad.seconds_left - 1e-6));
    bool earned = ad.rewarded && left <= 0;
    if (ad.rewarded && !earned) {
        std::snprintf(line, sizeof line, "Reward in %d s", left);
        canvas.print(line, w / 2, b.collect.y - size * 3, size * 3 / 2, look.text, Align::Centre, Face::Bold);
        canvas.print("Closing now forfeits the reward", w / 2, b.collect.y - size * 3 / 2 + 4, size, look.text,
                     Align::Centre);
        // The countdown as a bar that fills up.
        float done = static_cast<float>(1.0 - std::clamp(ad.seconds_left / adsdk::kPresentedAdSeconds, 0.0, 1.0));
        SDL_Rect bar = b.collect;
        canvas.fill(bar, Colour{0, 0, 0, 90});
        canvas.fill({bar.x, bar.y, static_cast<int>(static_cast<float>(bar.w) * done), bar.h}, Colour{255, 255, 255, 110});
        return;
    }
    canvas.fill(b.collect, earned ? Colour{40, 170, 90} : Colour{0, 0, 0, 150});
    const char* label = earned ? "Collect reward" : "Close ad";
    canvas.print(label, b.collect.x + b.collect.w / 2, b.collect.y + (b.collect.h - canvas.text().line_height(size, Face::Bold)) / 2,
                 size, Colour{255, 255, 255}, Align::Centre, Face::Bold);
}

}  // namespace window
