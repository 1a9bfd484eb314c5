#pragma once
// The simulated Google Mobile Ads SDK (AdMob), shaped like the real one: a global
// request configuration, initialisation with a completion callback, and ad
// objects per format that load, show and report events.
//
// Like the real SDK it works on a thread of its own and calls the game's
// callbacks there. A callback must therefore hand its work to the main thread
// (engine::WorldApi::post_to_main) before touching game state; the handle a
// callback receives as its sender may be resolved only there.
//
// Ad objects belong to the SDK; the game refers to them with engine::Ref. A
// full-screen ad is single use: once shown (or failed to show) it is spent and
// the SDK lets it go after its last event. Interstitials and banners are let go
// when destroyed. Events bound before LoadAd or Show are the ones that fire.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/adsdk/banners.h"
#include "platform/adsdk/network_service.h"
#include "platform/engine/described.h"
#include "platform/engine/ref.h"

namespace admob {

// A request with nothing in it: no keywords, extras or targeting.
struct AdRequest {};

struct AdError {
    int code = 0;
    std::string message;
    int GetCode() const { return code; }
    const std::string& GetMessage() const { return message; }
};
using LoadAdError = AdError;

struct EventArgs {};
struct AdFailedToLoadEventArgs {
    LoadAdError LoadError;
};
struct AdErrorEventArgs {
    std::string Message;
};
struct Reward {
    std::string Type;
    double Amount = 0;
};
struct InitializationStatus {};

enum class TagForChildDirectedTreatment : int { Unspecified = -1, False = 0, True = 1 };
struct RequestConfiguration {
    TagForChildDirectedTreatment tagForChildDirectedTreatment = TagForChildDirectedTreatment::Unspecified;
};

enum class AdPosition { Top, Bottom };
enum class AdSize { SmartBanner, Banner };

class MobileAds;

// What every ad object has: its place in the SDK and what the console shows of it.
class AdHandle : public engine::Object, public engine::Described {
public:
    bool IsLoaded() const { return loaded_; }
    nlohmann::ordered_json describe_json() const override { return {{"loaded", loaded_}}; }
    adsdk::Format format() const { return format_; }

protected:
    AdHandle(MobileAds& sdk, adsdk::Format f, uint64_t id, std::string unit)
        : sdk_(sdk), format_(f), id_(id), unit_(std::move(unit)) {}
    void load();
    void show();
    void destroy();
    // Hands the SDK's thread what to call for each event of this ad.
    virtual std::function<void(const adsdk::Event&)> listeners() const = 0;

private:
    friend class MobileAds;
    MobileAds& sdk_;
    adsdk::Format format_;
    uint64_t id_;
    std::string unit_;
    bool loaded_ = false;
    bool on_screen_ = false;
    bool spent_ = false;
    bool destroyed_ = false;
};

// Carried by the game for app-open ads; this build never loads one.
class AppOpenAd : public AdHandle {
public:
    static const char* static_class_name() { return "AppOpenAd"; }
    AppOpenAd(MobileAds& sdk, uint64_t id, std::string unit)
        : AdHandle(sdk, adsdk::Format::Interstitial, id, std::move(unit)) {}

private:
    std::function<void(const adsdk::Event&)> listeners() const override { return {}; }
};

class InterstitialAd : public AdHandle {
public:
    static const char* static_class_name() { return "InterstitialAd"; }
    using Sender = engine::Ref<InterstitialAd>;
    std::function<void(Sender, const EventArgs&)> OnAdLoaded;
    std::function<void(Sender, const AdFailedToLoadEventArgs&)> OnAdFailedToLoad;
    std::function<void(Sender, const EventArgs&)> OnAdOpening;
    std::function<void(Sender, const EventArgs&)> OnAdClosed;

    void LoadAd(const AdRequest&) { load(); }
    void Show() { show(); }
    void Destroy() { destroy(); }

    InterstitialAd(MobileAds& sdk, uint64_t id, std::string unit)
        : AdHandle(sdk, adsdk::Format::Interstitial, id, std::move(unit)) {}

private:
    std::function<void(const adsdk::Event&)> listeners() const override;
};

class RewardedAd : public AdHandle {
public:
    static const char* static_class_name() { return "RewardedAd"; }
    using Sender = engine::Ref<RewardedAd>;
    std::function<void(Sender, const EventArgs&)> OnAdLoaded;
    std::function<void(Sender, const AdFailedToLoadEventArgs&)> OnAdFailedToLoad;
    std::function<void(Sender, const EventArgs&)> OnAdOpening;
    std::function<void(Sender, const AdErrorEventArgs&)> OnAdFailedToShow;
    std::function<void(Sender, const EventArgs&)> OnAdClosed;
    std::function<void(Sender, const Reward&)> OnUserEarnedReward;

    void LoadAd(const AdRequest&) { load(); }
    void Show() { show(); }
    void Destroy() { destroy(); }
    // Whether its load failed (it will never show).
    bool LoadFailed() const;

    RewardedAd(MobileAds& sdk, uint64_t id, std::string unit)
        : AdHandle(sdk, adsdk::Format::Rewarded, id, std::move(unit)) {}

private:
    std::function<void(const adsdk::Event&)> listeners() const override;
    friend class MobileAds;
    bool load_failed_ = false;
};

class RewardedInterstitialAd : public AdHandle {
public:
    static const char* static_class_name() { return "RewardedInterstitialAd"; }
    using Sender = engine::Ref<RewardedInterstitialAd>;
    std::function<void(Sender, const EventArgs&)> OnAdDidPresentFullScreenContent;
    std::function<void(Sender, const EventArgs&)> OnAdDidDismissFullScreenContent;
    std::function<void(Sender, const AdErrorEventArgs&)> OnAdFailedToPresentFullScreenContent;

    // The callback runs if the player earns the reward.
    void Show(std::function<void(const Reward&)> on_reward);

    RewardedInterstitialAd(MobileAds& sdk, uint64_t id, std::string unit)
        : AdHandle(sdk, adsdk::Format::RewardedInterstitial, id, std::move(unit)) {}

private:
    friend class MobileAds;
    std::function<void(const adsdk::Event&)> listeners() const override;
    std::function<void(Sender, std::optional<AdError>)> on_load_;
    std::function<void(const Reward&)> on_reward_;
};

class BannerView : public AdHandle {
public:
    static const char* static_class_name() { return "BannerView"; }
    using Sender = engine::Ref<BannerView>;
    std::function<void(Sender, const EventArgs&)> OnAdLoaded;
    std::function<void(Sender, const AdFailedToLoadEventArgs&)> OnAdFailedToLoad;
    std::function<void(Sender, const EventArgs&)> OnAdOpening;
    std::function<void(Sender, const EventArgs&)> OnAdClosed;

    void LoadAd(const AdRequest&) { load(); }
    void Destroy() { destroy(); }
    AdSize size() const { return size_; }
    AdPosition position() const { return position_; }

    BannerView(MobileAds& sdk, uint64_t id, std::string unit, AdSize size, AdPosition position)
        : AdHandle(sdk, adsdk::Format::Banner, id, std::move(unit)), size_(size), position_(position) {}

private:
    std::function<void(const adsdk::Event&)> listeners() const override;
    AdSize size_;
    AdPosition position_;
};

// The SDK, one per world.
class MobileAds : public adsdk::NetworkService {
public:
    static MobileAds& of(engine::WorldApi& world) { return world.service<MobileAds>(); }
    explicit MobileAds(engine::WorldApi& world);
    ~MobileAds() override;

    void SetRequestConfiguration(const RequestConfiguration& c) { configuration_ = c; }
    const RequestConfiguration& GetRequestConfiguration() const { return configuration_; }
    // The callback is called once, on the SDK's thread, when initialisation completes.
    void Initialize(std::function<void(const InitializationStatus&)> done);

    engine::Ref<InterstitialAd> CreateInterstitialAd(const std::string& unit);
    engine::Ref<RewardedAd> CreateRewardedAd(const std::string& unit);
    engine::Ref<BannerView> CreateBannerView(const std::string& unit, AdSize size, AdPosition position);
    // The callback is called once, on the SDK's thread, with the loaded ad or an error.
    void LoadRewardedInterstitialAd(
        const std::string& unit, const AdRequest& request,
        std::function<void(engine::Ref<RewardedInterstitialAd>, std::optional<AdError>)> done);

    // The banners that have loaded and are not destroyed.
    void shown_banners(adsdk::ShownBanners& out) const;

    // ---- the service side ----
    void on_frame_begin(engine::WorldApi& world) override;
    void change_rules(std::function<void(adsdk::SimNetwork&)> change) override;
    void close_ad(uint64_t ad, bool watched) override;

private:
    friend class AdHandle;
    friend class RewardedInterstitialAd;
    struct Worker;

    template <class T, class... A>
    engine::Ref<T> adopt(A&&... args);
    void request(std::function<void(adsdk::SimNetwork&, int64_t)> r);
    void listen(uint64_t id, std::function<void(const adsdk::Event&)> l);
    void on_main_event(uint64_t id, const adsdk::Event& e);
    void let_go_if_done(uint64_t id);

    engine::WorldApi& world_;
    RequestConfiguration configuration_;
    bool init_asked_ = false;
    uint64_t next_id_ = 1;
    std::unordered_map<uint64_t, std::unique_ptr<AdHandle>> ads_;  // main thread only
    std::unique_ptr<Worker> worker_;
};

}  // namespace admob
