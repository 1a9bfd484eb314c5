#pragma once
// Full-screen ads on a real screen. A front end that can draw an ad sets a
// presenter; from then on a shown interstitial or rewarded ad (either network)
// stays open until the front end finishes or closes it, and a rewarded ad pays
// only when it was watched to the end. Without a presenter (the console, tests)
// the networks' own rules decide at once (`ads NET rewarded outcome ...`).
//
// All of this is main-thread only, like the rest of the front end.
//
//   struct Overlay : adsdk::AdPresenter { ... };
//   adsdk::set_ad_presenter(world, &overlay);
//   each frame:  if (auto ad = adsdk::open_ad(world)) draw(ad->network, ad->format, ad->seconds_left);
//   on a key:    adsdk::close_open_ad(world);   // pays a rewarded ad only once seconds_left is 0

#include <optional>
#include <string>

namespace engine {
class WorldApi;
}

namespace adsdk {

// How long a presented ad runs before it counts as watched, in real seconds.
inline constexpr double kPresentedAdSeconds = 5.0;

struct OpenAd {
    std::string network;  // "admob" or "max"
    std::string format;   // "interstitial", "rewarded" or "rewarded-interstitial"
    double seconds_left;  // real seconds until it counts as watched; 0 once it does
    bool rewarded;        // pays its reward when watched to the end
};

class AdPresenter {
public:
    virtual ~AdPresenter() = default;
    // A full-screen ad went on screen / came off it. Optional: open_ad() can be polled instead.
    virtual void ad_opened(const OpenAd& /*ad*/) {}
    virtual void ad_closed() {}
};

// nullptr goes back to the networks' own rules. The presenter must outlive its setting.
void set_ad_presenter(engine::WorldApi& world, AdPresenter* presenter);
AdPresenter* ad_presenter(engine::WorldApi& world);

// The ad on screen now (the latest when two were opened), or none.
std::optional<OpenAd> open_ad(engine::WorldApi& world);

// The player watched it to the end: a rewarded ad pays, then the ad closes.
void finish_open_ad(engine::WorldApi& world);
// The player closes it: a rewarded ad pays only if its time has run out.
void close_open_ad(engine::WorldApi& world);

}  // namespace adsdk
