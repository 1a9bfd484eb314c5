/*
 * Gives three members of the body the names under which the class description knows them.
 */
#include "platform/engine/rigidbody.h"

namespace engine {

void Rigidbody::describe(ClassBuilder<Rigidbody>& b) {
    b.field("mass", &Rigidbody::mass);
    b.field("isKinematic", &Rigidbody::is_kinematic);
    b.field("freezeRotation", &Rigidbody::freeze_rotation);
}

THROTTLE_COMPONENT(Rigidbody)

}  // namespace engine
