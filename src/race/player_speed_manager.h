#pragma once
// On the player's bike template: gives the race bike the top speed bought in
// the garage, and carries the bike's own cinematic camera and rider for the intro.

#include <cstdint>

#include "platform/bikekit/bike_controller.h"
#include "platform/bikekit/rider_animation.h"
#include "platform/engine/component.h"

namespace race {

class PlayerSpeedManager : public engine::Component {
    THROTTLE_CLASS(PlayerSpeedManager)
public:
    static void describe(engine::ClassBuilder<PlayerSpeedManager>& b);

    engine::Ref<bikekit::PlayerBikeController> bike_control;
    int32_t bike_index = 0;
    engine::Ref<engine::GameObject> cinematic_camera;
    engine::Ref<bikekit::RiderAnimation> player_animator;

    void on_start() override;
};

}  // namespace race
