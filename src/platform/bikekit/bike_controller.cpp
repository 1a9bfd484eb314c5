/*
 * Gives the bike's settings and its controls switch the names under which the engine's builders
 * know them; each name is tied to a member, whose default stays in the header.
 */
#include "platform/bikekit/bike_controller.h"

namespace bikekit {

void BikeSettings::describe(engine::RecordBuilder<BikeSettings>& b) {
    b.field("forwardSpeedLimit", &BikeSettings::forward_speed_limit);
    b.field("braking", &BikeSettings::braking);
    b.field("handling", &BikeSettings::handling);
    b.field("torque", &BikeSettings::torque);
}

void PlayerBikeController::describe(engine::ClassBuilder<PlayerBikeController>& b) {
    b.field("settings", &PlayerBikeController::settings);
    b.field("controlsOn", &PlayerBikeController::controls_on);
}

THROTTLE_COMPONENT(PlayerBikeController)

}  // namespace bikekit
