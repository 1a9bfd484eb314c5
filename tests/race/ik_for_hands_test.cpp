// The rider's limb goals and gaze in each inverse-kinematics pass.

#include <gtest/gtest.h>

#include "platform/engine/animator.h"
#include "race/ik_for_hands.h"
#include "support/test_world.h"

using engine::IKGoal;
using testing_support::TestWorld;

namespace {

// The accessors look the rider up on every call instead of keeping a reference, so they stay good
// after a test loads the scene a second time.
class RiderIK : public ::testing::Test {
protected:
    void SetUp() override {
        t.load("Riders");
        t.world.find("Crowd")->set_active(false);
    }
    engine::Animator& anim() { return *t.world.find("Bike/Rider")->get_component<engine::Animator>(); }
    race::IKforHands& ik() { return *t.world.find("Bike/Rider")->get_component<race::IKforHands>(); }
    // Weights as the test leaves them before a pass, so untouched goals show.
    void preset(float w) {
        for (IKGoal g : {IKGoal::LeftFoot, IKGoal::RightFoot, IKGoal::LeftHand, IKGoal::RightHand}) {
            anim().set_ik_position_weight(g, w);
            anim().set_ik_rotation_weight(g, w);
        }
        anim().set_look_at_weight(w);
    }
    TestWorld t{"decor"};
};

TEST_F(RiderIK, EachSetTargetPinsItsGoalAndAMissingOneLeavesItsGoalAlone) {
    struct Case {
        // The flags give the right side before the left, the expected weights the left before the
        // right: "right hand only" sets `right`, and its 1 stands fourth among the weights, under
        // `rh`.
        const char* name;
        bool active, right, left, look, right_leg, left_leg;
        float lf, rf, lh, rh, look_w;  // weights after the pass, from a preset of 0.5
    } cases[] = {
        {"all targets", true, true, true, true, true, true, 1, 1, 1, 1, 1},
        {"right hand only", true, true, false, false, false, false, 0.5f, 0.5f, 0.5f, 1, 0.5f},
        {"feet and gaze", true, false, false, true, true, true, 1, 1, 0.5f, 0.5f, 1},
        {"switched off", false, true, true, true, true, true, 0, 0, 0, 0, 0},
        {"switched off, no targets", false, false, false, false, false, false, 0, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        // The fixture has already loaded the scene once. Each case loads it again because the case
        // before may have reset targets: without this, "feet and gaze" would start with no legs or
        // gaze to follow.
        SetUp();
        t.frames(1);
        race::IKforHands& k = ik();
        k.ik_active = c.active;
        if (!c.right) k.right_hand_obj.reset();
        if (!c.left) k.left_hand.reset();
        if (!c.look) k.look_obj.reset();
        if (!c.right_leg) k.ik_right_leg.reset();
        if (!c.left_leg) k.ik_left_leg.reset();
        // 0.5 is neither the 1 of a pinned goal nor the 0 of a pass that is switched off, so a
        // goal still at 0.5 was left alone.
        preset(0.5f);
        t.frames(1);
        auto w = [&](IKGoal g) { return anim().goal(g).position_weight; };
        EXPECT_EQ(w(IKGoal::LeftFoot), c.lf) << c.name;
        EXPECT_EQ(w(IKGoal::RightFoot), c.rf) << c.name;
        EXPECT_EQ(w(IKGoal::LeftHand), c.lh) << c.name;
        EXPECT_EQ(w(IKGoal::RightHand), c.rh) << c.name;
        EXPECT_EQ(anim().look_at_weight(), c.look_w) << c.name;
        for (IKGoal g : {IKGoal::LeftFoot, IKGoal::RightFoot, IKGoal::LeftHand, IKGoal::RightHand})
            EXPECT_EQ(anim().goal(g).rotation_weight, anim().goal(g).position_weight) << c.name;
    }
}

TEST_F(RiderIK, GoalsTakeTheirTargetsPoseAndTheConsoleShowsTheWeights) {
    t.frames(1);
    const auto& rh = anim().goal(IKGoal::RightHand);
    EXPECT_EQ(rh.position, (engine::Vec3{0.4f, 1, 0.5f}));
    // The angle is worked back from a rotation, so it gets a tolerance, while the positions must
    // match exactly.
    EXPECT_NEAR(rh.rotation.euler_angles().z, 10, 1e-3f);
    EXPECT_EQ(anim().goal(IKGoal::LeftFoot).position, (engine::Vec3{-0.2f, 0.3f, 0}));
    EXPECT_EQ(anim().look_at_position(), (engine::Vec3{0, 1.5f, 10}));

    // The targets stay set here: the flag alone has to bring the weights down to 0.
    ik().ik_active = false;
    t.frames(1);
    EXPECT_EQ(anim().describe().dump(),
              R"({"enabled":true,"state":null,"goals":{"LeftFoot":[0,0],"RightFoot":[0,0],"LeftHand":[0,0],"RightHand":[0,0]},"lookAt":0})");
}

}  // namespace
