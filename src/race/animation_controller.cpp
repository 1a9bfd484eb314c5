/*
 * Wakes the figures in MyAnimator one at a time through delayed calls to setAnimate, with
 * currentAnimationIndex carrying the turn from one call to the next.
 */
#include "race/animation_controller.h"

#include <string>

#include "platform/engine/errors.h"
#include "platform/engine/world_api.h"

void AnimationController::describe(engine::ClassBuilder<AnimationController>& b) {
    b.field("MyAnimator", &AnimationController::MyAnimator);
    b.field("currentAnimationIndex", &AnimationController::currentAnimationIndex);
    b.op("setAnimate", &AnimationController::setAnimate);
}

void AnimationController::on_start() {
    for (auto& a : MyAnimator) a->set_enabled(false);
    // One call per figure: three figures get theirs at 0, 5 and 10 seconds. An empty list queues
    // none.
    for (size_t i = 0; i < MyAnimator.size(); ++i) call_later("setAnimate", static_cast<float>(i) * 5.0f);
}

void AnimationController::setAnimate() {
    const int32_t n = static_cast<int32_t>(MyAnimator.size());
    const int32_t c = currentAnimationIndex;
    engine::Animator& figure = *engine::at(MyAnimator, c);
    figure.set_enabled(true);
    figure.Play(c);
    // Index 0 stops nobody, so the last figure of a round keeps moving.
    if (c != 0) engine::at(MyAnimator, c - 1)->set_enabled(false);
    currentAnimationIndex = c + 1;
    // The last figure's call queues the whole next round: with three figures, the third call
    // queues three more, at 0, 2 and 4 seconds from then.
    if (currentAnimationIndex >= n) {
        currentAnimationIndex = 0;
        for (int32_t i = 0; i < n; ++i) call_later("setAnimate", static_cast<float>(i) * 2.0f);
    }
    log().info(std::to_string(currentAnimationIndex) + "  " + std::to_string(n));
}

THROTTLE_COMPONENT(AnimationController)
