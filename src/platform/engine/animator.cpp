/*
 * Resolves the animator's limb goals and gaze when they are read, and reports its state as JSON.
 * Stored values and pins are kept side by side: a live pin overrides the stored place, while the
 * weights come from the stored goal either way.
 */
#include "platform/engine/animator.h"

#include "platform/engine/field_json.h"

namespace engine {

void Animator::describe(ClassBuilder<Animator>& b) { b.op("Play", &Animator::play); }

IKGoalState Animator::goal(IKGoal g) const {
    IKGoalState s = goals_[static_cast<size_t>(g)];
    if (const GameObject* target = targets_[static_cast<size_t>(g)].get()) {
        s.position = target->position();
        s.rotation = target->rotation();
    }
    return s;
}

Vec3 Animator::look_at_position() const {
    const GameObject* target = look_target_.get();
    return target ? target->position() : look_at_position_;
}

IKGoalState& Animator::settle(IKGoal g) {
    IKGoalState& s = goal_mut(g);
    // Copies the pinned place into the stored goal before the pin is dropped. Setting only the
    // position of a pinned hand therefore keeps the rotation its target had at that moment.
    s = goal(g);
    targets_[static_cast<size_t>(g)].reset();
    return s;
}

nlohmann::ordered_json Animator::describe() const {
    auto weights = [this](IKGoal g) {
        const IKGoalState& s = goals_[static_cast<size_t>(g)];  // the weights only: no target read
        return nlohmann::ordered_json::array({float_json(s.position_weight), float_json(s.rotation_weight)});
    };
    // Stays null in the output until a state has been played.
    nlohmann::ordered_json state = nullptr;
    if (state_) state = *state_;
    return {{"enabled", enabled()},
            {"state", state},
            {"goals",
             {{"LeftFoot", weights(IKGoal::LeftFoot)},
              {"RightFoot", weights(IKGoal::RightFoot)},
              {"LeftHand", weights(IKGoal::LeftHand)},
              {"RightHand", weights(IKGoal::RightHand)}}},
            {"lookAt", float_json(look_at_weight_)}};
}

void Animator::describe_into(nlohmann::ordered_json& object) const { object["animator"] = describe(); }

THROTTLE_COMPONENT(Animator)

}  // namespace engine
