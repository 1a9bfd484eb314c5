/*
 * Turns the object each update by the touch axes, at a speed taken from the swipe or, without
 * touch support, from the sensitivity alone.
 */
#include "decor/scrollcontroller.h"

#include <algorithm>

#include "platform/engine/world_api.h"
#include "platform/kits/touch_input.h"

void ScreenVector::describe(engine::RecordBuilder<ScreenVector>& b) {
    b.field("x", &ScreenVector::x);
    b.field("y", &ScreenVector::y);
}

void Scrollcontroller::describe(engine::ClassBuilder<Scrollcontroller>& b) {
    b.field("startingPosition", &Scrollcontroller::startingPosition);
    b.field("startPos", &Scrollcontroller::startPos);
    b.field("direction", &Scrollcontroller::direction);
    b.field("rotatespeed", &Scrollcontroller::rotatespeed);
    b.field("_startingPosition", &Scrollcontroller::_startingPosition);
    b.field("controlSpeed", &Scrollcontroller::controlSpeed);
    b.field("sensitivity", &Scrollcontroller::sensitivity);
    b.field("maxSpeed", &Scrollcontroller::maxSpeed);
}

void Scrollcontroller::on_update() {
    kits::TouchInput touch(world().input());
    // With the default settings a swipe of length 20 gives 300, capped to 250; without touch the
    // speed is 45.
    if (touch.touchSupported())
        controlSpeed = std::min(touch.touchDelta().length() * sensitivity, static_cast<float>(maxSpeed));
    else
        controlSpeed = sensitivity * 3.0f;
    // Makes the speed a per-second figure: 45 over a 0.02 s frame is 0.9 degrees at full axis.
    controlSpeed *= world().delta_time();
    engine::GameObject& o = game_object();
    engine::Vec3 turn{-controlSpeed * touch.GetAxis("Vertical"), controlSpeed * touch.GetAxis("Horizontal"), 0};
    // Multiplying on the right turns about the object's own axes, and normalising stops rounding
    // errors from building up.
    o.set_local_rotation((o.local_rotation() * engine::Quat::euler(turn)).normalized());
}

THROTTLE_COMPONENT(Scrollcontroller)
