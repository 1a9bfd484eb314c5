#pragma once
// Start-up settings of the simulated networks (--admob-init S, --max-init S) and
// the parsing they share with the console's `ads` commands.

#include <map>
#include <optional>
#include <string>

#include "platform/adsdk/sim_network.h"

namespace engine {
class WorldApi;
}

namespace adsdk {

// A non-negative number of real seconds as network time, or "never" (Rules::kNever)
// when `never_ok`; nothing when the text is neither.
std::optional<int64_t> parse_delay(const engine::WorldApi& world, const std::string& text, bool never_ok);

// Whether `text` is a delay as the start options write it: seconds, or "never".
bool is_delay_text(const std::string& text);

// Applies the networks' game options; a message when one is malformed.
std::optional<std::string> apply_start_options(engine::WorldApi& world, const std::map<std::string, std::string>& extra);

}  // namespace adsdk
