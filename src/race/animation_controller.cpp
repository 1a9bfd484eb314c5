/*
 * Runs a relay through a list of animators. Start switches them all off and queues one delayed
 * call per figure; each call starts the figure at the shared index, stops the one before it and
 * moves the index on. The call that reaches the end of the list queues the whole next round.
 */
#include "race/animation_controller.h"

#include <string>

#include "platform/engine/errors.h"
#include "platform/engine/world_api.h"

namespace race {

void AnimationController::describe(engine::ClassBuilder<AnimationController>& b) {
    b.field("MyAnimator", &AnimationController::my_animator);
    b.field("currentAnimationIndex", &AnimationController::current_animation_index);
    b.op("setAnimate", &AnimationController::set_animate);
}

void AnimationController::on_start() {
    for (auto& a : my_animator) a->set_enabled(false);
    for (size_t i = 0; i < my_animator.size(); ++i) call_later("setAnimate", static_cast<float>(i) * 5.0f);
}

void AnimationController::set_animate() {
    const int32_t n = static_cast<int32_t>(my_animator.size());
    const int32_t c = current_animation_index;
    engine::Animator& figure = *engine::at(my_animator, c);
    figure.set_enabled(true);
    figure.play(c);
    // Index 0 stops nobody, so the last figure of a round keeps moving.
    if (c != 0) engine::at(my_animator, c - 1)->set_enabled(false);
    current_animation_index = c + 1;
    if (current_animation_index >= n) {
        current_animation_index = 0;
        // One call per figure again, so index and queue stay in step. With three figures, the
        // third call queues the next at 0, 2 and 4 seconds from now.
        for (int32_t i = 0; i < n; ++i) call_later("setAnimate", static_cast<float>(i) * 2.0f);
    }
    log().info(std::to_string(current_animation_index) + "  " + std::to_string(n));
}

THROTTLE_COMPONENT(AnimationController)

}  // namespace race
