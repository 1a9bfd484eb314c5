// A spectator's hands in the inverse-kinematics pass.

#include <gtest/gtest.h>

#include "platform/engine/animator.h"
#include "race/cheer_girl.h"
#include "support/test_world.h"

using engine::IKGoal;
using testing_support::TestWorld;

namespace {

class Spectator : public ::testing::Test {
protected:
    void SetUp() override {
        t.load("Riders");
        t.world.find("Crowd")->set_active(false);
    }
    engine::Animator& anim() { return *t.world.find("Stand/Girl")->get_component<engine::Animator>(); }
    race::CheerGirl& girl() { return *t.world.find("Stand/Girl")->get_component<race::CheerGirl>(); }
    // Gives the feet a known weight before the pass. A value of 0.5 matches neither the 1 nor the
    // 0 that the hands receive, so a pass that also wrote to the feet would show.
    void preset_feet(float w) {
        for (IKGoal g : {IKGoal::LeftFoot, IKGoal::RightFoot}) {
            anim().set_ik_position_weight(g, w);
            anim().set_ik_rotation_weight(g, w);
        }
    }
    TestWorld t{"decor"};
};

TEST_F(Spectator, HandsFollowTheirPointsAndTheFeetAreLeftAlone) {
    preset_feet(0.5f);
    t.frames(1);
    for (IKGoal g : {IKGoal::LeftHand, IKGoal::RightHand}) {
        EXPECT_EQ(anim().goal(g).position_weight, 1);
        EXPECT_EQ(anim().goal(g).rotation_weight, 1);
    }
    EXPECT_EQ(anim().goal(IKGoal::RightHand).position, (engine::Vec3{1, 2, 0}));
    // The rotation is compared with a tolerance because it goes through a conversion from
    // quaternion to Euler angles, which rounds.
    EXPECT_NEAR(anim().goal(IKGoal::RightHand).rotation.euler_angles().y, 90, 1e-3f);
    EXPECT_EQ(anim().goal(IKGoal::LeftHand).position, (engine::Vec3{-1, 2, 0}));
    EXPECT_EQ(anim().goal(IKGoal::LeftFoot).position_weight, 0.5f);

    // Switching off has to write zeros to the hands, since the weights of 1 from the previous
    // frame would otherwise hold them at their points. The feet must keep their 0.5 in this state
    // as well.
    girl().ik_active = false;
    t.frames(1);
    for (IKGoal g : {IKGoal::LeftHand, IKGoal::RightHand}) {
        EXPECT_EQ(anim().goal(g).position_weight, 0);
        EXPECT_EQ(anim().goal(g).rotation_weight, 0);
    }
    EXPECT_EQ(anim().goal(IKGoal::RightFoot).position_weight, 0.5f);
}

TEST_F(Spectator, WithoutPointsBothHandsStillGetFullWeightAndNoPose) {
    // The points are removed before the first frame, so no earlier pose can linger in the goals.
    // Weight and pose are set independently: a missing point skips the pose, and the position
    // stays at zero while the weight still becomes 1.
    girl().ik_points.right_hand.reset();
    girl().ik_points.left_hand.reset();
    t.frames(1);
    for (IKGoal g : {IKGoal::LeftHand, IKGoal::RightHand}) {
        EXPECT_EQ(anim().goal(g).position_weight, 1);
        EXPECT_EQ(anim().goal(g).rotation_weight, 1);
        EXPECT_EQ(anim().goal(g).position, (engine::Vec3{}));
    }
}

}  // namespace
