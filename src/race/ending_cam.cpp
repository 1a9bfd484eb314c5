/*
 * Looks up the object tagged "Player" whenever it has no target, then zooms on it at every update.
 */
#include "race/ending_cam.h"

#include "platform/engine/world_api.h"
#include "race/starting_cam.h"

namespace race {

void EndingCam::describe(engine::ClassBuilder<EndingCam>& b) { b.field("target", &EndingCam::target); }

void EndingCam::on_update() {
    if (!target) target = world().find_with_tag("Player");
    if (target) zoom_on_target(game_object(), *target);
}

THROTTLE_COMPONENT(EndingCam)

}  // namespace race
