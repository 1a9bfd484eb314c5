// The animator: what the console shows of it, and that only an enabled
// animator runs the inverse-kinematics pass of the components beside it.

#include <gtest/gtest.h>

#include "platform/engine/animator.h"
#include "platform/engine/field_json.h"
#include "race/cheer_girl.h"
#include "support/test_world.h"

using engine::IKGoal;
using testing_support::TestWorld;

namespace {

TEST(Animator, DescribesItsStateWeightsAndGaze) {
    TestWorld t{"decor"};
    t.load("Riders");
    engine::Animator& a = *t.world.find("Crowd/Fan1")->get_component<engine::Animator>();
    a.play(4);
    a.set_ik_position_weight(IKGoal::LeftHand, 1);
    a.set_ik_rotation_weight(IKGoal::LeftHand, 0.5f);
    a.set_ik_position_weight(IKGoal::RightFoot, 7);  // weights are 0 to 1
    a.set_look_at_weight(0.25f);
    a.set_enabled(false);
    EXPECT_EQ(engine::describe_object(a.game_object())["animator"].dump(),
              R"({"enabled":false,"state":4,"goals":{"LeftFoot":[0,0],"RightFoot":[1,0],"LeftHand":[1,0.5],"RightHand":[0,0]},"lookAt":0.25})");
}

TEST(Animator, ADisabledAnimatorRunsNoPass) {
    TestWorld t{"decor"};
    t.load("Riders");
    t.world.find("Crowd")->set_active(false);
    engine::GameObject& girl = *t.world.find("Stand/Girl");
    engine::Animator& a = *girl.get_component<engine::Animator>();
    a.set_enabled(false);
    t.frames(2);
    // The left-hand weight is the trace of the pass: a component beside the animator sets it
    // there. It stays 0 over two frames while the animator is off, and one frame after switching
    // on makes it 1.
    EXPECT_EQ(a.goal(IKGoal::LeftHand).position_weight, 0);
    a.set_enabled(true);
    t.frames(1);
    EXPECT_EQ(a.goal(IKGoal::LeftHand).position_weight, 1);
}

// A pinned goal is read off its target, wherever the target has gone since
// the pass; setting it unpins it where it is; a target gone leaves the goal
// where it was last set.
TEST(Animator, APinnedGoalFollowsItsTargetUntilSetOrTheTargetIsGone) {
    TestWorld t{"decor"};
    t.load("Riders");
    engine::Animator& a = *t.world.find("Crowd/Fan1")->get_component<engine::Animator>();
    engine::GameObject& bike = t.world.create_object("Bike");
    engine::GameObject& grip = t.world.create_object("Grip", &bike);
    grip.set_local_position({0.5f, 1, 0});
    engine::GameObject& look = t.world.create_object("Look", &bike);

    a.set_ik_position(IKGoal::LeftHand, {9, 9, 9});
    a.pin_ik_goal(IKGoal::LeftHand, grip);
    a.pin_look_at(look);
    bike.set_position({10, 0, 0});
    bike.set_rotation(engine::Quat::euler({0, 90, 0}));
    EXPECT_EQ(a.goal(IKGoal::LeftHand).position, grip.position());
    EXPECT_NEAR(a.goal(IKGoal::LeftHand).rotation.euler_angles().y, 90, 1e-3f);
    EXPECT_EQ(a.look_at_position(), (engine::Vec3{10, 0, 0}));

    a.set_ik_position(IKGoal::LeftHand, {1, 2, 3});  // the rotation stays the grip's of now
    a.set_look_at_position({4, 5, 6});
    bike.set_rotation(engine::Quat::identity());
    EXPECT_EQ(a.goal(IKGoal::LeftHand).position, (engine::Vec3{1, 2, 3}));
    EXPECT_NEAR(a.goal(IKGoal::LeftHand).rotation.euler_angles().y, 90, 1e-3f);
    EXPECT_EQ(a.look_at_position(), (engine::Vec3{4, 5, 6}));

    a.pin_ik_goal(IKGoal::LeftHand, grip);
    t.world.destroy(bike);
    t.world.flush_destroyed();
    EXPECT_EQ(a.goal(IKGoal::LeftHand).position, (engine::Vec3{1, 2, 3}));
}

}  // namespace
