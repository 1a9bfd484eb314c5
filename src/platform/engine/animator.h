#pragma once
// An animator: plays numbered states, and during its inverse-kinematics pass
// lets the components beside it pin four limbs and the gaze to targets.
// A disabled animator holds its figure still and runs no pass.
//
// A goal is either set (a position and rotation) or pinned to a scene object,
// and then it is wherever that object is when the goal is read: a rider's
// hands ride with the bike without their world places worked out every pass.

#include <array>
#include <cstdint>
#include <optional>

#include "platform/engine/component.h"
#include "platform/engine/hot.h"

namespace engine {

enum class IKGoal { LeftFoot, RightFoot, LeftHand, RightHand };

struct IKGoalState {
    float position_weight = 0;
    float rotation_weight = 0;
    Vec3 position;
    Quat rotation;
};

class Animator : public Component {
    THROTTLE_CLASS(Animator)
public:
    static void describe(ClassBuilder<Animator>& b);

    THROTTLE_HOT bool drives_ik_pass() const override { return true; }

    void play(int32_t state) { state_ = state; }
    std::optional<int32_t> state() const { return state_; }

    // Weights are kept between passes: a pass that sets nothing leaves them.
    void set_ik_position_weight(IKGoal g, float w) { goal_mut(g).position_weight = clamp01(w); }
    void set_ik_rotation_weight(IKGoal g, float w) { goal_mut(g).rotation_weight = clamp01(w); }
    // Setting a pinned goal's position or rotation unpins it where it is.
    void set_ik_position(IKGoal g, const Vec3& p) { settle(g).position = p; }
    void set_ik_rotation(IKGoal g, const Quat& q) { settle(g).rotation = q; }
    void pin_ik_goal(IKGoal g, const GameObject& target) { targets_[static_cast<size_t>(g)] = &target; }
    void set_look_at_weight(float w) { look_at_weight_ = clamp01(w); }
    void set_look_at_position(const Vec3& p) {
        look_target_.reset();
        look_at_position_ = p;
    }
    void pin_look_at(const GameObject& target) { look_target_ = &target; }

    // A goal pinned to an object that is gone stays where it was last set.
    IKGoalState goal(IKGoal g) const;
    float look_at_weight() const { return look_at_weight_; }
    Vec3 look_at_position() const;

    nlohmann::ordered_json describe() const override;
    void describe_into(nlohmann::ordered_json& object) const override;

private:
    IKGoalState& goal_mut(IKGoal g) { return goals_[static_cast<size_t>(g)]; }
    IKGoalState& settle(IKGoal g);
    std::optional<int32_t> state_;
    std::array<IKGoalState, 4> goals_{};
    std::array<Ref<const GameObject>, 4> targets_{};
    float look_at_weight_ = 0;
    Vec3 look_at_position_;
    Ref<const GameObject> look_target_;
};

}  // namespace engine
