#pragma once
// The player's motorbike: its settings and whether the rider may ride yet.
// The race reads the forward speed limit as the bike's top speed and the three
// ratings as its braking, handling and torque.

#include "platform/engine/component.h"

namespace bikekit {

struct BikeSettings {
    THROTTLE_RECORD(BikeSettings)
    static void describe(engine::RecordBuilder<BikeSettings>& b);
    float forward_speed_limit = 70;  // km/h; the bike never goes faster
    float braking = 30;            // ratings, as the garage shows them
    float handling = 30;
    float torque = 30;
};

class PlayerBikeController : public engine::Component {
    THROTTLE_CLASS(PlayerBikeController)
public:
    static void describe(engine::ClassBuilder<PlayerBikeController>& b);

    BikeSettings settings;
    bool controls_on = false;  // off from the spawn until the race starts
};

}  // namespace bikekit
