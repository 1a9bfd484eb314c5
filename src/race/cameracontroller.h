#pragma once
// Cycles the race cameras on the camera button and chases the target with the
// camera it switched to.

#include <cmath>
#include <vector>

#include "platform/engine/camera.h"
#include "platform/engine/component.h"

// The control state of the second vehicle kit; kept for the scene, unread.
struct OutsideControls {
    THROTTLE_RECORD(OutsideControls)
    static void describe(engine::RecordBuilder<OutsideControls>& b);
    float Vertical = 0;
    float Horizontal = 0;
    bool Brake = false;
};

class Cameracontroller : public engine::Component {
    THROTTLE_CLASS(Cameracontroller)
public:
    static void describe(engine::ClassBuilder<Cameracontroller>& b);

    engine::Ref<engine::Camera> aroundCamera;
    engine::Ref<engine::GameObject> cameraTarget;
    engine::Ref<engine::Camera> currentCamera;
    std::vector<engine::Ref<engine::Camera>> mycameras;
    float dist = 3;
    float height = 1;
    float distance = 3;
    float xSpeed = 10, ySpeed = 10;
    float yMinLimit = -90, yMaxLimit = 90;
    float distanceMin = 2, distanceMax = 10;
    float x = 0, y = 0;
    float smoothTime = 0.2f;
    float xSmooth = 0, ySmooth = 0, xVelocity = 0, yVelocity = 0;
    float currentTargetAngle = 0;
    engine::Ref<engine::GameObject> ctrlHub;
    OutsideControls outsideControls;
    int32_t Active = 0;

    void on_start() override;
    void on_late_update() override;
    void CameraView();

private:
    const engine::Quat& tilt();
    float tilt_height_ = NAN, tilt_roll_ = NAN;
    engine::Quat tilt_;
};
