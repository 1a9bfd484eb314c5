#pragma once
// Pins the rider's hands and feet to their targets on the bike and turns the
// head towards a look target, in the animator's inverse-kinematics pass.

#include "platform/engine/animator.h"
#include "platform/engine/component.h"

namespace race {

class IKforHands : public engine::Component {
    THROTTLE_CLASS(IKforHands)
public:
    static void describe(engine::ClassBuilder<IKforHands>& b);

    engine::Ref<engine::Animator> animator;
    bool ik_active = false;
    engine::Ref<engine::GameObject> right_hand_obj;
    engine::Ref<engine::GameObject> left_hand;
    engine::Ref<engine::GameObject> look_obj;
    engine::Ref<engine::GameObject> ik_right_leg;
    engine::Ref<engine::GameObject> ik_left_leg;

    void on_start() override;
    void on_animator_ik() override;
};

// Goal weights 1 and the goal pinned to `target`: it goes where the target goes.
void pin_goal(engine::Animator& a, engine::IKGoal goal, const engine::GameObject& target);
void set_goal_weights(engine::Animator& a, engine::IKGoal goal, float w);

}  // namespace race
