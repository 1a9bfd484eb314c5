/*
 * Keeps its own Euler angles, read once at start, and overwrites the object's rotation with them
 * at every update.
 */
#include "decor/rotate.h"

#include "platform/engine/world_api.h"

namespace decor {

void Rotate::describe(engine::ClassBuilder<Rotate>& b) { b.field("angle", &Rotate::angle_); }

void Rotate::on_start() { angle_ = game_object().euler(); }

void Rotate::on_update() {
    angle_.y += world().delta_time() * 100.0f;
    game_object().set_euler(angle_);
}

THROTTLE_COMPONENT(Rotate)

}  // namespace decor
