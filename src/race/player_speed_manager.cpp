/*
 * At start the stored speed of the current bike becomes the controller's forward speed limit. The
 * camera and rider fields are only carried here: RaceManagerHooks passes them to RaceStartup when
 * the bike is spawned.
 */
#include "race/player_speed_manager.h"

#include "platform/engine/world_api.h"
#include "progress/keys.h"
#include "race/data_loader.h"

void PlayerSpeedManager::describe(engine::ClassBuilder<PlayerSpeedManager>& b) {
    b.field("_bikeControl", &PlayerSpeedManager::_bikeControl);
    b.field("BikeIndex", &PlayerSpeedManager::BikeIndex);
    b.field("CinamaticCamera", &PlayerSpeedManager::CinamaticCamera);
    b.field("PlayerAnm", &PlayerSpeedManager::PlayerAnm);
}

void PlayerSpeedManager::on_start() {
    _bikeControl = game_object().get_component<bikekit::PlayerBikeController>();
    // The same bike the loader placed: a stored bike outside the scene's list races as bike 0.
    BikeIndex = DataLoader::current_bike(world());
    // Stored per bike number, so BikeIndex has to be settled first.
    int32_t speed = progress::keys::Speed.read(world().store(), BikeIndex);
    _bikeControl->settings.forwardSpeedLimit = static_cast<float>(speed);
}

THROTTLE_COMPONENT(PlayerSpeedManager)
