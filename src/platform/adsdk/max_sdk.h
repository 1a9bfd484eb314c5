#pragma once
// The simulated AppLovin MAX SDK, shaped like the real one: an SDK key, an
// initialisation that ends in an event, and per-format loads, readiness checks
// and shows by ad unit identifier. The SDK keeps the ads; the game holds only
// unit identifiers. Every event reaches its handlers on the main thread, at
// the start of a frame.

#include <cstdint>
#include <functional>
#include <utility>
#include <memory>
#include <algorithm>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/adsdk/banners.h"
#include "platform/adsdk/network_service.h"

namespace max {

struct AdInfo {
    std::string AdUnitIdentifier;
    std::string NetworkName = "AppLovin";
    double Revenue = 0;
};
struct ErrorInfo {
    int Code = 0;
    std::string Message;
};
struct Reward {
    std::string Label;
    int Amount = 0;
};
struct SdkConfiguration {
    bool IsSuccessfullyInitialized = true;
};

// A handler's place on an event: the handler is called until this goes (or is reset).
class Subscription {
public:
    Subscription() = default;
    explicit Subscription(std::function<void()> cancel) : cancel_(std::move(cancel)) {}
    Subscription(Subscription&& other) noexcept : cancel_(std::exchange(other.cancel_, {})) {}
    Subscription& operator=(Subscription&& other) noexcept {
        if (this != &other) {
            reset();
            cancel_ = std::exchange(other.cancel_, {});
        }
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription() { reset(); }
    void reset() {
        if (cancel_) std::exchange(cancel_, {})();
    }

private:
    std::function<void()> cancel_;
};

// A subscribable event: `Subscription s = sdk.Interstitial.OnAdLoadedEvent += handler;`.
template <class... A>
class Event {
public:
    [[nodiscard]] Subscription operator+=(std::function<void(A...)> handler) {
        if (raising_ == 0) std::erase_if(*slots_, [](const Slot& s) { return !s.handler; });
        const uint64_t id = next_id_++;
        slots_->push_back({id, std::move(handler)});
        return Subscription([slots = std::weak_ptr<std::vector<Slot>>(slots_), id] {
            if (auto list = slots.lock()) {
                for (Slot& s : *list)
                    if (s.id == id) s.handler = nullptr;  // removed at the next subscription, never mid-raise
            }
        });
    }
    void raise(const A&... args) const {
        // By index, on a copy of each handler: a handler may subscribe more, or unsubscribe.
        ++raising_;
        for (size_t i = 0; i < slots_->size(); ++i) {
            if (auto handler = (*slots_)[i].handler) handler(args...);
        }
        --raising_;
    }
    size_t subscribers() const {
        return static_cast<size_t>(std::count_if(slots_->begin(), slots_->end(), [](const Slot& s) { return bool(s.handler); }));
    }

private:
    struct Slot {
        uint64_t id;
        std::function<void(A...)> handler;
    };
    std::shared_ptr<std::vector<Slot>> slots_ = std::make_shared<std::vector<Slot>>();
    uint64_t next_id_ = 1;
    mutable int raising_ = 0;  // no slot is removed while a raise walks them
};

using UnitEvent = Event<std::string, AdInfo>;
using LoadFailedEvent = Event<std::string, ErrorInfo>;

struct FullScreenCallbacks {
    UnitEvent OnAdLoadedEvent;
    LoadFailedEvent OnAdLoadFailedEvent;
    Event<std::string, ErrorInfo, AdInfo> OnAdDisplayFailedEvent;
    UnitEvent OnAdDisplayedEvent;
    UnitEvent OnAdClickedEvent;
    UnitEvent OnAdHiddenEvent;
    UnitEvent OnAdRevenuePaidEvent;
    Event<std::string, Reward, AdInfo> OnAdReceivedRewardEvent;  // rewarded formats only
};

struct AdViewCallbacks {
    UnitEvent OnAdLoadedEvent;
    LoadFailedEvent OnAdLoadFailedEvent;
    UnitEvent OnAdClickedEvent;
    UnitEvent OnAdRevenuePaidEvent;
};

enum class AdViewPosition { TopCenter, BottomCenter };

class MaxSdk : public adsdk::NetworkService {
public:
    static MaxSdk& of(engine::WorldApi& world) { return world.service<MaxSdk>(); }
    explicit MaxSdk(engine::WorldApi& world) : world_(world), net_(engine::kUnitsPerFrame) {
        due_.reserve(16);
        delivering_.reserve(16);
    }

    // The SDK's name for an error code ("NoFill" for 204), or the number.
    static std::string error_code_name(int code);

    Event<SdkConfiguration> OnSdkInitializedEvent;
    FullScreenCallbacks Interstitial, Rewarded, RewardedInterstitial;
    AdViewCallbacks Banner, MRec;

    void SetSdkKey(const std::string& key) { key_set_ = !key.empty(); }
    // Needs the key first; without one the SDK never initialises.
    void InitializeSdk();
    bool IsInitialized() const { return initialized_; }

    void LoadInterstitial(const std::string& unit) { load(adsdk::Format::Interstitial, unit); }
    bool IsInterstitialReady(const std::string& unit) const { return ready(adsdk::Format::Interstitial, unit); }
    void ShowInterstitial(const std::string& unit) { show(adsdk::Format::Interstitial, unit); }
    void LoadRewardedAd(const std::string& unit) { load(adsdk::Format::Rewarded, unit); }
    bool IsRewardedAdReady(const std::string& unit) const { return ready(adsdk::Format::Rewarded, unit); }
    void ShowRewardedAd(const std::string& unit) { show(adsdk::Format::Rewarded, unit); }
    void LoadRewardedInterstitialAd(const std::string& unit) { load(adsdk::Format::RewardedInterstitial, unit); }
    bool IsRewardedInterstitialAdReady(const std::string& unit) const {
        return ready(adsdk::Format::RewardedInterstitial, unit);
    }
    void ShowRewardedInterstitialAd(const std::string& unit) { show(adsdk::Format::RewardedInterstitial, unit); }

    // Banners and MRECs load when created and are shown and hidden in place.
    void CreateBanner(const std::string& unit, AdViewPosition at) { create_view(banner_, adsdk::Format::Banner, unit, at); }
    void SetBannerBackgroundColor(const std::string&, uint32_t rgba) { banner_colour_ = rgba; }
    void ShowBanner(const std::string&) { banner_.shown = true; }
    void HideBanner(const std::string&) { banner_.shown = false; }
    void CreateMRec(const std::string& unit, AdViewPosition at) { create_view(mrec_, adsdk::Format::MRec, unit, at); }
    void ShowMRec(const std::string&) { mrec_.shown = true; }
    void HideMRec(const std::string&) { mrec_.shown = false; }
    uint32_t banner_colour() const { return banner_colour_; }
    // The banner and the MREC when each has loaded and is shown.
    void shown_banners(adsdk::ShownBanners& out) const;

    // ---- the service side ----
    void on_frame_begin(engine::WorldApi& world) override;
    void change_rules(std::function<void(adsdk::SimNetwork&)> change) override { change(net_); }
    void close_ad(uint64_t ad, bool watched) override { net_.close(ad, watched, adsdk::real_units(world_)); }

private:
    struct Ad {
        adsdk::Format format;
        std::string unit;
    };
    // A banner or an MREC, which stays where it was put.
    struct AdView {
        bool loaded = false;
        bool shown = false;
        AdViewPosition position = AdViewPosition::TopCenter;
    };
    void create_view(AdView& view, adsdk::Format f, const std::string& unit, AdViewPosition at) {
        view.position = at;
        load(f, unit);
    }
    AdView* view_state(adsdk::Format f);
    void load(adsdk::Format f, const std::string& unit);
    bool ready(adsdk::Format f, const std::string& unit) const;
    void show(adsdk::Format f, const std::string& unit);
    void deliver(const adsdk::Event& e);
    FullScreenCallbacks* full_screen(adsdk::Format f);
    AdViewCallbacks* ad_view(adsdk::Format f);

    engine::WorldApi& world_;
    adsdk::SimNetwork net_;
    std::vector<adsdk::Event> due_, delivering_;
    bool key_set_ = false;
    bool init_asked_ = false;
    bool initialized_ = false;
    uint64_t next_id_ = 1;
    std::unordered_map<uint64_t, Ad> ads_;
    // The loaded ad waiting to be shown, per format and unit.
    std::unordered_map<std::string, uint64_t> ready_[adsdk::kFormatCount];
    AdView banner_, mrec_;
    uint32_t banner_colour_ = 0;
};

}  // namespace max
