#include "race/cameracontroller.h"

#include <cmath>
#include <numbers>

#include "platform/engine/errors.h"
#include "platform/engine/rigidbody.h"
#include "platform/engine/world_api.h"

namespace {

float blend(float a, float b, float t) { return a + (b - a) * engine::clamp01(t); }

// Blends along the shorter way round.
float blend_angle(float a, float b, float t) {
    float delta = std::fmod(b - a, 360.0f);
    if (delta < 0) delta += 360.0f;
    if (delta > 180.0f) delta -= 360.0f;
    return a + delta * engine::clamp01(t);
}

float roll_of(const engine::GameObject& o) { return o.euler().z; }

}  // namespace

void OutsideControls::describe(engine::RecordBuilder<OutsideControls>& b) {
    b.field("Vertical", &OutsideControls::Vertical);
    b.field("Horizontal", &OutsideControls::Horizontal);
    b.field("Brake", &OutsideControls::Brake);
}

void Cameracontroller::describe(engine::ClassBuilder<Cameracontroller>& b) {
    b.field("aroundCamera", &Cameracontroller::aroundCamera);
    b.field("cameraTarget", &Cameracontroller::cameraTarget);
    b.field("currentCamera", &Cameracontroller::currentCamera);
    b.field("mycameras", &Cameracontroller::mycameras);
    b.field("dist", &Cameracontroller::dist);
    b.field("height", &Cameracontroller::height);
    b.field("distance", &Cameracontroller::distance);
    b.field("xSpeed", &Cameracontroller::xSpeed);
    b.field("ySpeed", &Cameracontroller::ySpeed);
    b.field("yMinLimit", &Cameracontroller::yMinLimit);
    b.field("yMaxLimit", &Cameracontroller::yMaxLimit);
    b.field("distanceMin", &Cameracontroller::distanceMin);
    b.field("distanceMax", &Cameracontroller::distanceMax);
    b.field("x", &Cameracontroller::x);
    b.field("y", &Cameracontroller::y);
    b.field("smoothTime", &Cameracontroller::smoothTime);
    b.field("xSmooth", &Cameracontroller::xSmooth);
    b.field("ySmooth", &Cameracontroller::ySmooth);
    b.field("xVelocity", &Cameracontroller::xVelocity);
    b.field("yVelocity", &Cameracontroller::yVelocity);
    b.field("currentTargetAngle", &Cameracontroller::currentTargetAngle);
    b.field("ctrlHub", &Cameracontroller::ctrlHub);
    b.field("outsideControls", &Cameracontroller::outsideControls);
    b.field("Active", &Cameracontroller::Active);
    b.op("CameraView", &Cameracontroller::CameraView);
}

void Cameracontroller::on_start() {
    if (auto* body = game_object().get_component<engine::Rigidbody>()) body->freezeRotation = true;
    if (cameraTarget) currentTargetAngle = roll_of(*cameraTarget);
}

void Cameracontroller::CameraView() {
    engine::at(mycameras, Active)->set_enabled(false);
    Active += 1;
    if (Active > static_cast<int32_t>(mycameras.size()) - 1) Active = 0;
    engine::Camera& next = *engine::at(mycameras, Active);
    next.set_enabled(true);
    // The chase step steers whichever camera the button switched to.
    currentCamera = &next;
}

void Cameracontroller::on_late_update() {
    if (!currentCamera || !cameraTarget) return;
    engine::GameObject& cam = currentCamera->game_object();
    const engine::GameObject& target = *cameraTarget;
    float dt = world().delta_time();

    const engine::Vec3 aim = target.euler();
    const engine::Vec3 at = target.position();
    // The camera's yaw, read off the way it faces: what its Euler angles give, for less.
    const engine::Vec3 facing = cam.forward();
    float yaw = blend_angle(std::atan2(facing.x, facing.z) * 180.0f / std::numbers::pi_v<float>, aim.y, 3.0f * dt);
    float cam_height = blend(cam.position().y, at.y + height, 2.0f * dt);
    float turn = yaw * std::numbers::pi_v<float> / 180.0f;
    engine::Vec3 place = at - engine::Vec3{std::sin(turn), 0, std::cos(turn)} * dist;
    place.y = cam_height;
    cam.set_position(place);
    // It looks at the target; the rotation set last, below, is the one it keeps.

    float roll = aim.z;
    if (roll > 0 && roll < 180) currentTargetAngle = roll / 10.0f;
    else if (roll > 180) currentTargetAngle = (360.0f - roll) / -10.0f;
    cam.set_euler({height * 10.0f, yaw, currentTargetAngle});
}

THROTTLE_COMPONENT(Cameracontroller)
