#include "platform/engine/wheel_collider.h"

namespace engine {

void WheelCollider::describe(ClassBuilder<WheelCollider>& b) {
    b.field("motorTorque", &WheelCollider::motorTorque);
    b.field("brakeTorque", &WheelCollider::brakeTorque);
    b.field("steerAngle", &WheelCollider::steerAngle);
    b.field("radius", &WheelCollider::radius);
}

THROTTLE_COMPONENT(WheelCollider)

}  // namespace engine
