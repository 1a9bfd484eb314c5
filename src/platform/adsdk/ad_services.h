#pragma once
// The services of the two simulated ad networks (and what they share: the
// record of calls, the screen an ad is shown on), built where the game is
// assembled.

namespace engine {
class WorldApi;
}

namespace adsdk {

void add_ad_services(engine::WorldApi& world);

}  // namespace adsdk
