/*
 * Update switches on the checkpoint at the current index, and a trigger hit on a tagged object
 * switches it off and moves the index on, so the next one appears at the following update.
 */
#include "race/check_points.h"

#include <string>

#include "platform/engine/errors.h"
#include "platform/engine/world_api.h"

namespace race {

void CheckPoints::describe(engine::ClassBuilder<CheckPoints>& b) {
    b.field("CheckPointsArray", &CheckPoints::check_points_array);
    b.field("Index", &CheckPoints::index);
    b.field("Count", &CheckPoints::count);
}

void CheckPoints::on_update() { engine::at(check_points_array, index)->set_active(true); }

void CheckPoints::on_trigger_enter(engine::GameObject& other) {
    log().info("Collider trigered");
    if (!other.compare_tag("CheckPoint")) return;
    log().info("Player pass checkPoint");
    engine::at(check_points_array, index)->set_active(false);
    index += 1;
    // Wraps to close the ring: with four checkpoints, index 3 becomes 4 and returns to 0.
    if (index > static_cast<int32_t>(check_points_array.size()) - 1) index = 0;
    count += 1;
    log().info("Count:" + std::to_string(count));
}

THROTTLE_COMPONENT(CheckPoints)

}  // namespace race
