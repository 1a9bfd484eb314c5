/*
 * Polls for the space key and latches go_, which no code here clears. From that same update on,
 * both wheels are given engine_power again each time, so a changed power applies at the next
 * update.
 */
#include "decor/car_script.h"

#include "platform/engine/world_api.h"
#include "platform/kits/touch_input.h"

namespace decor {

void carScript::describe(engine::ClassBuilder<carScript>& b) {
    b.field("wheelRR", &carScript::wheel_rr);
    b.field("wheelRL", &carScript::wheel_rl);
    b.field("enginePower", &carScript::engine_power);
    b.field("go", &carScript::go_);
}

void carScript::on_update() {
    if (kits::TouchInput(world().input()).get_key_down("space")) go_ = true;
    if (!go_) return;
    wheel_rr->motor_torque = static_cast<float>(engine_power);
    wheel_rl->motor_torque = static_cast<float>(engine_power);
}

THROTTLE_COMPONENT(carScript)

}  // namespace decor
