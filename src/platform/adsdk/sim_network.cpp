/*
 * Simulates an ad network as a queue of timed callbacks. Loads, shows and closes only queue a
 * timer stamped with the time of the request; advance() fires the due ones and reports through the
 * sink. Since an ad may have changed while its timer waited, each callback looks it up again by id
 * and checks its state before acting. An ad goes from Loading to Loaded or Failed, and from Loaded
 * through Showing to Spent, after which it cannot be loaded or shown again. destroy() bypasses the
 * queue and acts at once.
 */
#include "platform/adsdk/sim_network.h"

#include <algorithm>
#include <climits>

#include "platform/engine/hot.h"

namespace adsdk {

const char* network_name(Network n) { return n == Network::AdMob ? "admob" : "max"; }

namespace {
// In the order of Format: format_name() indexes by the enum value and parse_format() casts the
// index back.
constexpr std::array<const char*, kFormatCount> kFormatNames = {"interstitial", "rewarded", "rewarded-interstitial",
                                                                "banner", "mrec"};
}

const char* format_name(Format f) { return kFormatNames[static_cast<size_t>(f)]; }

std::optional<Format> parse_format(std::string_view name) {
    for (size_t i = 0; i < kFormatCount; ++i)
        if (name == kFormatNames[i]) return static_cast<Format>(i);
    return std::nullopt;
}

std::optional<RewardedEvents> parse_rewarded_events(std::string_view word) {
    // In the order of RewardedEvents, since the index found is cast to it.
    constexpr std::array<std::string_view, 4> kWords = {"normal", "duplicate", "reorder", "late-fail"};
    for (size_t i = 0; i < kWords.size(); ++i)
        if (word == kWords[i]) return static_cast<RewardedEvents>(i);
    return std::nullopt;
}

bool is_full_screen(Format f) { return f != Format::Banner && f != Format::MRec; }
bool pays_reward(Format f) { return f == Format::Rewarded || f == Format::RewardedInterstitial; }

SimNetwork::Ad* SimNetwork::find(uint64_t id) {
    auto it = ads_.find(id);
    return it == ads_.end() ? nullptr : &it->second;
}

void SimNetwork::schedule(int64_t due, std::function<void(int64_t, const Sink&)> fire) {
    // The sequence number orders timers due at the same time. With zero latency, a load and then a
    // show both stamped 10 run in that order, so the show finds the ad loaded.
    timers_.push_back({due, next_seq_++, std::move(fire)});
}

void SimNetwork::init(int64_t at) {
    if (init_asked_) return;  // the SDK initialises once
    init_asked_ = true;
    init_asked_at_ = at;
    set_init_delay(rules_.init_delay);
}

// Re-timing counts from when init was asked, not from now. Asked at 100 with delay 50, it is due
// at 150; a change to 200 queues another timer for 300, and the one at 150 does nothing because
// its generation is old.
void SimNetwork::set_init_delay(int64_t delay) {
    rules_.init_delay = delay;
    if (!init_asked_ || init_done_) return;
    uint64_t generation = ++init_generation_;  // an earlier timing no longer counts
    // Returning after the generation has moved on also cancels a timer already queued; a later
    // finite delay can still queue a new one.
    if (delay == Rules::kNever) return;
    schedule(init_asked_at_ + delay, [this, generation](int64_t now, const Sink& sink) {
        if (generation != init_generation_ || init_done_) return;
        init_done_ = true;
        sink({EventKind::InitComplete, 0, 0, {}, now});
    });
}

void SimNetwork::load(uint64_t id, Format f, int64_t at) {
    Ad& ad = ads_[id];
    if (ad.state == State::Showing || ad.state == State::Spent || ad.destroyed) return;  // single use
    ad.format = f;
    ad.state = State::Loading;
    // A repeated load takes a new number, so the timer of the earlier one no longer matches and
    // reports nothing.
    uint64_t seq = ++ad.load_seq;
    const Rules::PerFormat& r = rules_.formats[static_cast<size_t>(f)];
    // Fill and latency are fixed at the request; rules changed later affect later loads only.
    bool fill = r.fill;
    schedule(at + r.latency, [this, id, seq, fill](int64_t now, const Sink& sink) {
        Ad* a = find(id);
        if (!a || a->destroyed || a->state != State::Loading || a->load_seq != seq) return;
        if (fill) {
            a->state = State::Loaded;
            sink({EventKind::Loaded, id, 0, {}, now});
        } else {
            a->state = State::Failed;
            sink({EventKind::LoadFailed, id, kNoFill, "No fill.", now});
        }
    });
}

void SimNetwork::show(uint64_t id, bool presented, int64_t at) {
    // The outcome and event pattern are those in force at the request, whereas the reward delay is
    // read when the show runs.
    Outcome outcome = rules_.rewarded_outcome;
    RewardedEvents events = rules_.rewarded_events;
    schedule(at, [this, id, presented, outcome, events](int64_t now, const Sink& sink) {
        Ad* a = find(id);
        if (!a) {
            sink({EventKind::FailedToShow, id, kAdNotReady, "The ad is not ready.", now});
            return;
        }
        // destroy() keeps an entry only while the ad is showing, so this is a show of an ad still
        // on screen.
        if (a->destroyed) return;
        if (a->state == State::Showing || a->state == State::Spent) {
            sink({EventKind::FailedToShow, id, kAdAlreadyShown, "The ad has already been shown.", now, true});
            return;
        }
        if (a->state != State::Loaded) {
            sink({EventKind::FailedToShow, id, kAdNotReady, "The ad is not ready.", now});
            return;
        }
        if (pays_reward(a->format) && outcome == Outcome::Fail) {
            a->state = State::Spent;
            sink({EventKind::FailedToShow, id, kDisplayFailed, "The ad failed to show.", now, true});
            return;
        }
        a->presented = presented;
        a->events = events;
        // Copied first because open() runs the listener, which may destroy the ad.
        Format format = a->format;
        open(id, now, sink);
        if (presented) return;  // the front end decides when it ends
        if (!pays_reward(format) || outcome == Outcome::Skip) {
            finish(id, false, now, sink);
        } else if (rules_.reward_delay <= 0) {
            finish(id, true, now, sink);
        } else {
            // Counted from the opening: opened at 1000 with delay 300, it finishes at 1300.
            // finish() ignores an ad that is no longer showing.
            schedule(now + rules_.reward_delay, [this, id](int64_t t, const Sink& s) { finish(id, true, t, s); });
        }
    });
}

void SimNetwork::open(uint64_t id, int64_t now, const Sink& sink) {
    Ad& a = ads_[id];
    a.state = State::Showing;
    sink({EventKind::Opened, id, 0, {}, now});
    sink({EventKind::RevenuePaid, id, 0, {}, now});
}

void SimNetwork::finish(uint64_t id, bool paid, int64_t now, const Sink& sink) {
    Ad* a = find(id);
    if (!a || a->state != State::Showing) return;
    // Marked before any event goes out, so a finish requested again finds the ad spent and stops.
    a->state = State::Spent;
    const Event reward{EventKind::Reward, id, 0, {}, now};
    const Event closed{EventKind::Closed, id, 0, {}, now};
    // Marks the final event of the showing, which is not always Closed: Reorder ends with the
    // reward and LateFail with the failure.
    auto last = [](Event e) {
        e.last = true;
        return e;
    };
    if (!paid || !pays_reward(a->format)) {
        sink(last(closed));
    } else {
        switch (a->events) {
            case RewardedEvents::Normal: sink(reward), sink(last(closed)); break;
            case RewardedEvents::Duplicate: sink(reward), sink(reward), sink(closed), sink(last(closed)); break;
            case RewardedEvents::Reorder: sink(closed), sink(last(reward)); break;
            case RewardedEvents::LateFail:
                sink(reward), sink(closed);
                sink(last({EventKind::FailedToShow, id, kDisplayFailed, "The ad failed to show.", now}));
                break;
        }
    }
    // A listener may have destroyed it meanwhile.
    a = find(id);
    // An ad destroyed while showing kept its entry until now. The fresh lookup is needed because a
    // listener's destroy() on a spent ad erases it at once.
    if (a && a->destroyed) ads_.erase(id);
}

// The front end presenting the ad says whether it was watched: it shows the
// countdown the player goes by.
void SimNetwork::close(uint64_t id, bool watched, int64_t at) {
    schedule(at, [this, id, watched](int64_t now, const Sink& sink) {
        Ad* a = find(id);
        // Only a show started as presented can be closed from outside; the others end by
        // themselves.
        if (!a || a->state != State::Showing || !a->presented) return;
        finish(id, watched, now, sink);
    });
}

bool SimNetwork::showing(uint64_t id) const {
    auto it = ads_.find(id);
    return it != ads_.end() && it->second.state == State::Showing;
}

void SimNetwork::destroy(uint64_t id) {
    Ad* a = find(id);
    if (!a) return;
    a->destroyed = true;
    // Erasing makes timers still queued for the ad find nothing. One on screen stays so that
    // finish() can report its end.
    if (a->state != State::Showing) ads_.erase(id);
}

int64_t SimNetwork::next_due() const {
    int64_t due = INT64_MAX;
    for (const Timer& t : timers_) due = std::min(due, t.due);
    return due;
}

// Picks the earliest due timer, then the lowest sequence number: (due 5, seq 3), (5, 2) and (4, 9)
// run as 9, 2, 3. Callbacks receive `now`, not their due time, so events carry the time of this
// pass.
THROTTLE_HOT void SimNetwork::advance(int64_t now, const Sink& sink) {
    for (;;) {
        auto due = timers_.end();
        for (auto it = timers_.begin(); it != timers_.end(); ++it)
            if (it->due <= now &&
                (due == timers_.end() || it->due < due->due || (it->due == due->due && it->seq < due->seq)))
                due = it;
        if (due == timers_.end()) return;
        // Taken out of the list before it fires, because the callback may queue timers and
        // invalidate iterators. The scan then starts afresh, so a new timer already due runs in
        // this same pass.
        Timer t = std::move(*due);
        timers_.erase(due);
        t.fire(now, sink);
    }
}

}  // namespace adsdk
