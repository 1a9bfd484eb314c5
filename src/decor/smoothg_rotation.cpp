/*
 * Turns the showcase by dragging and eases it back on release. Each update first follows the
 * pointer, then either stops there or pulls the yaw towards its resting band.
 */
#include "decor/smoothg_rotation.h"

#include "platform/engine/world_api.h"

namespace decor {

void SmoothgRotation::describe(engine::ClassBuilder<SmoothgRotation>& b) {
    b.field("pressed", &SmoothgRotation::pressed_);
    b.field("startpoint", &SmoothgRotation::start_point_);
    b.field("currentPoint", &SmoothgRotation::current_point_);
    b.field("totaldistance", &SmoothgRotation::total_distance_);
    b.op("SwingOpen", &SmoothgRotation::swing_open);
}

void SmoothgRotation::on_update() {
    const engine::PointerState& pointer = world().input().mouse();
    const float dt = world().delta_time();
    engine::GameObject& o = game_object();
    if (pointer.went_down) start_point_ = pointer.x;
    if (pointer.held) {
        pressed_ = true;
        current_point_ = pointer.x;
        total_distance_ = start_point_ - current_point_;
        // Dragging from x 400 to x 300 gives 100 / 5 + 90, a target yaw of 110. On the frame of
        // the press both points are equal, so nothing turns.
        if (total_distance_ != 0)
            o.set_rotation(engine::slerp(o.rotation(), engine::Quat::euler({0, total_distance_ / 5.0f + 90.0f, 0}), dt * 6.0f));
    } else {
        pressed_ = false;
    }
    float yaw = o.local_euler().y;
    // The easing aims at 99, inside the band, but ends once the yaw enters it.
    if ((yaw >= 90.0f && yaw <= 102.0f) || pressed_) return;
    o.set_rotation(engine::slerp(o.rotation(), engine::Quat::euler({0, 99, 0}), dt * 5.0f));
}

// An all-zero quaternion is no rotation at all; the showcase is left unturned instead.
void SmoothgRotation::on_disable() { game_object().set_rotation(engine::Quat::identity()); }

THROTTLE_COMPONENT(SmoothgRotation)

}  // namespace decor
