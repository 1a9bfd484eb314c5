/*
 * Latches on the space key and from then on drives both rear wheels.
 */
#include "decor/car_script.h"

#include "platform/engine/world_api.h"
#include "platform/kits/touch_input.h"

void carScript::describe(engine::ClassBuilder<carScript>& b) {
    b.field("wheelRR", &carScript::wheelRR);
    b.field("wheelRL", &carScript::wheelRL);
    b.field("enginePower", &carScript::enginePower);
    b.field("go", &carScript::go);
}

void carScript::on_update() {
    if (kits::TouchInput(world().input()).GetKeyDown("space")) go = true;
    if (!go) return;
    // Written on every update once latched, so a changed enginePower takes effect on the next one.
    wheelRR->motorTorque = static_cast<float>(enginePower);
    wheelRL->motorTorque = static_cast<float>(enginePower);
}

THROTTLE_COMPONENT(carScript)
