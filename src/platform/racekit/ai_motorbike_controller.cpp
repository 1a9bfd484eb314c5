/*
 * Keeps a computer-driven bike's settings and, in stats(), fills the ratings left at 0 from the
 * roster classes loaded by on_create.
 */
#include "platform/racekit/ai_motorbike_controller.h"

#include <exception>

#include "platform/engine/scene_catalog.h"
#include "platform/engine/world_api.h"
#include "platform/racekit/ai_rider.h"

namespace racekit {

void AIMotorbikeController::describe(engine::ClassBuilder<AIMotorbikeController>& b) {
    b.field("topSpeed", &AIMotorbikeController::top_speed);
    b.field("braking", &AIMotorbikeController::braking);
    b.field("handling", &AIMotorbikeController::handling);
    b.field("torque", &AIMotorbikeController::torque);
    b.field("controlsOn", &AIMotorbikeController::controls_on);
}

void AIMotorbikeController::on_create() {
    try {
        classes_ = bike_classes(read_bike_roster(world().catalog()));
    } catch (const std::exception& e) {
        // The bike carries on without a roster: classes_ stays empty and matched_bike gives the
        // default ratings of 30.
        log().error(std::string("AIMotorbikeController: ") + e.what());
    }
}

BikeStats AIMotorbikeController::stats() const {
    // Between classes of 70 and 80 km/h with braking 30 and 40, a top speed of 75 gives 35.
    BikeStats s = matched_bike(classes_, top_speed);
    if (braking > 0) s.braking = braking;
    if (handling > 0) s.handling = handling;
    if (torque > 0) s.torque = torque;
    return s;
}

THROTTLE_COMPONENT(AIMotorbikeController)

}  // namespace racekit
