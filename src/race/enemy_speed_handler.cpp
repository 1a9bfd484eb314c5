#include "race/enemy_speed_handler.h"

#include "platform/engine/world_api.h"
#include "race/level_settings.h"
#include "race/race_startup.h"

void EnemySpeedHandler::describe(engine::ClassBuilder<EnemySpeedHandler>& b) {
    b.field("_motorbike_Controller", &EnemySpeedHandler::_motorbike_Controller);
}

void EnemySpeedHandler::on_start() {
    _motorbike_Controller = game_object().get_component<racing::AIMotorbikeController>();
    int32_t level = RaceStartup::_racesStartUp.deref(world()).CurrentLevele;
    if (auto range = race::opponent_speed_range(level))
        _motorbike_Controller->topSpeed = race::draw_opponent_speed(world().random(), *range);
}

THROTTLE_COMPONENT(EnemySpeedHandler)
