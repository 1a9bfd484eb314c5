#pragma once
// A skinned mesh renderer: the rider model is shared, the material dresses it.

#include <string>

#include "platform/engine/component.h"

namespace engine {

class SkinnedMeshRenderer : public Component {
    THROTTLE_CLASS(SkinnedMeshRenderer)
public:
    static void describe(ClassBuilder<SkinnedMeshRenderer>& b);
    std::string material;
    void describe_into(nlohmann::ordered_json& object) const override { object["material"] = material; }
};

}  // namespace engine
