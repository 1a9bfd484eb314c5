/*
 * In each inverse-kinematics pass, either releases the four limb goals and the look or pins those
 * that have a target. The two free functions do the work on a single goal, and the cheering
 * spectator shares the weight setter.
 */
#include "race/ik_for_hands.h"

#include "platform/engine/hot.h"

namespace race {

// Position and rotation get the same weight, so a limb takes on its target's place and its turn
// together.
THROTTLE_HOT void set_goal_weights(engine::Animator& a, engine::IKGoal goal, float w) {
    a.set_ik_position_weight(goal, w);
    a.set_ik_rotation_weight(goal, w);
}

void pin_goal(engine::Animator& a, engine::IKGoal goal, const engine::GameObject& target) {
    set_goal_weights(a, goal, 1);
    a.pin_ik_goal(goal, target);
}

void IKforHands::describe(engine::ClassBuilder<IKforHands>& b) {
    b.field("animator", &IKforHands::animator);
    b.field("ikActive", &IKforHands::ik_active);
    b.field("rightHandObj", &IKforHands::right_hand_obj);
    b.field("LeftHand", &IKforHands::left_hand);
    b.field("lookObj", &IKforHands::look_obj);
    b.field("IkrightLeg", &IKforHands::ik_right_leg);
    b.field("IkleftLeg", &IKforHands::ik_left_leg);
}

void IKforHands::on_start() { animator = game_object().get_component<engine::Animator>(); }

THROTTLE_HOT void IKforHands::on_animator_ik() {
    engine::Animator* a = animator.get();
    if (!a) return;
    using engine::IKGoal;
    // Switched off, all weights go to 0 and the animation alone poses the rider.
    if (!ik_active) {
        for (IKGoal g : {IKGoal::RightHand, IKGoal::LeftHand, IKGoal::LeftFoot, IKGoal::RightFoot})
            set_goal_weights(*a, g, 0);
        a->set_look_at_weight(0);
        return;
    }
    if (look_obj) {
        a->set_look_at_weight(1);
        a->pin_look_at(*look_obj);
    }
    // A limb without a target is passed over: neither its weights nor its pin are touched here.
    if (right_hand_obj) pin_goal(*a, IKGoal::RightHand, *right_hand_obj);
    if (left_hand) pin_goal(*a, IKGoal::LeftHand, *left_hand);
    if (ik_left_leg) pin_goal(*a, IKGoal::LeftFoot, *ik_left_leg);
    if (ik_right_leg) pin_goal(*a, IKGoal::RightFoot, *ik_right_leg);
}

THROTTLE_COMPONENT(IKforHands)

}  // namespace race
