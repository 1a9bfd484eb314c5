#include "race/ik_for_hands.h"

void set_goal_weights(engine::Animator& a, engine::IKGoal goal, float w) {
    a.set_ik_position_weight(goal, w);
    a.set_ik_rotation_weight(goal, w);
}

void pin_goal(engine::Animator& a, engine::IKGoal goal, const engine::GameObject& target) {
    set_goal_weights(a, goal, 1);
    a.pin_ik_goal(goal, target);
}

void IKforHands::describe(engine::ClassBuilder<IKforHands>& b) {
    b.field("animator", &IKforHands::animator);
    b.field("ikActive", &IKforHands::ikActive);
    b.field("rightHandObj", &IKforHands::rightHandObj);
    b.field("LeftHand", &IKforHands::LeftHand);
    b.field("lookObj", &IKforHands::lookObj);
    b.field("IkrightLeg", &IKforHands::IkrightLeg);
    b.field("IkleftLeg", &IKforHands::IkleftLeg);
}

void IKforHands::on_start() { animator = game_object().get_component<engine::Animator>(); }

void IKforHands::on_animator_ik() {
    engine::Animator* a = animator.get();
    if (!a) return;
    using engine::IKGoal;
    if (!ikActive) {
        for (IKGoal g : {IKGoal::RightHand, IKGoal::LeftHand, IKGoal::LeftFoot, IKGoal::RightFoot})
            set_goal_weights(*a, g, 0);
        a->set_look_at_weight(0);
        return;
    }
    if (lookObj) {
        a->set_look_at_weight(1);
        a->pin_look_at(*lookObj);
    }
    if (rightHandObj) pin_goal(*a, IKGoal::RightHand, *rightHandObj);
    if (LeftHand) pin_goal(*a, IKGoal::LeftHand, *LeftHand);
    if (IkleftLeg) pin_goal(*a, IKGoal::LeftFoot, *IkleftLeg);
    if (IkrightLeg) pin_goal(*a, IKGoal::RightFoot, *IkrightLeg);
}

THROTTLE_COMPONENT(IKforHands)
