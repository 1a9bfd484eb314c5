#pragma once
// A spectator whose hands follow two target points, through the animator's
// inverse-kinematics pass.

#include "platform/engine/animator.h"
#include "platform/engine/component.h"

class CheerGirl : public engine::Component {
    THROTTLE_CLASS(CheerGirl)
public:
    static void describe(engine::ClassBuilder<CheerGirl>& b);

    // The figure's target points; only the hands are followed.
    struct IKPointsClass {
        THROTTLE_RECORD(IKPointsClass)
        static void describe(engine::RecordBuilder<IKPointsClass>& b);
        engine::Ref<engine::GameObject> rightHand;
        engine::Ref<engine::GameObject> leftHand;
        engine::Ref<engine::GameObject> rightFoot;
        engine::Ref<engine::GameObject> leftFoot;
    };

    engine::Ref<engine::Animator> animator;
    bool ikActive = false;
    IKPointsClass IKPoints;

    void on_start() override;
    void on_animator_ik() override;
};
