#pragma once
// A colour ramp baked by an authoring tool: a stored data asset, not a scene
// component. The game reads nothing of it.

#include <vector>

#include "platform/engine/bindings.h"

namespace decor {

struct GradientKey {
    THROTTLE_RECORD(GradientKey)
    static void describe(engine::RecordBuilder<GradientKey>& b);
    float time = 0;          // 0 to 1 along the ramp
    engine::Vec3 color;      // red, green, blue, 0 to 1
    float alpha = 1;
};

struct Gradient {
    THROTTLE_RECORD(Gradient)
    static void describe(engine::RecordBuilder<Gradient>& b);
    std::vector<GradientKey> keys;
};

struct RampAsset {
    THROTTLE_RECORD(RampAsset)
    static void describe(engine::RecordBuilder<RampAsset>& b);
    Gradient gradient;
    int32_t size = 16;
    bool up = false;
    bool overwrite_existing = true;
};

}  // namespace decor
