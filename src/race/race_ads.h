#pragma once
// The race scene's requests for ads. Without a live ad controller the request
// is skipped with a warning; the race never waits for an ad.

#include <string_view>

namespace engine { class WorldApi; }

namespace race {

void show_interstitial(engine::WorldApi& world, std::string_view asker);
// False when there was no ad controller to ask.
bool show_rewarded(engine::WorldApi& world, std::string_view asker);

}  // namespace race
