#pragma once
// A wheel: the torque driving it, its brake and its steering angle.

#include "platform/engine/component.h"

namespace engine {

class WheelCollider : public Component {
    THROTTLE_CLASS(WheelCollider)
public:
    static void describe(ClassBuilder<WheelCollider>& b);
    float motorTorque = 0;
    float brakeTorque = 0;
    float steerAngle = 0;
    float radius = 0.5f;
    nlohmann::ordered_json describe() const override;
    void describe_into(nlohmann::ordered_json& object) const override;
};

}  // namespace engine
