#pragma once
// One rider of the line-up: name, price, ownership and scene pieces.

#include <cstdint>
#include <string>

#include "platform/engine/bindings.h"
#include "platform/engine/game_object.h"

namespace menu {

struct CharacterSpecifications {
    THROTTLE_RECORD(CharacterSpecifications)
    static void describe(engine::RecordBuilder<CharacterSpecifications>& b);

    std::string character_name;
    int32_t price = 0;
    engine::Ref<engine::GameObject> character_model;
    int32_t lock_status = 0;  // 0 locked, anything else owned
    engine::Ref<engine::GameObject> lock_image;
    engine::Ref<engine::GameObject> disabled_image;
};

}  // namespace menu
