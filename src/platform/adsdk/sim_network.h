#pragma once
// The inside of a simulated ad network: what fills, how long things take, what a
// shown ad does. It knows nothing of threads or of either SDK's shape; the
// network services (admob.h, max_sdk.h) feed it requests stamped with the
// engine's real time and advance it once a frame, and it reports events.
//
// Time is in the engine's real-time units (engine::kUnitsPerFrame a frame), so a
// run is the same every time whatever the wall clock does.

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace adsdk {

enum class Network { AdMob, Max };
const char* network_name(Network n);  // "admob", "max"

enum class Format { Interstitial, Rewarded, RewardedInterstitial, Banner, MRec };
inline constexpr size_t kFormatCount = 5;
const char* format_name(Format f);  // "interstitial", "rewarded", "rewarded-interstitial", "banner", "mrec"
std::optional<Format> parse_format(std::string_view name);
bool is_full_screen(Format f);
bool pays_reward(Format f);

enum class Outcome { Watch, Skip, Fail };
// How a watched rewarded show reports itself: as it should, or as a faulty network does.
enum class RewardedEvents { Normal, Duplicate, Reorder, LateFail };
std::optional<RewardedEvents> parse_rewarded_events(std::string_view word);  // "normal", "duplicate", ...

// What the console's `ads` commands set. Durations in real-time units.
struct Rules {
    static constexpr int64_t kNever = -1;
    int64_t init_delay;  // kNever: initialisation stays pending
    struct PerFormat {
        bool fill = true;
        int64_t latency = 0;
    };
    std::array<PerFormat, kFormatCount> formats{};
    Outcome rewarded_outcome = Outcome::Watch;
    RewardedEvents rewarded_events = RewardedEvents::Normal;
    int64_t reward_delay = 0;

    explicit Rules(int64_t one_frame) : init_delay(one_frame) {
        for (auto& f : formats) f.latency = one_frame;
    }
};

// Error codes the networks report.
inline constexpr int kNoFill = 204;
inline constexpr int kAdNotReady = -24;
inline constexpr int kAdAlreadyShown = -23;
inline constexpr int kDisplayFailed = -4205;

enum class EventKind { InitComplete, Loaded, LoadFailed, Opened, RevenuePaid, FailedToShow, Reward, Closed };

struct Event {
    EventKind kind;
    uint64_t ad = 0;  // 0 for InitComplete
    int code = 0;
    std::string message;
    int64_t at = 0;
    bool last = false;  // nothing more comes for this ad's showing (or load)
};

class SimNetwork {
public:
    using Sink = std::function<void(const Event&)>;
    explicit SimNetwork(int64_t one_frame) : rules_(one_frame) {}

    Rules& rules() { return rules_; }
    // A changed initialisation delay also re-times an initialisation still pending.
    void set_init_delay(int64_t delay);

    void init(int64_t at);
    void load(uint64_t ad, Format f, int64_t at);
    // `presented`: a front end keeps it open until close(), and says then
    // whether it was watched (by the countdown it showed).
    void show(uint64_t ad, bool presented, int64_t at);
    void close(uint64_t ad, bool watched, int64_t at);
    // A destroyed ad reports nothing more, except that one on screen finishes first.
    void destroy(uint64_t ad);
    bool showing(uint64_t ad) const;

    // Runs everything due by `now`, in time order, reporting to `sink`.
    void advance(int64_t now, const Sink& sink);
    // When something is next due; INT64_MAX when nothing is.
    int64_t next_due() const;

private:
    enum class State { Loading, Loaded, Failed, Showing, Spent };
    struct Ad {
        Format format;
        State state = State::Loading;
        bool destroyed = false;
        bool presented = false;
        uint64_t load_seq = 0;
        RewardedEvents events = RewardedEvents::Normal;
    };
    struct Timer {
        int64_t due;
        uint64_t seq;
        std::function<void(int64_t, const Sink&)> fire;
    };

    void schedule(int64_t due, std::function<void(int64_t, const Sink&)> fire);
    void open(uint64_t id, int64_t now, const Sink& sink);
    void finish(uint64_t id, bool paid, int64_t now, const Sink& sink);
    Ad* find(uint64_t id);

    Rules rules_;
    std::unordered_map<uint64_t, Ad> ads_;
    std::vector<Timer> timers_;
    uint64_t next_seq_ = 1;
    bool init_asked_ = false;
    bool init_done_ = false;
    int64_t init_asked_at_ = 0;
    uint64_t init_generation_ = 0;
};

}  // namespace adsdk
