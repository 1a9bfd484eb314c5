/*
 * Names a wheel's four values to the class builder and reports three of them as JSON, nested by
 * describe_into under "wheel" in the object's own description.
 */
#include "platform/engine/wheel_collider.h"

#include "platform/engine/field_json.h"

namespace engine {

void WheelCollider::describe(ClassBuilder<WheelCollider>& b) {
    b.field("motorTorque", &WheelCollider::motor_torque);
    b.field("brakeTorque", &WheelCollider::brake_torque);
    b.field("steerAngle", &WheelCollider::steer_angle);
    b.field("radius", &WheelCollider::radius);
}

// How the console shows a wheel: what drives, brakes and steers it now.
nlohmann::ordered_json WheelCollider::describe() const {
    // radius is a described field too but is not part of this report.
    return {{"enabled", enabled()},
            {"motorTorque", float_json(motor_torque)},
            {"brakeTorque", float_json(brake_torque)},
            {"steerAngle", float_json(steer_angle)}};
}

void WheelCollider::describe_into(nlohmann::ordered_json& object) const { object["wheel"] = describe(); }

THROTTLE_COMPONENT(WheelCollider)

}  // namespace engine
