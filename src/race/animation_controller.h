#pragma once
// Lets a group of figures move one after another instead of all at once:
// 5 seconds apart in the first round, then 2 seconds apart, round after round.

#include <vector>

#include "platform/engine/animator.h"
#include "platform/engine/component.h"

namespace race {

class AnimationController : public engine::Component {
    THROTTLE_CLASS(AnimationController)
public:
    static void describe(engine::ClassBuilder<AnimationController>& b);

    std::vector<engine::Ref<engine::Animator>> my_animator;
    int32_t current_animation_index = 0;

    void on_start() override;
    void set_animate();
};

}  // namespace race
