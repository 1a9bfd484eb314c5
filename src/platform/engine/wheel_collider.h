#pragma once
// A wheel: the torque driving it, its brake and its steering angle.

#include "platform/engine/component.h"

namespace engine {

class WheelCollider : public Component {
    THROTTLE_CLASS(WheelCollider)
public:
    static void describe(ClassBuilder<WheelCollider>& b);
    float motor_torque = 0;
    float brake_torque = 0;
    float steer_angle = 0;
    float radius = 0.5f;
    nlohmann::ordered_json describe() const override;
    void describe_into(nlohmann::ordered_json& object) const override;
};

}  // namespace engine
