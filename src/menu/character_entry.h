#pragma once
// One rider of the line-up: name, price, ownership and scene pieces.

#include <cstdint>
#include <string>

#include "platform/engine/bindings.h"
#include "platform/engine/game_object.h"

struct CharacterSpecifications {
    THROTTLE_RECORD(CharacterSpecifications)
    static void describe(engine::RecordBuilder<CharacterSpecifications>& b);

    std::string CharacterName;
    int32_t Price = 0;
    engine::Ref<engine::GameObject> CharacterModel;
    int32_t LockStatus = 0;  // 0 locked, anything else owned
    engine::Ref<engine::GameObject> LockImage;
    engine::Ref<engine::GameObject> DisabledImage;
};
