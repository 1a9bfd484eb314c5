/*
 * Registers each field of a garage bike's record under a string name with the engine's record
 * builder, which ties that name to the member that holds the value.
 */
#include "menu/bike_attributes.h"

namespace menu {

void BikeAttributes::describe(engine::RecordBuilder<BikeAttributes>& b) {
    using A = BikeAttributes;
    b.field("SpeedValue", &A::speed_value);
    b.field("BreakingValue", &A::braking_value);
    b.field("HandlingValue", &A::handling_value);
    b.field("TorqueValue", &A::torque_value);
    b.field("LockedStatus", &A::locked_status);
    b.field("BikeModel", &A::bike_model);
    b.field("LockImage", &A::lock_image);
    b.field("SelectedBikeImage", &A::selected_bike_image);
    b.field("BikeSprite", &A::bike_sprite);
    b.field("BikeName", &A::bike_name);
    b.field("BikePrice", &A::bike_price);
    b.field("MaxSpeed", &A::max_speed);
    b.field("MaxBreaking", &A::max_braking);
    b.field("MaxHandling", &A::max_handling);
    b.field("MaxTorque", &A::max_torque);
    b.field("SpeedLevel", &A::speed_level);
    b.field("BreakingLevel", &A::braking_level);
    // Small h here, unlike its three sibling levels; the registered string stands apart from the
    // member's name, so renaming the member leaves it unchanged.
    b.field("handlingLevel", &A::handling_level);
    b.field("TorqueLevel", &A::torque_level);
}

}  // namespace menu
