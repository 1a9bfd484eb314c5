/*
 * Turns calls made by ad unit into numbered requests to a simulated network, and turns that
 * network's events back into per-unit callbacks. A load gets an id, remembered with its format and
 * unit; once a full-screen ad has loaded, its id waits under that unit until a show takes it.
 * Events are collected as each frame begins and delivered from a posted task, which updates this
 * bookkeeping before raising load handlers. Initialisation goes ahead only after a non-empty key
 * has been set.
 */
#include "platform/adsdk/max_sdk.h"

#include "platform/adsdk/admob.h"
#include "platform/engine/hot.h"

namespace max {

using SimEvent = adsdk::Event;
using adsdk::EventKind;
using adsdk::Format;
using adsdk::Network;

std::string MaxSdk::error_code_name(int code) {
    switch (code) {
    case -1: return "Unspecified";
    case adsdk::kNoFill: return "NoFill";
    case adsdk::kAdAlreadyShown: return "FullscreenAdAlreadyShowing";
    case adsdk::kAdNotReady: return "FullscreenAdNotReady";
    case adsdk::kDisplayFailed: return "AdDisplayFailed";
    case -5001: return "AdLoadFailed";
    case -1000: return "NetworkError";
    case -1001: return "NetworkTimeout";
    case -1009: return "NoNetwork";
    default: return std::to_string(code);
    }
}

// The call is recorded even when it is then ignored. A call made without a key does not mark
// initialisation as asked, so it can be repeated once the key is set.
void MaxSdk::InitializeSdk() {
    world_.service<adsdk::AdRecord>().call(Network::Max, "init");
    if (init_asked_ || !key_set_) return;
    init_asked_ = true;
    net_.init(adsdk::real_units(world_));
}

void MaxSdk::load(Format f, const std::string& unit) {
    auto& record = world_.service<adsdk::AdRecord>();
    record.call(Network::Max, f, "load");
    record.loaded_unit(Network::Max, f, unit);
    uint64_t id = next_id_++;
    // Must be in place before the load's events arrive, since deliver drops events whose id it
    // can't find.
    ads_[id] = {f, unit};
    net_.load(id, f, adsdk::real_units(world_));
}

bool MaxSdk::ready(Format f, const std::string& unit) const {
    const auto& r = ready_[static_cast<size_t>(f)];
    return r.find(unit) != r.end();
}

void MaxSdk::show(Format f, const std::string& unit) {
    world_.service<adsdk::AdRecord>().call(Network::Max, f, "show");
    auto& r = ready_[static_cast<size_t>(f)];
    uint64_t id = 0;
    if (auto it = r.find(unit); it != r.end()) {
        id = it->second;
        // Taken out at once, so readiness turns false before the ad opens and a second show can't
        // reuse this id. The ads_ entry stays, because deliver still needs its format and unit.
        r.erase(it);
    } else {
        id = next_id_++;  // nothing ready: the show fails
        ads_[id] = {f, unit};
    }
    auto& screen = world_.service<adsdk::AdScreen>();
    net_.show(id, screen.presenting(), adsdk::real_units(world_));
}

// Null for banners and MRECs; deliver relies on that to tell full-screen formats from views.
FullScreenCallbacks* MaxSdk::full_screen(Format f) {
    switch (f) {
    case Format::Interstitial: return &Interstitial;
    case Format::Rewarded: return &Rewarded;
    case Format::RewardedInterstitial: return &RewardedInterstitial;
    default: return nullptr;
    }
}

AdViewCallbacks* MaxSdk::ad_view(Format f) {
    if (f == Format::Banner) return &Banner;
    if (f == Format::MRec) return &MRec;
    return nullptr;
}

// State is kept per format, not per unit: creating a second banner under another unit shares the
// first one's flags and position.
MaxSdk::AdView* MaxSdk::view_state(Format f) {
    if (f == Format::Banner) return &banner_;
    if (f == Format::MRec) return &mrec_;
    return nullptr;
}

void MaxSdk::shown_banners(adsdk::ShownBanners& out) const {
    const struct {
        const AdView& view;
        adsdk::BannerSize size;
    } views[] = {{banner_, adsdk::BannerSize::Banner}, {mrec_, adsdk::BannerSize::MRec}};
    for (const auto& v : views) {
        if (!v.view.loaded || !v.view.shown) continue;
        out.add({Network::Max, v.size,
                 v.view.position == AdViewPosition::TopCenter ? adsdk::BannerEdge::Top : adsdk::BannerEdge::Bottom});
    }
}

THROTTLE_HOT void MaxSdk::on_frame_begin(engine::WorldApi& world) {
    net_.advance(adsdk::real_units(world), [this](const SimEvent& e) { due_.push_back(e); });
    if (due_.empty()) return;
    // Handlers run right after the services' frame start, still on the main
    // thread, so that nothing they do reaches into the services while they run.
    world.post_to_main([this] {
        // Swapping leaves due_ free to collect new events while handlers run, so the list being
        // walked never changes, and both vectors keep their capacity.
        delivering_.swap(due_);
        for (const SimEvent& e : delivering_) deliver(e);
        delivering_.clear();
    });
}

void MaxSdk::deliver(const SimEvent& e) {
    if (e.kind == EventKind::InitComplete) {
        // Set before the event, so a handler asking IsInitialized already gets true.
        initialized_ = true;
        OnSdkInitializedEvent.raise(SdkConfiguration{});
        return;
    }
    auto it = ads_.find(e.ad);
    if (it == ads_.end()) return;
    const Format f = it->second.format;
    const std::string unit = it->second.unit;  // handlers may load more ads
    const AdInfo info{unit};
    const ErrorInfo error{e.code, e.message};
    FullScreenCallbacks* fs = full_screen(f);
    AdViewCallbacks* view = ad_view(f);
    auto& screen = world_.service<adsdk::AdScreen>();
    switch (e.kind) {
    case EventKind::Loaded: {
        auto& r = ready_[static_cast<size_t>(f)];
        // If a unit loads as id 3 and then as id 5 with no show between, 3 is destroyed and
        // forgotten and 5 becomes the ready ad. Views skip this, as they never enter ready_.
        if (auto old = r.find(unit); old != r.end() && fs) {
            net_.destroy(old->second);  // the newer load takes its place
            ads_.erase(old->second);
        }
        if (fs) r[unit] = e.ad;
        if (AdView* v = view_state(f)) v->loaded = true;
        if (fs) fs->OnAdLoadedEvent.raise(unit, info);
        if (view) view->OnAdLoadedEvent.raise(unit, info);
        break;
    }
    case EventKind::LoadFailed:
        // Only this load is forgotten: an earlier full-screen ad ready under the same unit can
        // still be shown.
        ads_.erase(e.ad);
        if (AdView* v = view_state(f)) v->loaded = false;
        if (fs) fs->OnAdLoadFailedEvent.raise(unit, error);
        if (view) view->OnAdLoadFailedEvent.raise(unit, error);
        break;
    case EventKind::Opened:
        screen.opened(Network::Max, f, e.ad);
        if (fs) fs->OnAdDisplayedEvent.raise(unit, info);
        break;
    case EventKind::RevenuePaid:
        if (fs) fs->OnAdRevenuePaidEvent.raise(unit, info);
        break;
    case EventKind::FailedToShow:
        if (fs) fs->OnAdDisplayFailedEvent.raise(unit, error, info);
        break;
    case EventKind::Reward:
        if (fs) fs->OnAdReceivedRewardEvent.raise(unit, Reward{"coins", 1}, info);
        break;
    case EventKind::Closed:
        // Comes before the hidden handlers, so a show started from one reads the screen's state
        // after this close.
        screen.closed(Network::Max, e.ad);
        if (fs) fs->OnAdHiddenEvent.raise(unit, info);
        break;
    default: break;
    }
    // Kept until its showing has said everything: a faulty network may report after the close.
    if (e.last || e.kind == EventKind::FailedToShow) ads_.erase(e.ad);
}

}  // namespace max

namespace adsdk {

// Asks the world for the service itself, unlike banners_on_screen, which only looks up ones
// already started.
NetworkService& NetworkService::of(engine::WorldApi& world, Network network) {
    if (network == Network::AdMob) return world.service<admob::MobileAds>();
    return world.service<max::MaxSdk>();
}

}  // namespace adsdk
