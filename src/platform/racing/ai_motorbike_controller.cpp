/*
 * Registers the AI bike's tuning fields by name; Racer reads them to ride the bike and switches
 * controlsOn.
 */
#include "platform/racing/ai_motorbike_controller.h"

namespace racing {

void AIMotorbikeController::describe(engine::ClassBuilder<AIMotorbikeController>& b) {
    b.field("topSpeed", &AIMotorbikeController::topSpeed);
    b.field("acceleration", &AIMotorbikeController::acceleration);
    b.field("controlsOn", &AIMotorbikeController::controlsOn);
}

THROTTLE_COMPONENT(AIMotorbikeController)

}  // namespace racing
