#pragma once
// One garage bike: its values, caps, upgrade levels, price and scene pieces.
// Its place in the roster is its bike number everywhere, stored keys included.

#include <cstdint>
#include <string>

#include "platform/engine/bindings.h"
#include "platform/engine/game_object.h"

namespace menu {

struct BikeAttributes {
    THROTTLE_RECORD(BikeAttributes)
    static void describe(engine::RecordBuilder<BikeAttributes>& b);

    int32_t speed_value = 0;
    int32_t braking_value = 0;
    int32_t handling_value = 0;
    int32_t torque_value = 0;
    int32_t locked_status = 0;  // 0 locked, anything else owned
    engine::Ref<engine::GameObject> bike_model;
    engine::Ref<engine::GameObject> lock_image;
    engine::Ref<engine::GameObject> selected_bike_image;
    std::string bike_sprite;
    std::string bike_name;
    int32_t bike_price = 0;
    int32_t max_speed = 0;
    int32_t max_braking = 0;
    int32_t max_handling = 0;
    int32_t max_torque = 0;
    int32_t speed_level = 1;
    int32_t braking_level = 1;
    int32_t handling_level = 1;
    int32_t torque_level = 1;
};

}  // namespace menu
