#pragma once
// A camera: on or off, and its field of view in degrees.

#include "platform/engine/component.h"

namespace engine {

class Camera : public Component {
    THROTTLE_CLASS(Camera)
public:
    static void describe(ClassBuilder<Camera>& b);
    float field_of_view = 60;
    nlohmann::ordered_json describe() const override;
    void describe_into(nlohmann::ordered_json& object) const override;
};

}  // namespace engine
