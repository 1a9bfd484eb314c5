#pragma once
// The player's motorbike: its settings and whether the rider may ride yet.
// The race simulation reads the forward speed limit as the bike's top speed.

#include "platform/engine/component.h"

namespace bikekit {

struct BikeSettings {
    THROTTLE_RECORD(BikeSettings)
    static void describe(engine::RecordBuilder<BikeSettings>& b);
    float forwardSpeedLimit = 70;  // km/h; the bike never goes faster
    float acceleration = 14;       // km/h gained per second at full throttle
    float braking = 30;            // km/h lost per second off the throttle
};

class PlayerBikeController : public engine::Component {
    THROTTLE_CLASS(PlayerBikeController)
public:
    static void describe(engine::ClassBuilder<PlayerBikeController>& b);

    BikeSettings settings;
    bool controlsOn = false;  // off from the spawn until the race starts

    // The speed this bike heads for with the throttle at t (0..1).
    float target_speed(float throttle) const;
};

}  // namespace bikekit
