#pragma once
// A full-screen ad over the whole window, as a phone shows one: the network's
// colours, a sponsor, the time left of a rewarded ad and its two ways out
// (close, which forfeits an unearned reward, and collect, once it is earned).

#include <SDL.h>

#include "app/window/canvas.h"
#include "platform/adsdk/ad_presenter.h"

namespace window {

struct AdButtons {
    SDL_Rect close;    // top right: closes at once
    SDL_Rect collect;  // bottom middle: collects an earned reward, or closes an interstitial
};
AdButtons ad_buttons(int width, int height);

void paint_ad(Canvas& canvas, const adsdk::OpenAd& ad);

}  // namespace window
