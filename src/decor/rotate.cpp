/*
 * Spins its object by adding to a kept Euler angle, scaled by frame time.
 */
#include "decor/rotate.h"

#include "platform/engine/world_api.h"

void Rotate::describe(engine::ClassBuilder<Rotate>& b) { b.field("angle", &Rotate::angle); }

// Starting from the object's own angles preserves its x and z tilt.
void Rotate::on_start() { angle = game_object().euler(); }

void Rotate::on_update() {
    angle.y += world().delta_time() * 100.0f;
    game_object().set_euler(angle);
}

THROTTLE_COMPONENT(Rotate)
