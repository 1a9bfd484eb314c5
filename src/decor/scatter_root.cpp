/*
 * Describes the scatter settings as a list of records on a component. The list does not survive
 * creation, because on_create clears it, so nothing later may rely on its entries.
 */
#include "decor/scatter_root.h"

void ScatteredObject::describe(engine::RecordBuilder<ScatteredObject>& b) {
    b.field("prefab", &ScatteredObject::prefab);
    b.field("count", &ScatteredObject::count);
    b.field("minScale", &ScatteredObject::minScale);
    b.field("maxScale", &ScatteredObject::maxScale);
    b.field("minRotation", &ScatteredObject::minRotation);
    b.field("maxRotation", &ScatteredObject::maxRotation);
}

void ScatterRoot::describe(engine::ClassBuilder<ScatterRoot>& b) {
    b.field("scatteredObjects", &ScatterRoot::scatteredObjects);
}

THROTTLE_COMPONENT(ScatterRoot)
