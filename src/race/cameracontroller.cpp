#include "race/cameracontroller.h"

#include <cmath>
#include <numbers>

#include "platform/engine/errors.h"
#include "platform/engine/hot.h"
#include "platform/engine/rigidbody.h"
#include "platform/engine/world_api.h"

namespace race {

namespace {

THROTTLE_HOT float blend(float a, float b, float t) { return a + (b - a) * engine::clamp01(t); }

// A way on the ground, as the sine and cosine of its yaw (x and z of a unit vector).
struct Heading {
    float s = 0, c = 1;
};

// The way an object faces, flattened onto the ground; false when it points
// straight up or down and has no such way.
THROTTLE_HOT bool heading_of(const engine::Quat& q, Heading& out) {
    const engine::Vec3 f = q * engine::Vec3{0, 0, 1};
    float len = std::sqrt(f.x * f.x + f.z * f.z);
    if (len < 1e-4f) return false;
    out = {f.x / len, f.z / len};
    return true;
}

// From `from` towards `to` by the share `t` of the shorter way round.
THROTTLE_HOT Heading turn_towards(const Heading& from, const Heading& to, float t) {
    float gap = std::atan2(from.c * to.s - from.s * to.c, from.c * to.c + from.s * to.s);
    float s = std::sin(gap * engine::clamp01(t)), c = std::cos(gap * engine::clamp01(t));
    return {from.s * c + from.c * s, from.c * c - from.s * s};
}

// A turn about the vertical to `h`, from the half angle's cosine and sine.
THROTTLE_HOT engine::Quat yaw_rotation(const Heading& h) {
    float c2 = (1 + h.c) * 0.5f;
    if (c2 < 1e-8f) return {0, 1, 0, 0};
    float c = std::sqrt(c2);
    return {0, h.s / (2 * c), 0, c};
}

// The roll of a rotation in degrees, -180 to 180; a bike standing upright has none.
THROTTLE_HOT float roll_of(const engine::Quat& q) {
    float up_x = 2 * (q.w * q.z + q.x * q.y);
    if (up_x == 0) return 0;
    return std::atan2(up_x, 1 - 2 * (q.x * q.x + q.z * q.z)) * 180.0f / std::numbers::pi_v<float>;
}

}  // namespace

void OutsideControls::describe(engine::RecordBuilder<OutsideControls>& b) {
    b.field("Vertical", &OutsideControls::vertical);
    b.field("Horizontal", &OutsideControls::horizontal);
    b.field("Brake", &OutsideControls::brake);
}

void Cameracontroller::describe(engine::ClassBuilder<Cameracontroller>& b) {
    b.field("aroundCamera", &Cameracontroller::around_camera);
    b.field("cameraTarget", &Cameracontroller::camera_target);
    b.field("currentCamera", &Cameracontroller::current_camera);
    b.field("mycameras", &Cameracontroller::my_cameras);
    b.field("dist", &Cameracontroller::dist);
    b.field("height", &Cameracontroller::height);
    b.field("distance", &Cameracontroller::distance);
    b.field("xSpeed", &Cameracontroller::x_speed);
    b.field("ySpeed", &Cameracontroller::y_speed);
    b.field("yMinLimit", &Cameracontroller::y_min_limit);
    b.field("yMaxLimit", &Cameracontroller::y_max_limit);
    b.field("distanceMin", &Cameracontroller::distance_min);
    b.field("distanceMax", &Cameracontroller::distance_max);
    b.field("x", &Cameracontroller::x);
    b.field("y", &Cameracontroller::y);
    b.field("smoothTime", &Cameracontroller::smooth_time);
    b.field("xSmooth", &Cameracontroller::x_smooth);
    b.field("ySmooth", &Cameracontroller::y_smooth);
    b.field("xVelocity", &Cameracontroller::x_velocity);
    b.field("yVelocity", &Cameracontroller::y_velocity);
    b.field("currentTargetAngle", &Cameracontroller::current_target_angle);
    b.field("ctrlHub", &Cameracontroller::ctrl_hub);
    b.field("outsideControls", &Cameracontroller::outside_controls);
    b.field("Active", &Cameracontroller::active);
    b.op("CameraView", &Cameracontroller::camera_view);
}

void Cameracontroller::on_start() {
    if (auto* body = game_object().get_component<engine::Rigidbody>()) body->freeze_rotation = true;
    if (camera_target) current_target_angle = camera_target->euler().z;
}

void Cameracontroller::camera_view() {
    engine::at(my_cameras, active)->set_enabled(false);
    active += 1;
    if (active > static_cast<int32_t>(my_cameras.size()) - 1) active = 0;
    engine::Camera& next = *engine::at(my_cameras, active);
    next.set_enabled(true);
    // The chase step steers whichever camera the button switched to.
    current_camera = &next;
}

THROTTLE_HOT void Cameracontroller::on_late_update() {
    if (!current_camera || !camera_target) return;
    engine::GameObject& cam = current_camera->game_object();
    const engine::GameObject& target = *camera_target;
    float dt = world().delta_time();

    const engine::Quat aim = target.rotation();
    const engine::Vec3 at = target.position();
    // The camera turns from the way it faces towards the way the target faces,
    // along the shorter way round.
    Heading facing, wanted;
    if (!heading_of(cam.rotation(), facing)) facing = {};
    if (!heading_of(aim, wanted)) wanted = facing;
    const Heading yaw = turn_towards(facing, wanted, 3.0f * dt);
    float cam_height = blend(cam.position().y, at.y + height, 2.0f * dt);
    engine::Vec3 place = at - engine::Vec3{yaw.s, 0, yaw.c} * dist;
    place.y = cam_height;
    cam.set_position(place);
    // It looks at the target; the rotation set last, below, is the one it keeps.

    // Tilted a tenth of the target's roll, which it keeps while the target is upright.
    float roll = roll_of(aim);
    if (roll != 0 && std::fabs(roll) != 180) current_target_angle = roll / 10.0f;
    cam.set_rotation(yaw_rotation(yaw) * tilt());
}

// Pitched down by the height and rolled with the target, worked out again only
// when either changes.
THROTTLE_HOT const engine::Quat& Cameracontroller::tilt() {
    if (height != tilt_height_ || current_target_angle != tilt_roll_) {
        tilt_height_ = height;
        tilt_roll_ = current_target_angle;
        tilt_ = engine::Quat::euler({height * 10.0f, 0, current_target_angle});
    }
    return tilt_;
}

THROTTLE_COMPONENT(Cameracontroller)

}  // namespace race
