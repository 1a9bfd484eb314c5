/*
 * Simulates the ad SDK with a worker that owns the network and the listeners, while the main
 * thread owns the ad objects. Calls on an ad queue jobs in the inbox; on_frame_begin starts the
 * worker when something is due and waits while it runs the jobs and advances the network. Each
 * event is posted to the main thread, where on_main_event updates the ad and frees it when
 * finished, and is then given to the handlers copied at the latest load or show. Without threads
 * the same step runs inline.
 */
#include "platform/adsdk/admob.h"

#include <atomic>
#include <climits>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "platform/engine/hot.h"

namespace admob {

using adsdk::Event;
using adsdk::EventKind;
using adsdk::Format;
using adsdk::Network;

// The SDK's own thread. It runs only when the main thread, at the start of a
// frame, tells it the real time; the main thread waits until it has handled
// everything due, so runs are the same every time.
struct MobileAds::Worker {
    Worker(engine::WorldApi& w, MobileAds& s) : world(w), sdk(s), net(engine::kUnitsPerFrame) {
        inbox.reserve(32);
        taken.reserve(32);
#ifndef __EMSCRIPTEN__
        // Started in the constructor's body, when the mutex, the condition and the other members
        // declared after the thread already exist.
        thread = std::thread([this] { run(); });
#endif
    }
    ~Worker() {
#ifndef __EMSCRIPTEN__
        {
            std::lock_guard lock(m);
            // Set under the mutex, so the worker cannot miss it between testing its condition and
            // going to sleep. Jobs still in the inbox are dropped.
            stop = true;
        }
        cv.notify_all();
        thread.join();
#endif
    }

    void run() {
        std::unique_lock lock(m);
        for (;;) {
            // One condition variable serves both directions, so each side tests its own predicate:
            // the worker waits for a time to run to, the main thread for that time to be cleared.
            cv.wait(lock, [&] { return stop || advance_to >= 0; });
            if (stop) return;
            step(lock);
            cv.notify_all();
        }
    }

    // Handles everything due by advance_to; called with m held, and holds it again on return.
    void step(std::unique_lock<std::mutex>& lock) {
        // Swapping hands the queued jobs to this thread and gives the inbox the emptied buffer, so
        // both keep their reserved room.
        taken.swap(inbox);
        int64_t now = advance_to;
        // Jobs and callbacks run unlocked because a callback may load or show an ad, and hand_over
        // would then lock the same mutex again.
        lock.unlock();
        for (auto& r : taken) r(*this);
        taken.clear();
        net.advance(now, [this](const Event& e) { deliver(e); });
        int64_t due = net.next_due();
        lock.lock();
        next_due = due;
        // Marks the turn as finished, which is what on_frame_begin waits for.
        advance_to = -1;
        // A job queued during this step has not run yet, so the wake time is set to "at once" and
        // the next frame takes it.
        wake_at.store(inbox.empty() ? due : INT64_MIN, std::memory_order_release);
    }

    // May be called from either thread. The job waits in the inbox until the next frame that wakes
    // the worker.
    void hand_over(std::function<void(Worker&)> job) {
        std::lock_guard lock(m);
        inbox.push_back(std::move(job));
        wake_at.store(INT64_MIN, std::memory_order_release);
    }

    // On the SDK's thread: the main thread's view of the ad first, so that game
    // code handed over after it sees the new state; then the game's callback.
    void deliver(const Event& e) {
        MobileAds* s = &sdk;
        // The event is copied into the job, as the reference ends with this call.
        world.post_to_main([s, e] { s->on_main_event(e.ad, e); });
        if (e.kind == EventKind::InitComplete) {
            if (init_done) init_done(InitializationStatus{});
            return;
        }
        auto it = listeners.find(e.ad);
        if (it == listeners.end()) return;
        // Copied out of the map first, because the last event erases the entry and the handler
        // must still be callable afterwards.
        std::function<void(const Event&)> l = it->second;
        if (e.last) listeners.erase(it);
        if (l) l(e);
    }

    engine::WorldApi& world;
    MobileAds& sdk;
#ifndef __EMSCRIPTEN__
    std::thread thread;
#endif

    // Shared with the main thread, under m.
    std::mutex m;
    std::condition_variable cv;
    std::vector<std::function<void(Worker&)>> inbox;
    // The time the worker should run to; -1 means no turn is pending.
    int64_t advance_to = -1;
    int64_t next_due = INT64_MAX;
    bool stop = false;
    // When the main thread must next wake this one: at once when something is
    // handed over, else when the network's next event is due. Written under m
    // and read without it, so a frame with nothing for the SDK takes no lock.
    std::atomic<int64_t> wake_at{INT64_MAX};

    // The SDK thread's own.
    std::vector<std::function<void(Worker&)>> taken;
    adsdk::SimNetwork net;
    // Keyed by ad id and touched only in jobs and deliver, so it needs no lock.
    std::unordered_map<uint64_t, std::function<void(const Event&)>> listeners;
    std::function<void(const InitializationStatus&)> init_done;
};

MobileAds::MobileAds(engine::WorldApi& world) : world_(world) {
    ads_.reserve(16);
    worker_ = std::make_unique<Worker>(world, *this);
}

MobileAds::~MobileAds() {
    worker_.reset();  // the thread stops before the ads it reports on go
    ads_.clear();
}

// Stamps the job with the time of the call, so delays count from when the game asked and not from
// when the worker got to it.
void MobileAds::request(std::function<void(adsdk::SimNetwork&, int64_t)> r) {
    int64_t at = adsdk::real_units(world_);
    worker_->hand_over([r = std::move(r), at](Worker& w) { r(w.net, at); });
}

// A later call for the same ad replaces the earlier handlers, so those set between load and show
// take effect at show. It must be queued before the matching request, or the network's answer
// could find no listener.
void MobileAds::listen(uint64_t id, std::function<void(const Event&)> l) {
    worker_->hand_over([id, l = std::move(l)](Worker& w) { w.listeners[id] = l; });
}

void MobileAds::change_rules(std::function<void(adsdk::SimNetwork&)> change) {
    request([change = std::move(change)](adsdk::SimNetwork& n, int64_t) { change(n); });
}

void MobileAds::close_ad(uint64_t ad, bool watched) {
    request([ad, watched](adsdk::SimNetwork& n, int64_t at) { n.close(ad, watched, at); });
}

THROTTLE_HOT void MobileAds::on_frame_begin(engine::WorldApi& world) {
    int64_t now = adsdk::real_units(world);
    // The quick way out without a lock. The acquire pairs with the release stores in step and
    // hand_over.
    if (worker_->wake_at.load(std::memory_order_acquire) > now) return;
    std::unique_lock lock(worker_->m);
    if (worker_->inbox.empty() && worker_->next_due > now) return;
    worker_->advance_to = now;
#ifdef __EMSCRIPTEN__
    // A page has one thread: the SDK's turn runs here, as the main thread would wait for it anyway.
    worker_->step(lock);
#else
    worker_->cv.notify_all();
    // Waiting releases the mutex so that the worker can take it, and ends when step has put -1
    // back. The game therefore sees the SDK's results in the same frame on every run.
    worker_->cv.wait(lock, [&] { return worker_->advance_to < 0; });
#endif
}

void MobileAds::Initialize(std::function<void(const InitializationStatus&)> done) {
    world_.service<adsdk::AdRecord>().call(Network::AdMob, "init");
    // A repeated call is recorded but starts nothing, and its callback is dropped in favour of the
    // first.
    if (init_asked_) return;
    init_asked_ = true;
    int64_t at = adsdk::real_units(world_);
    worker_->hand_over([done = std::move(done), at](Worker& w) {
        w.init_done = done;
        w.net.init(at);
    });
}

template <class T, class... A>
engine::Ref<T> MobileAds::adopt(A&&... args) {
    // The id is what jobs and events carry in place of a pointer, so a late event for a freed ad
    // simply finds nothing.
    uint64_t id = next_id_++;
    auto ad = std::make_unique<T>(*this, id, std::forward<A>(args)...);
    engine::Ref<T> ref(ad.get());
    // The map owns the ad and the game gets only a reference. Moving the owner does not move the
    // ad, so the reference made above stays good.
    ads_.emplace(id, std::move(ad));
    return ref;
}

engine::Ref<InterstitialAd> MobileAds::CreateInterstitialAd(const std::string& unit) {
    return adopt<InterstitialAd>(unit);
}
engine::Ref<RewardedAd> MobileAds::CreateRewardedAd(const std::string& unit) { return adopt<RewardedAd>(unit); }
engine::Ref<BannerView> MobileAds::CreateBannerView(const std::string& unit, AdSize size, AdPosition position) {
    return adopt<BannerView>(unit, size, position);
}

void MobileAds::LoadRewardedInterstitialAd(
    const std::string& unit, const AdRequest&,
    std::function<void(engine::Ref<RewardedInterstitialAd>, std::optional<AdError>)> done) {
    engine::Ref<RewardedInterstitialAd> ad = adopt<RewardedInterstitialAd>(unit);
    // Set before load, which copies the handlers; set afterwards, the callback would not be heard.
    ad->on_load_ = std::move(done);
    ad->load();
}

void MobileAds::shown_banners(adsdk::ShownBanners& out) const {
    for (const auto& [id, ad] : ads_) {
        // The format test is also what makes the cast to BannerView below valid.
        if (ad->format_ != Format::Banner || !ad->loaded_ || ad->destroyed_) continue;
        const auto& banner = static_cast<const BannerView&>(*ad);
        out.add({Network::AdMob,
                 banner.size() == AdSize::SmartBanner ? adsdk::BannerSize::SmartBanner : adsdk::BannerSize::Banner,
                 banner.position() == AdPosition::Top ? adsdk::BannerEdge::Top : adsdk::BannerEdge::Bottom});
    }
}

// ---- the main thread's view of each ad ------------------------------------------------

void MobileAds::on_main_event(uint64_t id, const Event& e) {
    auto it = ads_.find(id);
    // The ad may have been freed between the posting of the event and this call.
    if (it == ads_.end()) return;
    AdHandle& a = *it->second;
    auto& screen = world_.service<adsdk::AdScreen>();
    switch (e.kind) {
    case EventKind::Loaded: a.loaded_ = true; break;
    case EventKind::LoadFailed:
        if (auto* r = dynamic_cast<RewardedAd*>(&a)) r->load_failed_ = true;
        // Nobody holds a rewarded interstitial that never loaded.
        if (a.format_ == Format::RewardedInterstitial) a.spent_ = true;
        break;
    case EventKind::Opened:
        // Showing uses up the load.
        a.loaded_ = false;
        a.on_screen_ = true;
        screen.opened(Network::AdMob, a.format_, id);
        break;
    case EventKind::Closed:
        a.on_screen_ = false;
        a.spent_ = true;
        screen.closed(Network::AdMob, id);
        break;
    case EventKind::FailedToShow:
        // Showing too early costs nothing: the ad stays and can be shown once loaded. With any
        // other code it is spent.
        if (e.code != adsdk::kAdNotReady) {
            a.loaded_ = false;
            a.spent_ = true;
        }
        break;
    default: break;
    }
    let_go_if_done(id);
}

// Frees an ad that is destroyed or spent, but not while it is on screen. One destroyed while
// showing stays until its Closed event clears on_screen_ and calls this again.
void MobileAds::let_go_if_done(uint64_t id) {
    auto it = ads_.find(id);
    if (it == ads_.end()) return;
    const AdHandle& a = *it->second;
    if ((a.destroyed_ || a.spent_) && !a.on_screen_) ads_.erase(it);
}

void AdHandle::load() {
    // An ad is good for one showing: once closed it is spent, and loading it again does nothing.
    if (destroyed_ || spent_) return;
    auto& record = sdk_.world_.service<adsdk::AdRecord>();
    record.call(Network::AdMob, format_, "load");
    record.loaded_unit(Network::AdMob, format_, unit_);
    sdk_.listen(id_, listeners());
    // The job takes copies of the id and format, not the ad itself, which may be gone by the time
    // it runs.
    uint64_t id = id_;
    Format f = format_;
    sdk_.request([id, f](adsdk::SimNetwork& n, int64_t at) { n.load(id, f, at); });
}

void AdHandle::show() {
    if (destroyed_) return;
    sdk_.world_.service<adsdk::AdRecord>().call(Network::AdMob, format_, "show");
    auto& screen = sdk_.world_.service<adsdk::AdScreen>();
    // Asked here, on the main thread that owns the screen; the job carries only the answer. It
    // tells the network whether a presenter will decide when the ad ends.
    bool presented = screen.presenting();
    sdk_.listen(id_, listeners());
    uint64_t id = id_;
    sdk_.request([id, presented](adsdk::SimNetwork& n, int64_t at) { n.show(id, presented, at); });
}

void AdHandle::destroy() {
    if (destroyed_) return;
    sdk_.world_.service<adsdk::AdRecord>().call(Network::AdMob, format_, "destroy");
    destroyed_ = true;
    uint64_t id = id_;
    sdk_.worker_->hand_over([id](MobileAds::Worker& w) {
        w.net.destroy(id);
        // An ad still showing keeps its listener so the game hears it close; deliver removes the
        // entry with the last event.
        if (!w.net.showing(id)) w.listeners.erase(id);
    });
    MobileAds& sdk = sdk_;
    sdk.let_go_if_done(id);  // may free this ad: nothing of it is used after
}

bool RewardedAd::LoadFailed() const { return load_failed_; }

void RewardedInterstitialAd::Show(std::function<void(const Reward&)> on_reward) {
    // Stored before show, which copies it into the handlers for this showing.
    on_reward_ = std::move(on_reward);
    show();
}

// ---- what each format reports, called on the SDK's thread -------------------------------

namespace {
// Interstitials and banners report the same four events.
template <class Ad>
std::function<void(const Event&)> four_event_listeners(const Ad& ad) {
    typename Ad::Sender self(const_cast<Ad*>(&ad));
    // The handlers are copied on the calling thread, so the worker does not read the ad's fields
    // while the game may be changing them. Handlers assigned later wait for the next load or show.
    return [self, loaded = ad.OnAdLoaded, failed = ad.OnAdFailedToLoad, opening = ad.OnAdOpening,
            closed = ad.OnAdClosed](const Event& e) {
        switch (e.kind) {
        case EventKind::Loaded:
            if (loaded) loaded(self, {});
            break;
        case EventKind::LoadFailed:
            if (failed) failed(self, {LoadAdError{e.code, e.message}});
            break;
        case EventKind::Opened:
            if (opening) opening(self, {});
            break;
        case EventKind::Closed:
            if (closed) closed(self, {});
            break;
        default: break;
        }
    };
}
}  // namespace

std::function<void(const Event&)> InterstitialAd::listeners() const { return four_event_listeners(*this); }

std::function<void(const Event&)> RewardedAd::listeners() const {
    Sender self(const_cast<RewardedAd*>(this));
    return [self, loaded = OnAdLoaded, failed = OnAdFailedToLoad, opening = OnAdOpening, not_shown = OnAdFailedToShow,
            closed = OnAdClosed, earned = OnUserEarnedReward](const Event& e) {
        switch (e.kind) {
        case EventKind::Loaded:
            if (loaded) loaded(self, {});
            break;
        case EventKind::LoadFailed:
            if (failed) failed(self, {LoadAdError{e.code, e.message}});
            break;
        case EventKind::Opened:
            if (opening) opening(self, {});
            break;
        case EventKind::FailedToShow:
            if (not_shown) not_shown(self, {e.message});
            break;
        case EventKind::Closed:
            if (closed) closed(self, {});
            break;
        case EventKind::Reward:
            // The reward is fixed at one "coins", whatever the unit.
            if (earned) earned(self, {"coins", 1});
            break;
        default: break;
        }
    };
}

// One callback reports both load results: success passes the ad and no error, failure an empty
// reference and the error. The reward handler is the one from the latest Show, so it is still
// empty in the copy made at load.
std::function<void(const Event&)> RewardedInterstitialAd::listeners() const {
    Sender self(const_cast<RewardedInterstitialAd*>(this));
    return
        [self, loaded = on_load_, present = OnAdDidPresentFullScreenContent, dismiss = OnAdDidDismissFullScreenContent,
         not_shown = OnAdFailedToPresentFullScreenContent, reward = on_reward_](const Event& e) {
            switch (e.kind) {
            case EventKind::Loaded:
                if (loaded) loaded(self, std::nullopt);
                break;
            case EventKind::LoadFailed:
                if (loaded) loaded(Sender{}, AdError{e.code, e.message});
                break;
            case EventKind::Opened:
                if (present) present(self, {});
                break;
            case EventKind::FailedToShow:
                if (not_shown) not_shown(self, {e.message});
                break;
            case EventKind::Reward:
                if (reward) reward({"coins", 1});
                break;
            case EventKind::Closed:
                if (dismiss) dismiss(self, {});
                break;
            default: break;
            }
        };
}

std::function<void(const Event&)> BannerView::listeners() const { return four_event_listeners(*this); }

}  // namespace admob
