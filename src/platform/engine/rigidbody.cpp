/*
 * Lets scene data set a body's fields by name; those left out keep their values.
 */
#include "platform/engine/rigidbody.h"

namespace engine {

void Rigidbody::describe(ClassBuilder<Rigidbody>& b) {
    b.field("mass", &Rigidbody::mass);
    b.field("isKinematic", &Rigidbody::isKinematic);
    b.field("freezeRotation", &Rigidbody::freezeRotation);
}

THROTTLE_COMPONENT(Rigidbody)

}  // namespace engine
