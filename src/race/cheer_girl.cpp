/*
 * Finds the animator on its own object at start, then in each inverse-kinematics pass sets the
 * weights of both hand goals from the active flag and, while it is on, pins each hand to its
 * target if it has one. Without an animator the pass does nothing.
 */
#include "race/cheer_girl.h"

#include "platform/engine/hot.h"
#include "race/ik_for_hands.h"

namespace race {

void CheerGirl::IKPointsClass::describe(engine::RecordBuilder<IKPointsClass>& b) {
    b.field("rightHand", &IKPointsClass::right_hand);
    b.field("leftHand", &IKPointsClass::left_hand);
    b.field("rightFoot", &IKPointsClass::right_foot);
    b.field("leftFoot", &IKPointsClass::left_foot);
}

void CheerGirl::describe(engine::ClassBuilder<CheerGirl>& b) {
    b.field("animator", &CheerGirl::animator);
    b.field("ikActive", &CheerGirl::ik_active);
    b.field("IKPoints", &CheerGirl::ik_points);
}

void CheerGirl::on_start() { animator = game_object().get_component<engine::Animator>(); }

THROTTLE_HOT void CheerGirl::on_animator_ik() {
    engine::Animator* a = animator.get();
    if (!a) return;
    using engine::IKGoal;
    // The feet are the figure's own animation's.
    float w = ik_active ? 1.0f : 0.0f;
    // Written before the early return, so that switching the flag off brings the weights down to 0
    // and gives the hands back to the animation.
    set_goal_weights(*a, IKGoal::RightHand, w);
    set_goal_weights(*a, IKGoal::LeftHand, w);
    if (!ik_active) return;
    if (const engine::GameObject* left = ik_points.left_hand.get()) a->pin_ik_goal(IKGoal::LeftHand, *left);
    if (const engine::GameObject* right = ik_points.right_hand.get()) a->pin_ik_goal(IKGoal::RightHand, *right);
}

THROTTLE_COMPONENT(CheerGirl)

}  // namespace race
