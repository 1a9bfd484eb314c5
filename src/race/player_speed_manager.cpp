#include "race/player_speed_manager.h"

#include "platform/engine/world_api.h"
#include "progress/keys.h"
#include "race/data_loader.h"

namespace race {

void PlayerSpeedManager::describe(engine::ClassBuilder<PlayerSpeedManager>& b) {
    b.field("_bikeControl", &PlayerSpeedManager::bike_control);
    b.field("BikeIndex", &PlayerSpeedManager::bike_index);
    b.field("CinamaticCamera", &PlayerSpeedManager::cinematic_camera);
    b.field("PlayerAnm", &PlayerSpeedManager::player_animator);
}

void PlayerSpeedManager::on_start() {
    bike_control = game_object().get_component<bikekit::PlayerBikeController>();
    // The same bike the loader placed: a stored bike outside the scene's list races as bike 0.
    bike_index = DataLoader::current_bike(world());
    int32_t speed = progress::keys::Speed.read(world().store(), bike_index);
    bike_control->settings.forward_speed_limit = static_cast<float>(speed);
}

THROTTLE_COMPONENT(PlayerSpeedManager)

}  // namespace race
