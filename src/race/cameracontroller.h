#pragma once
// Cycles the race cameras on the camera button and chases the target with the
// camera it switched to.

#include <cmath>
#include <vector>

#include "platform/engine/camera.h"
#include "platform/engine/component.h"

namespace race {

// The control state of the second vehicle kit; kept for the scene, unread.
struct OutsideControls {
    THROTTLE_RECORD(OutsideControls)
    static void describe(engine::RecordBuilder<OutsideControls>& b);
    float vertical = 0;
    float horizontal = 0;
    bool brake = false;
};

class Cameracontroller : public engine::Component {
    THROTTLE_CLASS(Cameracontroller)
public:
    static void describe(engine::ClassBuilder<Cameracontroller>& b);

    engine::Ref<engine::Camera> around_camera;
    engine::Ref<engine::GameObject> camera_target;
    engine::Ref<engine::Camera> current_camera;
    std::vector<engine::Ref<engine::Camera>> my_cameras;
    float dist = 3;
    float height = 1;
    float distance = 3;
    float x_speed = 10, y_speed = 10;
    float y_min_limit = -90, y_max_limit = 90;
    float distance_min = 2, distance_max = 10;
    float x = 0, y = 0;
    float smooth_time = 0.2f;
    float x_smooth = 0, y_smooth = 0, x_velocity = 0, y_velocity = 0;
    float current_target_angle = 0;
    engine::Ref<engine::GameObject> ctrl_hub;
    OutsideControls outside_controls;
    int32_t active = 0;

    void on_start() override;
    void on_late_update() override;
    void camera_view();

private:
    const engine::Quat& tilt();
    float tilt_height_ = NAN, tilt_roll_ = NAN;
    engine::Quat tilt_;
};

}  // namespace race
