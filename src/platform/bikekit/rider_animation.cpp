/*
 * Describes the rider's inverse-kinematics switch to the engine as ikActive.
 */
#include "platform/bikekit/rider_animation.h"

namespace bikekit {

void RiderAnimation::describe(engine::ClassBuilder<RiderAnimation>& b) { b.field("ikActive", &RiderAnimation::ik_active); }

THROTTLE_COMPONENT(RiderAnimation)

}  // namespace bikekit
