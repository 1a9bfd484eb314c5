// The garage showcase's drag-to-turn and its spring back to the rest band.

#include <gtest/gtest.h>

#include <cmath>

#include "decor/smoothg_rotation.h"
#include "support/test_world.h"

using testing_support::TestWorld;

namespace {

class Showcase : public ::testing::Test {
protected:
    void SetUp() override { t.load("Showcase"); }
    engine::GameObject& bike() { return *t.world.find("Garage/Bike"); }
    float yaw() { return bike().local_euler().y; }
    engine::Input& input() { return t.world.input(); }
    TestWorld t{"decor"};
};

// The heading is 90 + (500 - x) / 5, measured from the press at 500 and not from the last move: x
// = 400 gives 90 + 20 = 110, and x = 650 gives 90 - 30 = 60. The yaw eases there, so 600 frames
// pass before each reading.
TEST_F(Showcase, DraggingTurnsAboutTheRestYawAFifthOfADegreePerPixel) {
    t.frames(1);
    input().mouse_down(500);
    t.frames(1);
    input().mouse_move(400);  // 100 px left: heading for 110
    t.frames(600);
    EXPECT_NEAR(yaw(), 110, 0.01f);
    input().mouse_move(650);  // 150 px right of the press: 60
    t.frames(600);
    EXPECT_NEAR(yaw(), 60, 0.01f);
}

// 130 lies outside the rest band, so a spring that ignored the held pointer would show as a
// change.
TEST_F(Showcase, APointerHeldStillNeitherTurnsNorSpringsBack) {
    bike().set_local_euler({0, 130, 0});
    input().mouse_down(300);
    t.frames(120);
    EXPECT_NEAR(yaw(), 130, 1e-3f);
}

TEST_F(Showcase, ReleasedOutsideTheBandItEasesTowards99AndStopsOnceInside) {
    bike().set_local_euler({0, 120, 0});
    float prev = yaw();
    int frames = 0;
    // The frame limit keeps a yaw that never arrives from hanging the test; the assertion after
    // the loop tells the two exits apart.
    while (yaw() > 102.0f && frames < 600) {
        t.frames(1);
        ++frames;
        EXPECT_LT(yaw(), prev);
        prev = yaw();
    }
    ASSERT_LT(frames, 600);
    float rest = yaw();
    // Still above 99: the easing ends at the band's edge, short of its target.
    EXPECT_GT(rest, 99);
    t.frames(60);
    EXPECT_EQ(yaw(), rest);

    // Below the band it comes up the same way.
    bike().set_local_euler({0, 80, 0});
    t.frames(300);
    EXPECT_GE(yaw(), 90);
    EXPECT_LE(yaw(), 91);
}

TEST_F(Showcase, DisablingLeavesAPlainRotationNotNaNs) {
    bike().set_local_euler({0, 120, 0});
    t.frames(1);
    bike().get_component<decor::SmoothgRotation>()->set_enabled(false);
    engine::Quat q = bike().rotation();
    EXPECT_FALSE(std::isnan(q.x) || std::isnan(q.y) || std::isnan(q.z) || std::isnan(q.w));
    EXPECT_EQ(bike().euler(), (engine::Vec3{0, 0, 0}));
}

}  // namespace
