#pragma once
// A spectator whose hands follow two target points, through the animator's
// inverse-kinematics pass.

#include "platform/engine/animator.h"
#include "platform/engine/component.h"

namespace race {

class CheerGirl : public engine::Component {
    THROTTLE_CLASS(CheerGirl)
public:
    static void describe(engine::ClassBuilder<CheerGirl>& b);

    // The figure's target points; only the hands are followed.
    struct IKPointsClass {
        THROTTLE_RECORD(IKPointsClass)
        static void describe(engine::RecordBuilder<IKPointsClass>& b);
        engine::Ref<engine::GameObject> right_hand;
        engine::Ref<engine::GameObject> left_hand;
        engine::Ref<engine::GameObject> right_foot;
        engine::Ref<engine::GameObject> left_foot;
    };

    engine::Ref<engine::Animator> animator;
    bool ik_active = false;
    IKPointsClass ik_points;

    void on_start() override;
    void on_animator_ik() override;
};

}  // namespace race
