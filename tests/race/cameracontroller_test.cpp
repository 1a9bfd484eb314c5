// Camera cycling on the camera button, and the chase step on the camera it switched to.

#include <gtest/gtest.h>

#include "platform/engine/camera.h"
#include "platform/engine/rigidbody.h"
#include "race/cameracontroller.h"
#include "support/test_world.h"

using testing_support::TestWorld;

namespace {

class CameraCycle : public ::testing::Test {
protected:
    void SetUp() override { t.load("CameraCycle"); }
    race::Cameracontroller& ctl() { return *t.world.find_component<race::Cameracontroller>(); }
    bool enabled(const char* cam) { return t.world.find(cam)->get_component<engine::Camera>()->enabled(); }
    TestWorld t{"decor"};
};

TEST_F(CameraCycle, EachPressEnablesTheNextCameraOnly) {
    t.frames(1);
    const char* names[] = {"Cam0", "Cam1", "Cam2"};
    // The values are the index expected after each press. Index 0 is current at the start, so the
    // first press gives 1, the third wraps to 0, and the fourth shows that cycling goes on after
    // the wrap.
    for (int press : {1, 2, 0, 1}) {
        ctl().camera_view();
        EXPECT_EQ(ctl().active, press);
        for (int i = 0; i < 3; ++i) EXPECT_EQ(enabled(names[i]), i == press) << "press to " << press << ", " << names[i];
        EXPECT_EQ(ctl().current_camera.get(), t.world.find(names[press])->get_component<engine::Camera>());
    }
}

TEST_F(CameraCycle, StartFreezesTheRigsRotationAndTakesTheTargetsRoll) {
    // The roll is set before the first frame because the controller takes it over when it starts.
    t.world.find("Bike")->set_euler({0, 0, 30});
    t.frames(1);
    EXPECT_TRUE(t.world.find("Rig")->get_component<engine::Rigidbody>()->freeze_rotation);
    EXPECT_NEAR(ctl().current_target_angle, 30, 1e-3f);
}

TEST_F(CameraCycle, TheChaseStepSettlesBehindAndAboveTheTargetTiltedByItsRoll) {
    struct Case {
        // The settled tilt is a tenth of the roll taken as a signed angle: 30 gives 3, while 330
        // counts as -30 and gives -3.
        float roll, angle;
    } cases[] = {{0, 0}, {30, 3}, {330, -3}};
    for (const Case& c : cases) {
        // Reloading puts the index and the camera poses back, so the single press below selects
        // Cam1 in each case.
        t.load("CameraCycle");
        t.world.find("Bike")->set_euler({0, 0, c.roll});
        t.frames(1);
        // Before any press nothing is chased.
        EXPECT_EQ(t.world.find("Cam1")->position(), (engine::Vec3{4, 5, 10}));
        ctl().camera_view();
        // The camera eases towards its place, so it gets 600 frames, ten seconds at 60 per second,
        // to converge within the tolerances.
        t.frames(600);
        engine::GameObject& cam = *t.world.find("Cam1");
        EXPECT_NEAR(cam.position().x, 0, 1e-2f) << c.roll;
        EXPECT_NEAR(cam.position().y, 1, 1e-2f);
        EXPECT_NEAR(cam.position().z, -3, 1e-2f);
        EXPECT_NEAR(ctl().current_target_angle, c.angle, 1e-3f);
        engine::Vec3 e = cam.euler();
        EXPECT_NEAR(e.x, 10, 1e-2f);
        EXPECT_NEAR(std::fmod(e.y + 180, 360) - 180, 0, 1e-2f);
        // Folds the angle into -180 to 180 before comparing. For 357: 357 + 180 + 360 = 897, the
        // remainder by 360 is 177, and less 180 that is -3. The extra 360 keeps the remainder
        // positive for negative angles.
        EXPECT_NEAR(std::fmod(e.z + 180 + 360, 360) - 180, c.angle, 1e-2f);
    }
}

TEST_F(CameraCycle, WithNoCamerasThePressIsReportedNotACrash) {
    ctl().my_cameras.clear();
    t.frames(1);
    // Drops the start-up lines so that the count below covers the press alone.
    t.log();
    // The press goes through the world by operation name, unlike the direct calls above, because
    // this route turns the failure into a logged error.
    t.world.invoke(ctl(), *ctl().class_info().find_op("CameraView"), engine::Arg{});
    auto lines = t.log();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].rfind("error: Cameracontroller.CameraView: ", 0), 0u) << lines[0];
}

}  // namespace
