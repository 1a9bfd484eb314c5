#pragma once
// A computer-driven motorbike: it rides at its top speed, scaled by the race's
// AI difficulty, once the race has started.

#include "platform/engine/component.h"

namespace racing {

class AIMotorbikeController : public engine::Component {
    THROTTLE_CLASS(AIMotorbikeController)
public:
    static void describe(engine::ClassBuilder<AIMotorbikeController>& b);
    float topSpeed = 75;      // km/h
    float acceleration = 12;  // km/h gained per second
    bool controlsOn = false;  // off on the grid
};

}  // namespace racing
