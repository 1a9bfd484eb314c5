/*
 * Ties the scattering settings to their names in scene data: the root exposes just its list, and
 * each entry in that list is read through its own record description.
 */
#include "decor/scatter_root.h"

namespace decor {

void ScatteredObject::describe(engine::RecordBuilder<ScatteredObject>& b) {
    b.field("prefab", &ScatteredObject::prefab);
    b.field("count", &ScatteredObject::count);
    b.field("minScale", &ScatteredObject::min_scale);
    b.field("maxScale", &ScatteredObject::max_scale);
    b.field("minRotation", &ScatteredObject::min_rotation);
    b.field("maxRotation", &ScatteredObject::max_rotation);
}

void ScatterRoot::describe(engine::ClassBuilder<ScatterRoot>& b) {
    b.field("scatteredObjects", &ScatterRoot::scattered_objects);
}

THROTTLE_COMPONENT(ScatterRoot)

}  // namespace decor
