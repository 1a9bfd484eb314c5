/*
 * Sets an object's yaw each frame by slerps scaled with the frame time, following the drag
 * distance while the pointer is held and otherwise easing towards 99 degrees.
 */
#include "decor/smoothg_rotation.h"

#include "platform/engine/world_api.h"

void SmoothgRotation::describe(engine::ClassBuilder<SmoothgRotation>& b) {
    b.field("pressed", &SmoothgRotation::pressed);
    b.field("startpoint", &SmoothgRotation::startpoint);
    b.field("currentPoint", &SmoothgRotation::currentPoint);
    b.field("totaldistance", &SmoothgRotation::totaldistance);
    b.op("SwingOpen", &SmoothgRotation::SwingOpen);
}

void SmoothgRotation::on_update() {
    const engine::PointerState& pointer = world().input().mouse();
    const float dt = world().delta_time();
    engine::GameObject& o = game_object();
    if (pointer.went_down) startpoint = pointer.x;
    if (pointer.held) {
        pressed = true;
        currentPoint = pointer.x;
        // A drag of 50 pixels towards smaller x gives a target yaw of 50 / 5 + 90 = 100 degrees.
        totaldistance = startpoint - currentPoint;
        if (totaldistance != 0)
            o.set_rotation(engine::slerp(o.rotation(), engine::Quat::euler({0, totaldistance / 5.0f + 90.0f, 0}), dt * 6.0f));
    } else {
        pressed = false;
    }
    float yaw = o.local_euler().y;
    // The easing target of 99 lies inside this band, so the turn ends near the band's edge: coming
    // from 130, it stops at about 102.
    if ((yaw >= 90.0f && yaw <= 102.0f) || pressed) return;
    o.set_rotation(engine::slerp(o.rotation(), engine::Quat::euler({0, 99, 0}), dt * 5.0f));
}

// An all-zero quaternion is no rotation at all; the showcase is left unturned instead.
void SmoothgRotation::on_disable() { game_object().set_rotation(engine::Quat::identity()); }

THROTTLE_COMPONENT(SmoothgRotation)
