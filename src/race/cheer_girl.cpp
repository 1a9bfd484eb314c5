#include "race/cheer_girl.h"

#include "race/ik_for_hands.h"

void CheerGirl::IKPointsClass::describe(engine::RecordBuilder<IKPointsClass>& b) {
    b.field("rightHand", &IKPointsClass::rightHand);
    b.field("leftHand", &IKPointsClass::leftHand);
    b.field("rightFoot", &IKPointsClass::rightFoot);
    b.field("leftFoot", &IKPointsClass::leftFoot);
}

void CheerGirl::describe(engine::ClassBuilder<CheerGirl>& b) {
    b.field("animator", &CheerGirl::animator);
    b.field("ikActive", &CheerGirl::ikActive);
    b.field("IKPoints", &CheerGirl::IKPoints);
}

void CheerGirl::on_start() { animator = game_object().get_component<engine::Animator>(); }

void CheerGirl::on_animator_ik() {
    engine::Animator* a = animator.get();
    if (!a) return;
    using engine::IKGoal;
    // The feet are the figure's own animation's.
    float w = ikActive ? 1.0f : 0.0f;
    set_goal_weights(*a, IKGoal::RightHand, w);
    set_goal_weights(*a, IKGoal::LeftHand, w);
    if (!ikActive) return;
    if (const engine::GameObject* left = IKPoints.leftHand.get()) a->pin_ik_goal(IKGoal::LeftHand, *left);
    if (const engine::GameObject* right = IKPoints.rightHand.get()) a->pin_ik_goal(IKGoal::RightHand, *right);
}

THROTTLE_COMPONENT(CheerGirl)
