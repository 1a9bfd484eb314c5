/*
 * Keeps the record of ad calls and loaded units, and the list of full-screen ads now open. The
 * networks report to opened and closed, which update the list and tell the presenter. The
 * presenter's functions read the top entry and ask its network to close the ad; the entry goes
 * when that network reports back through closed.
 */
#include <algorithm>

#include "platform/adsdk/ad_presenter.h"
#include "platform/adsdk/network_service.h"
#include "platform/engine/events.h"

namespace adsdk {

// ---- the record ------------------------------------------------------------------

void AdRecord::call(Network n, const char* what) { calls_.push_back(std::string(network_name(n)) + "." + what); }

void AdRecord::call(Network n, Format f, const char* what) {
    calls_.push_back(std::string(network_name(n)) + "." + format_name(f) + "." + what);
}

void AdRecord::loaded_unit(Network n, Format f, const std::string& unit) {
    // Only the latest unit is kept for each pair of network and format.
    units_[static_cast<size_t>(n)][static_cast<size_t>(f)] = unit;
}

std::vector<std::string> AdRecord::take_calls() {
    std::vector<std::string> out;
    out.swap(calls_);
    // The swap left calls_ without a buffer, so room is set aside again before new calls are
    // recorded.
    calls_.reserve(64);
    return out;
}

const std::optional<std::string>& AdRecord::unit(Network n, Format f) const {
    return units_[static_cast<size_t>(n)][static_cast<size_t>(f)];
}

// ---- the screen ------------------------------------------------------------------

int64_t AdScreen::length() const { return world_.seconds_to_units(kPresentedAdSeconds); }

namespace {
OpenAd describe(const engine::WorldApi& w, const AdScreen::Entry& e) {
    // Time left is worked out from the opening time on each request, so nothing has to tick per
    // frame. With 150 frames left at 60 fps, the division by units per second gives 2.5.
    int64_t left = std::max<int64_t>(0, e.opened_at + e.length - real_units(w));
    double seconds = static_cast<double>(left) / static_cast<double>(engine::kUnitsPerFrame * w.fps());
    return {network_name(e.network), format_name(e.format), seconds, pays_reward(e.format)};
}
}  // namespace

void AdScreen::opened(Network n, Format f, uint64_t ad) {
    // Banners are reported here too, but they do not cover the screen and are not listed.
    if (!is_full_screen(f)) return;
    open_.push_back({n, f, ad, real_units(world_), length()});
    if (presenter_) presenter_->ad_opened(describe(world_, open_.back()));
}

void AdScreen::closed(Network n, uint64_t ad) {
    // The network is matched along with the id, since two networks may use the same number.
    auto it = std::find_if(open_.begin(), open_.end(), [&](const Entry& e) { return e.network == n && e.ad == ad; });
    // An ad that was not listed, such as a banner, ends here without a notice to the presenter.
    if (it == open_.end()) return;
    open_.erase(it);
    if (presenter_) presenter_->ad_closed();
}

// ---- the presenter's doors ---------------------------------------------------------

void set_ad_presenter(engine::WorldApi& world, AdPresenter* presenter) {
    world.service<AdScreen>().set_presenter(presenter);
}
AdPresenter* ad_presenter(engine::WorldApi& world) { return world.service<AdScreen>().presenter(); }

std::optional<OpenAd> open_ad(engine::WorldApi& world) {
    const AdScreen::Entry* e = world.service<AdScreen>().top();
    if (!e) return std::nullopt;
    return describe(world, *e);
}

namespace {
void end_open_ad(engine::WorldApi& world, bool watched) {
    const AdScreen::Entry* e = world.service<AdScreen>().top();
    if (!e) return;
    NetworkService::of(world, e->network).close_ad(e->ad, watched);
}
}  // namespace

void finish_open_ad(engine::WorldApi& world) { end_open_ad(world, true); }
// A rewarded ad closed before its time is up pays nothing: the player gave it
// up. The countdown the player sees decides, not the network's own clock,
// which may have started it a frame earlier.
void close_open_ad(engine::WorldApi& world) {
    const AdScreen::Entry* e = world.service<AdScreen>().top();
    if (!e) return;
    // Read once, so the missed-reward event and the payout decision cannot disagree. An
    // interstitial closed early sends no such event.
    const bool run_out = describe(world, *e).seconds_left <= 0;
    if (pays_reward(e->format) && !run_out) world.events().push(engine::reward_missed("closed early"));
    end_open_ad(world, run_out);
}

}  // namespace adsdk
