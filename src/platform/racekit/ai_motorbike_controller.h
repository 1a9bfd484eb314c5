#pragma once
// A computer-driven motorbike: its top speed and its braking, handling and
// torque ratings (0: those of a roster bike of that top speed), and whether it
// may ride yet. How it rides is the race's AI (ai_rider.h).

#include <vector>

#include "platform/engine/component.h"
#include "platform/racekit/bike_physics.h"

namespace racekit {

class AIMotorbikeController : public engine::Component {
    THROTTLE_CLASS(AIMotorbikeController)
public:
    static void describe(engine::ClassBuilder<AIMotorbikeController>& b);
    float top_speed = 75;  // km/h
    float braking = 0;
    float handling = 0;
    float torque = 0;
    bool controls_on = false;  // off on the grid

    void on_create() override;
    BikeStats stats() const;

private:
    std::vector<BikeStats> classes_;  // the roster's, read when it is placed
};

}  // namespace racekit
