/*
 * Turns its object by the touch axes: an update works out a speed, scales it by frame time and
 * adds a small turn to the local rotation.
 */
#include "decor/scrollcontroller.h"

#include <algorithm>

#include "platform/engine/world_api.h"
#include "platform/kits/touch_input.h"

namespace decor {

void ScreenVector::describe(engine::RecordBuilder<ScreenVector>& b) {
    b.field("x", &ScreenVector::x);
    b.field("y", &ScreenVector::y);
}

void Scrollcontroller::describe(engine::ClassBuilder<Scrollcontroller>& b) {
    b.field("startingPosition", &Scrollcontroller::starting_position);
    b.field("startPos", &Scrollcontroller::start_pos);
    b.field("direction", &Scrollcontroller::direction);
    b.field("rotatespeed", &Scrollcontroller::rotate_speed);
    b.field("_startingPosition", &Scrollcontroller::starting_position_);
    b.field("controlSpeed", &Scrollcontroller::control_speed_);
    b.field("sensitivity", &Scrollcontroller::sensitivity);
    b.field("maxSpeed", &Scrollcontroller::max_speed);
}

void Scrollcontroller::on_update() {
    kits::TouchInput touch(world().input());
    if (touch.touch_supported())
        control_speed_ = std::min(touch.touch_delta().length() * sensitivity, static_cast<float>(max_speed));
    else
        control_speed_ = sensitivity * 3.0f;
    // From here the field holds degrees for this frame. Without touch, a sensitivity of 15 gives
    // 45 degrees per second, so 0.9 in a frame of 0.02 s at an axis value of 1.
    control_speed_ *= world().delta_time();
    engine::GameObject& o = game_object();
    engine::Vec3 turn{-control_speed_ * touch.get_axis("Vertical"), control_speed_ * touch.get_axis("Horizontal"), 0};
    // Normalizing keeps rounding errors from building up, since each frame's result is the next
    // frame's input.
    o.set_local_rotation((o.local_rotation() * engine::Quat::euler(turn)).normalized());
}

THROTTLE_COMPONENT(Scrollcontroller)

}  // namespace decor
