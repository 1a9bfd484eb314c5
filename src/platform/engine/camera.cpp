/*
 * Gives scene data the field of view by name, and reports the camera's state as JSON under the
 * object's "camera" key.
 */
#include "platform/engine/camera.h"

#include "platform/engine/field_json.h"

namespace engine {

void Camera::describe(ClassBuilder<Camera>& b) { b.field("fieldOfView", &Camera::field_of_view); }

nlohmann::ordered_json Camera::describe() const { return {{"enabled", enabled()}, {"fov", float_json(field_of_view)}}; }

void Camera::describe_into(nlohmann::ordered_json& object) const { object["camera"] = describe(); }

THROTTLE_COMPONENT(Camera)

}  // namespace engine
