#pragma once
// One garage bike: its values, caps, upgrade levels, price and scene pieces.
// Its place in the roster is its bike number everywhere, stored keys included.

#include <cstdint>
#include <string>

#include "platform/engine/bindings.h"
#include "platform/engine/game_object.h"

struct BikeAttributes {
    THROTTLE_RECORD(BikeAttributes)
    static void describe(engine::RecordBuilder<BikeAttributes>& b);

    int32_t SpeedValue = 0;
    int32_t BreakingValue = 0;
    int32_t HandlingValue = 0;
    int32_t TorqueValue = 0;
    int32_t LockedStatus = 0;  // 0 locked, anything else owned
    engine::Ref<engine::GameObject> BikeModel;
    engine::Ref<engine::GameObject> LockImage;
    engine::Ref<engine::GameObject> SelectedBikeImage;
    std::string BikeSprite;
    std::string BikeName;
    int32_t BikePrice = 0;
    int32_t MaxSpeed = 0;
    int32_t MaxBreaking = 0;
    int32_t MaxHandling = 0;
    int32_t MaxTorque = 0;
    int32_t SpeedLevel = 1;
    int32_t BreakingLevel = 1;
    int32_t handlingLevel = 1;
    int32_t TorqueLevel = 1;
};
