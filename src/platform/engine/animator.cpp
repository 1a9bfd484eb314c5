/*
 * Registers the animator with Play as its one named operation, and reports its state and weights
 * as JSON. Target positions and rotations are left out of that report.
 */
#include "platform/engine/animator.h"

#include "platform/engine/field_json.h"

namespace engine {

void Animator::describe(ClassBuilder<Animator>& b) { b.op("Play", &Animator::Play); }

nlohmann::ordered_json Animator::describe() const {
    auto weights = [this](IKGoal g) {
        const IKGoalState& s = goal(g);
        return nlohmann::ordered_json::array({float_json(s.position_weight), float_json(s.rotation_weight)});
    };
    // Stays null until the first Play, so state 0 can be told from no state at all.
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
