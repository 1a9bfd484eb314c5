// ads: the simulated ad networks' rules, and what the game asked of them
#include "app/console/console.h"
#include "app/console/front_end_state.h"
#include "platform/adsdk/ad_presenter.h"
#include "platform/adsdk/ad_options.h"
#include "platform/adsdk/network_service.h"

namespace app {
namespace {

using adsdk::Format;
using adsdk::Network;
using adsdk::SimNetwork;

const char* kUsage =
    "usage: ads NET init-delay S|never, ads NET FORMAT fill yes|no, ads NET FORMAT latency S, "
    "ads NET rewarded outcome watch|skip|fail, ads NET rewarded reward-delay S, "
    "ads NET rewarded events normal|duplicate|reorder|late-fail, ads calls, ads units";

// Lets a word be typed bare or quoted: a quoted token gives its decoded text, so both forms
// compare equal below.
std::string word(const Token& t) { return t.is_string ? t.str : t.text; }

Reply calls(Console& c) {
    return Reply::with(nlohmann::ordered_json(c.world().service<adsdk::AdRecord>().take_calls()));
}

Reply units(Console& c) {
    const auto& record = c.world().service<adsdk::AdRecord>();
    // A format with no recorded unit is written as null instead of being left out, so the reply
    // has the same keys whatever the game has asked for.
    auto of = [&](Network n, std::initializer_list<Format> formats) {
        nlohmann::ordered_json j = nlohmann::ordered_json::object();
        for (Format f : formats) {
            const auto& u = record.unit(n, f);
            j[adsdk::format_name(f)] = u ? nlohmann::ordered_json(*u) : nlohmann::ordered_json(nullptr);
        }
        return j;
    };
    return Reply::with({{"admob", of(Network::AdMob, {Format::Interstitial, Format::Rewarded,
                                                      Format::RewardedInterstitial, Format::Banner})},
                        {"max", of(Network::Max, {Format::Interstitial, Format::Rewarded})}});
}

// Rule edits pass through here as closures. The callers capture their values by copy, so a closure
// stays valid even if the service runs it after the command has returned.
Reply change(Console& c, Network n, std::function<void(SimNetwork&)> f) {
    adsdk::NetworkService::of(c.world(), n).change_rules(std::move(f));
    return Reply::done();
}

// Here a is still the whole command, with the network at 0 and the format at 1, so the rule is
// a[2] and its value a[3]. With five or more tokens no branch matches and the usage text is the
// answer.
Reply format_rule(Console& c, Network n, Format f, const Args& a) {
    if (a.size() < 4) return Reply::fail(kUsage);
    std::string what = word(a[2]), value = word(a[3]);
    // The enum's numeric value is the index into rules().formats, so the order of Format and the
    // layout of that array must stay in step.
    size_t i = static_cast<size_t>(f);
    if (what == "fill" && a.size() == 4) {
        if (value != "yes" && value != "no") return Reply::fail("fill takes yes or no");
        bool fill = value == "yes";
        return change(c, n, [i, fill](SimNetwork& s) { s.rules().formats[i].fill = fill; });
    }
    if (what == "latency" && a.size() == 4) {
        // The last argument is false here and true for init-delay, the one rule whose usage admits
        // never.
        auto d = adsdk::parse_delay(c.world(), value, false);
        if (!d) return Reply::fail("latency takes a number of seconds");
        int64_t units = *d;
        return change(c, n, [i, units](SimNetwork& s) { s.rules().formats[i].latency = units; });
    }
    // The rules below hold one value for the network, not one per format, so other formats stop
    // here.
    if (f != Format::Rewarded) return Reply::fail(kUsage);
    if (what == "outcome" && a.size() == 4) {
        adsdk::Outcome o;
        if (value == "watch")
            o = adsdk::Outcome::Watch;
        else if (value == "skip")
            o = adsdk::Outcome::Skip;
        else if (value == "fail")
            o = adsdk::Outcome::Fail;
        else
            return Reply::fail("outcome takes watch, skip or fail");
        return change(c, n, [o](SimNetwork& s) { s.rules().rewarded_outcome = o; });
    }
    if (what == "events" && a.size() == 4) {
        auto events = adsdk::parse_rewarded_events(value);
        if (!events) return Reply::fail("events takes normal, duplicate, reorder or late-fail");
        return change(c, n, [e = *events](SimNetwork& s) { s.rules().rewarded_events = e; });
    }
    if (what == "reward-delay" && a.size() == 4) {
        auto d = adsdk::parse_delay(c.world(), value, false);
        if (!d) return Reply::fail("reward-delay takes a number of seconds");
        int64_t units = *d;
        return change(c, n, [units](SimNetwork& s) { s.rules().reward_delay = units; });
    }
    return Reply::fail(kUsage);
}

// As a front end shows them: `ads present` keeps a full-screen ad up until
// `ads close` (a rewarded one pays only once its time is up) or `ads finish`.
Reply presented(Console& c, const std::string& what) {
    if (what == "present") {
        // Only the presenter's address is handed over, so it lives in a service of the world and
        // not in this function.
        adsdk::set_ad_presenter(c.world(), &c.world().service<FrontEndState>().presenter);
        return Reply::done();
    }
    // Both close and finish act on an open ad, so this test stands before either; present needs
    // none and has already returned.
    if (!adsdk::open_ad(c.world())) return Reply::fail("no full-screen ad is open");
    if (what == "close") adsdk::close_open_ad(c.world());
    else adsdk::finish_open_ad(c.world());
    return Reply::done();
}

// Tries the forms without a network first, then reads a[0] as the network and a[1] as init-delay
// or a format. The one-word forms match only when they stand alone: "ads calls x" falls through
// and is refused as an unknown network.
Reply ads(Console& c, const Args& a) {
    if (a.empty()) return Reply::fail(kUsage);
    std::string first = word(a[0]);
    if (first == "calls" && a.size() == 1) return calls(c);
    if (first == "units" && a.size() == 1) return units(c);
    if (a.size() == 1 && (first == "present" || first == "close" || first == "finish")) return presented(c, first);
    Network n;
    if (first == "admob")
        n = Network::AdMob;
    else if (first == "max")
        n = Network::Max;
    else
        return Reply::fail("unknown network " + json_quoted(first) + " (admob or max)");
    if (a.size() < 2) return Reply::fail(kUsage);
    std::string second = word(a[1]);
    // Tested before the format because this delay belongs to the network as a whole.
    if (second == "init-delay") {
        if (a.size() != 3) return Reply::fail("usage: ads NET init-delay S|never");
        auto d = adsdk::parse_delay(c.world(), word(a[2]), true);
        if (!d) return Reply::fail("init-delay takes a number of seconds or never");
        int64_t units = *d;
        return change(c, n, [units](SimNetwork& s) { s.set_init_delay(units); });
    }
    auto f = adsdk::parse_format(second);
    if (!f)
        return Reply::fail("unknown format " + json_quoted(second) +
                           " (interstitial, rewarded, rewarded-interstitial, banner, mrec)");
    if (n == Network::AdMob && *f == Format::MRec) return Reply::fail("admob has no mrec ads");
    return format_rule(c, n, *f, a);
}

// The constructor registers the command during static initialisation. runs_game_code stays false,
// so Console::handle does not commit the store after it.
ConsoleCommand ads_cmd("ads", ads);

}  // namespace
}  // namespace app
