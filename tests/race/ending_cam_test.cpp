// The finish camera's zoom: the field of view it settles at, and that it eases
// on real time through the slow-motion finish.

#include <gtest/gtest.h>

#include <cmath>

#include "platform/engine/camera.h"
#include "race/ending_cam.h"
#include "support/test_world.h"

using testing_support::TestWorld;

namespace {

class FinishCam : public ::testing::Test {
protected:
    void SetUp() override {
        t.load("Cameras");
        // Only the finish camera: the intro camera would glide off.
        t.world.find("IntroCam")->set_active(false);
    }
    engine::GameObject& cam() { return *t.world.find("FinishCam"); }
    float fov() { return cam().get_component<engine::Camera>()->field_of_view; }
    TestWorld t{"decor"};
};

TEST_F(FinishCam, SettlesByDistanceAndStaysPut) {
    struct Case {
        float distance, fov;
    } cases[] = {{15, 30}, {30, 30}, {60, 45}, {120, 52.5f}};
    for (const Case& c : cases) {
        cam().get_component<engine::Camera>()->field_of_view = 60;
        cam().set_position({10, 0, 50 - c.distance});
        t.frames(1500);
        EXPECT_NEAR(fov(), c.fov, 0.01f) << c.distance;
        EXPECT_NEAR(cam().position().z, 50 - c.distance, 1e-4f);
        EXPECT_NEAR(cam().forward().z, 1, 1e-4f);  // looking at the player
    }
}

TEST_F(FinishCam, ZoomsAtTheRealTimeRateInSlowMotion) {
    t.world.set_time_scale(0.4f);
    t.frames(60);  // one real second, 0.4 of game time
    // 15 units away: heading for 30 by a sixtieth of the gap each frame.
    float expected = 30 + 30 * std::pow(59.0f / 60.0f, 60.0f);
    EXPECT_NEAR(fov(), expected, 0.01f);
}

TEST_F(FinishCam, FindsThePlayerAgainWhenItsTargetIsGone) {
    t.frames(1);
    t.world.destroy(*t.world.find("Bike"));
    t.frames(1);
    EXPECT_FALSE(cam().get_component<race::EndingCam>()->target);
    engine::GameObject& other = t.world.create_object("Other");
    other.set_tag("Player");
    other.set_position({10, 0, 95});  // 60 units
    t.frames(1500);
    EXPECT_NEAR(fov(), 45, 0.01f);
}

}  // namespace
