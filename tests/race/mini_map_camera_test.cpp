// The minimap camera follows the player found when it starts.

#include <gtest/gtest.h>

#include "race/mini_map_camera.h"
#include "support/test_world.h"

using testing_support::TestWorld;

namespace {

// The second position differs on all three axes, so it shows that height is copied too, with no
// offset kept above the bike.
TEST(MiniMap, SitsOnThePlayer) {
    TestWorld t{"decor"};
    t.load("Cameras");
    t.frames(1);
    EXPECT_EQ(t.world.find("MiniMap")->position(), (engine::Vec3{10, 0, 50}));
    t.world.find("Bike")->set_position({12, 1, 70});
    t.frames(1);
    EXPECT_EQ(t.world.find("MiniMap")->position(), (engine::Vec3{12, 1, 70}));
}

// The tag is missing only during the first frame, when the camera searches; restoring it
// afterwards changes nothing in five more frames.
TEST(MiniMap, WithoutAPlayerAtStartItStaysAndNeverLooksAgain) {
    TestWorld t{"decor"};
    t.load("Cameras");
    t.world.find("Bike")->set_tag("Untagged");
    t.frames(1);
    t.world.find("Bike")->set_tag("Player");
    t.frames(5);
    EXPECT_EQ(t.world.find("MiniMap")->position(), (engine::Vec3{0, 100, 0}));
}

}  // namespace
