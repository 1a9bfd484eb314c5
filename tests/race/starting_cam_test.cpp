// The intro camera's glide towards its fixed point beside the player.

#include <gtest/gtest.h>

#include "platform/engine/camera.h"
#include "race/starting_cam.h"
#include "support/test_world.h"

using testing_support::TestWorld;

namespace {

void expect_near(const engine::Vec3& a, const engine::Vec3& b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

class IntroCam : public ::testing::Test {
protected:
    void SetUp() override { t.load("Cameras"); }
    engine::GameObject& cam() { return *t.world.find("IntroCam"); }
    race::StartingCam& glide() { return *cam().get_component<race::StartingCam>(); }
    TestWorld t{"decor"};
};

// The first frame both fixes the target and makes the first step: a fifth of the way from the
// origin to (8, 1, 54) is (1.6, 0.2, 10.8).
TEST_F(IntroCam, GlidesAFifthOfTheRemainingWayEachFrameToAPointFixedWhenThePlayerWasFound) {
    t.frames(1);
    const engine::Vec3 end{8, 1, 54};
    expect_near(glide().new_pos, end);
    engine::Vec3 p = cam().position();
    expect_near(p, engine::Vec3{0, 0, 0} + (end - engine::Vec3{}) * 0.2f);

    // The player rides on; the glide still ends where it was aimed.
    t.world.find("Bike")->set_position({10, 0, 80});
    for (int i = 0; i < 5; ++i) {
        t.frames(1);
        engine::Vec3 next = cam().position();
        expect_near(next, p + (end - p) * 0.2f);
        p = next;
    }
    // Each frame leaves 0.8 of the distance, so after 100 more the rest is far below the tolerance
    // of 0.001.
    t.frames(100);
    expect_near(cam().position(), end);
    expect_near(glide().new_pos, end);
}

TEST_F(IntroCam, LooksAtThePlayerAndNarrowsItsViewOnArrival) {
    t.frames(600);
    engine::Vec3 to_player = (t.world.find("Bike")->position() - cam().position()).normalized();
    expect_near(cam().forward(), to_player);
    EXPECT_NEAR(cam().get_component<engine::Camera>()->field_of_view, 30, 0.05f);
}

TEST_F(IntroCam, KeepsSearchingUntilAPlayerTurnsUp) {
    // The search goes by tag, so without it the bike is not found and the camera keeps its place
    // and its view of 60.
    t.world.find("Bike")->set_tag("Untagged");
    t.frames(3);
    EXPECT_FALSE(glide().target);
    expect_near(cam().position(), {0, 0, 0});
    EXPECT_EQ(cam().get_component<engine::Camera>()->field_of_view, 60);

    // The bike is moved before it is tagged because its position is taken when it is found: (0, 0,
    // 10) gives (-2, 1, 14).
    t.world.find("Bike")->set_position({0, 0, 10});
    t.world.find("Bike")->set_tag("Player");
    t.frames(1);
    expect_near(glide().new_pos, {-2, 1, 14});
}

}  // namespace
