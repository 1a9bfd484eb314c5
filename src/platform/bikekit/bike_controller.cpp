#include "platform/bikekit/bike_controller.h"

#include <algorithm>

namespace bikekit {

void BikeSettings::describe(engine::RecordBuilder<BikeSettings>& b) {
    b.field("forwardSpeedLimit", &BikeSettings::forwardSpeedLimit);
    b.field("acceleration", &BikeSettings::acceleration);
    b.field("braking", &BikeSettings::braking);
}

void PlayerBikeController::describe(engine::ClassBuilder<PlayerBikeController>& b) {
    b.field("settings", &PlayerBikeController::settings);
    b.field("controlsOn", &PlayerBikeController::controlsOn);
}

float PlayerBikeController::target_speed(float throttle) const {
    if (!controlsOn) return 0;
    return std::clamp(throttle, 0.0f, 1.0f) * std::max(settings.forwardSpeedLimit, 0.0f);
}

THROTTLE_COMPONENT(PlayerBikeController)

}  // namespace bikekit
