/*
 * Binds every BikeAttributes field to a text name through its member pointer, so the engine's
 * bindings can reach it by that name. The compiler doesn't check the strings against the members:
 * renaming a member leaves its string unchanged, and a new field stays unbound until it gets a
 * line here.
 */
#include "menu/bike_attributes.h"

void BikeAttributes::describe(engine::RecordBuilder<BikeAttributes>& b) {
    using A = BikeAttributes;
    b.field("SpeedValue", &A::SpeedValue);
    b.field("BreakingValue", &A::BreakingValue);
    b.field("HandlingValue", &A::HandlingValue);
    b.field("TorqueValue", &A::TorqueValue);
    b.field("LockedStatus", &A::LockedStatus);
    b.field("BikeModel", &A::BikeModel);
    b.field("LockImage", &A::LockImage);
    b.field("SelectedBikeImage", &A::SelectedBikeImage);
    b.field("BikeSprite", &A::BikeSprite);
    b.field("BikeName", &A::BikeName);
    b.field("BikePrice", &A::BikePrice);
    b.field("MaxSpeed", &A::MaxSpeed);
    b.field("MaxBreaking", &A::MaxBreaking);
    b.field("MaxHandling", &A::MaxHandling);
    b.field("MaxTorque", &A::MaxTorque);
    b.field("SpeedLevel", &A::SpeedLevel);
    b.field("BreakingLevel", &A::BreakingLevel);
    b.field("handlingLevel", &A::handlingLevel);
    b.field("TorqueLevel", &A::TorqueLevel);
}
