// The test drive: the rear wheels drive from the first space press on.

#include <gtest/gtest.h>

#include "platform/engine/wheel_collider.h"
#include "support/test_world.h"

using testing_support::TestWorld;

namespace {

TEST(TestDrive, DrivesFromTheFirstSpacePressAndNeverStops) {
    TestWorld t{"decor"};
    t.load("Showcase");
    auto torque = [&](const char* wheel) { return t.world.find(wheel)->get_component<engine::WheelCollider>()->motor_torque; };
    t.world.input().press_key("enter");
    t.frames(10);
    EXPECT_EQ(torque("Kart/RR"), 0);
    EXPECT_EQ(torque("Kart/RL"), 0);

    t.world.input().press_key("space");
    t.frames(1);
    EXPECT_EQ(torque("Kart/RR"), 300);
    EXPECT_EQ(torque("Kart/RL"), 300);

    // Held every frame: a brake from elsewhere is overridden.
    t.world.find("Kart/RR")->get_component<engine::WheelCollider>()->motor_torque = 0;
    t.frames(30);
    EXPECT_EQ(torque("Kart/RR"), 300);
}

}  // namespace
