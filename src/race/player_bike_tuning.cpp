/*
 * On start, takes the chosen bike's number from DataLoader and overwrites three ratings in the
 * controller on the same object. Each is read from the store with the template's own value as
 * fallback.
 */
#include "race/player_bike_tuning.h"

#include <algorithm>

#include "platform/engine/world_api.h"
#include "progress/keys.h"
#include "race/data_loader.h"

namespace race {

namespace {
// Ratings as the garage shows them; a stored value outside the garage's range is held to it.
constexpr int32_t kLowestRating = 1, kHighestRating = 200;

// The fallback is cut to a whole number and held to the range like a stored value: with nothing
// stored, a template's 72.6 comes out as 72, while a stored 250 comes out as 200.
float rating(engine::WorldApi& world, const store::RosterKey<int32_t>& key, int32_t bike, float fallback) {
    int32_t stored = key.read(world.store(), bike, static_cast<int32_t>(fallback));
    return static_cast<float>(std::clamp(stored, kLowestRating, kHighestRating));
}
}  // namespace

void PlayerBikeTuning::describe(engine::ClassBuilder<PlayerBikeTuning>& b) {
    b.field("BikeIndex", &PlayerBikeTuning::bike_index);
}

void PlayerBikeTuning::on_start() {
    auto* bike = game_object().get_component<bikekit::PlayerBikeController>();
    if (!bike) throw engine::ScriptError("the bike carries no PlayerBikeController");
    bike_index = DataLoader::current_bike(world());
    bikekit::BikeSettings& s = bike->settings;
    s.braking = rating(world(), progress::keys::Braking, bike_index, s.braking);
    s.handling = rating(world(), progress::keys::Handling, bike_index, s.handling);
    s.torque = rating(world(), progress::keys::Torque, bike_index, s.torque);
}

THROTTLE_COMPONENT(PlayerBikeTuning)

}  // namespace race
