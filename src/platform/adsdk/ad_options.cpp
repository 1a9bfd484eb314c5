/*
 * Turns delay text into network time and applies the start options to the simulated networks. Text
 * goes through read_double and a range check before parse_delay converts it; is_delay_text makes
 * the same check without needing a world.
 */
#include "platform/adsdk/ad_options.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

#include "platform/adsdk/network_service.h"

namespace adsdk {

namespace {
#ifdef __EMSCRIPTEN__
// emscripten's library has no from_chars for doubles; strtod reads the same
// text once whatever from_chars would refuse (spaces, hex, words) is turned away.
std::optional<double> read_double(const std::string& text) {
    if (text.empty() || text.find_first_not_of("0123456789.eE+-") != std::string::npos) return std::nullopt;
    char* end = nullptr;
    double d = std::strtod(text.c_str(), &end);
    // Text left unread, such as the second point in 1.2.3, makes the whole value invalid.
    if (end != text.c_str() + text.size()) return std::nullopt;
    return d;
}
#else
std::optional<double> read_double(const std::string& text) {
    double d = 0;
    auto r = std::from_chars(text.data(), text.data() + text.size(), d);
    // The number must use up the whole text, so "4s" and an empty string are refused.
    if (r.ec != std::errc() || r.ptr != text.data() + text.size()) return std::nullopt;
    return d;
}
#endif

std::optional<double> parse_seconds(const std::string& text) {
    std::optional<double> seconds = read_double(text);
    // from_chars also reads "inf" and "nan", and a NaN would pass both range comparisons, so
    // finiteness is tested separately.
    if (!seconds || !std::isfinite(*seconds) || *seconds < 0 || *seconds > 1e6) return std::nullopt;
    return seconds;
}
}  // namespace

std::optional<int64_t> parse_delay(const engine::WorldApi& world, const std::string& text, bool never_ok) {
    if (text == "never") return never_ok ? std::optional<int64_t>(Rules::kNever) : std::nullopt;
    auto seconds = parse_seconds(text);
    if (!seconds) return std::nullopt;
    return world.seconds_to_units(*seconds);
}

bool is_delay_text(const std::string& text) { return text == "never" || parse_seconds(text).has_value(); }

std::optional<std::string> apply_start_options(engine::WorldApi& world, const std::map<std::string, std::string>& extra) {
    for (Network n : {Network::AdMob, Network::Max}) {
        std::string option = std::string(network_name(n)) + "-init";
        auto it = extra.find(option);
        if (it == extra.end()) continue;
        auto delay = parse_delay(world, it->second, true);
        // Stops at the first malformed option; a network handled earlier in the loop keeps its new
        // delay.
        if (!delay) return "--" + option + " takes a number of seconds or never";
        int64_t d = *delay;
        // The delay is captured by value because the change may run later, on the network's own
        // thread.
        NetworkService::of(world, n).change_rules([d](SimNetwork& net) { net.set_init_delay(d); });
    }
    return std::nullopt;
}

}  // namespace adsdk
