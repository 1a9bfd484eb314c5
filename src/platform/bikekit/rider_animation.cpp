/*
 * Registers the rider component, with its inverse-kinematics switch as a named field.
 */
#include "platform/bikekit/rider_animation.h"

namespace bikekit {

void RiderAnimation::describe(engine::ClassBuilder<RiderAnimation>& b) { b.field("ikActive", &RiderAnimation::ikActive); }

THROTTLE_COMPONENT(RiderAnimation)

}  // namespace bikekit
