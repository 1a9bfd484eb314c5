/*
 * Each update switches on the checkpoint at Index. Entering a trigger tagged CheckPoint switches
 * it off and moves Index on, so the next update lights the following one.
 */
#include "race/check_points.h"

#include <string>

#include "platform/engine/errors.h"
#include "platform/engine/world_api.h"

void CheckPoints::describe(engine::ClassBuilder<CheckPoints>& b) {
    b.field("CheckPointsArray", &CheckPoints::CheckPointsArray);
    b.field("Index", &CheckPoints::Index);
    b.field("Count", &CheckPoints::Count);
}

void CheckPoints::on_update() { engine::at(CheckPointsArray, Index)->set_active(true); }

void CheckPoints::on_trigger_enter(engine::GameObject& other) {
    log().info("Collider trigered");
    if (!other.compare_tag("CheckPoint")) return;
    log().info("Player pass checkPoint");
    engine::at(CheckPointsArray, Index)->set_active(false);
    Index += 1;
    // Wraps after the last entry: with 4 checkpoints, Index 3 becomes 4 and goes back to 0.
    if (Index > static_cast<int32_t>(CheckPointsArray.size()) - 1) Index = 0;
    Count += 1;
    log().info("Count:" + std::to_string(Count));
}

THROTTLE_COMPONENT(CheckPoints)
