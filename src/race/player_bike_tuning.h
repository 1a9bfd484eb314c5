#pragma once
// On the player's bike template, beside PlayerSpeedManager: gives the race
// bike the braking, handling and torque the garage stores for the chosen bike
// ("Breaking", "Handling" and "Torque" + bike number), so every upgrade bought
// shows on the track. A bike never upgraded or selected keeps its template's
// ratings.

#include <cstdint>

#include "platform/bikekit/bike_controller.h"
#include "platform/engine/component.h"

namespace race {

class PlayerBikeTuning : public engine::Component {
    THROTTLE_CLASS(PlayerBikeTuning)
public:
    static void describe(engine::ClassBuilder<PlayerBikeTuning>& b);

    int32_t bike_index = 0;

    void on_start() override;
};

}  // namespace race
