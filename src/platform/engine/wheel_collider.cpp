/*
 * Publishes a wheel's four settings as named fields and turns its present state into JSON.
 * describe() leaves the radius out, and describe_into() nests that whole result under "wheel",
 * which keeps its keys apart from others in the same object.
 */
#include "platform/engine/wheel_collider.h"

#include "platform/engine/field_json.h"

namespace engine {

void WheelCollider::describe(ClassBuilder<WheelCollider>& b) {
    b.field("motorTorque", &WheelCollider::motorTorque);
    b.field("brakeTorque", &WheelCollider::brakeTorque);
    b.field("steerAngle", &WheelCollider::steerAngle);
    b.field("radius", &WheelCollider::radius);
}

// How the console shows a wheel: what drives, brakes and steers it now.
nlohmann::ordered_json WheelCollider::describe() const {
    return {{"enabled", enabled()},
            {"motorTorque", float_json(motorTorque)},
            {"brakeTorque", float_json(brakeTorque)},
            {"steerAngle", float_json(steerAngle)}};
}

void WheelCollider::describe_into(nlohmann::ordered_json& object) const { object["wheel"] = describe(); }

THROTTLE_COMPONENT(WheelCollider)

}  // namespace engine
