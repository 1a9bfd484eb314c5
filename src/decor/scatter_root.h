#pragma once
// The scattering tool's settings on a scene root. The tool works in the
// editor; in the game the list is emptied when the root is created.

#include <vector>

#include "platform/engine/component.h"

namespace decor {

struct ScatteredObject {
    THROTTLE_RECORD(ScatteredObject)
    static void describe(engine::RecordBuilder<ScatteredObject>& b);
    engine::Ref<engine::GameObject> prefab;  // the template copied
    int32_t count = 0;
    float min_scale = 1, max_scale = 1;
    engine::Vec3 min_rotation, max_rotation;  // Euler degrees
};

class ScatterRoot : public engine::Component {
    THROTTLE_CLASS(ScatterRoot)
public:
    static void describe(engine::ClassBuilder<ScatterRoot>& b);

    std::vector<ScatteredObject> scattered_objects;

    void on_create() override { scattered_objects.clear(); }
};

}  // namespace decor
