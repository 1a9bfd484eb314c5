/*
 * At start, takes the current level from the race startup and draws this bike's top speed from
 * that level's range.
 */
#include "race/enemy_speed_handler.h"

#include "platform/engine/world_api.h"
#include "race/level_settings.h"
#include "race/race_startup.h"

namespace race {

void EnemySpeedHandler::describe(engine::ClassBuilder<EnemySpeedHandler>& b) {
    b.field("_motorbike_Controller", &EnemySpeedHandler::motorbike_controller);
}

void EnemySpeedHandler::on_start() {
    motorbike_controller = game_object().get_component<racekit::AIMotorbikeController>();
    int32_t level = RaceStartup::race_startup.deref(world()).current_level;
    // A level without a range leaves the controller's own top speed as it was.
    if (auto range = race::opponent_speed_range(level))
        motorbike_controller->top_speed = race::draw_opponent_speed(world().random(), *range);
}

THROTTLE_COMPONENT(EnemySpeedHandler)

}  // namespace race
