#pragma once
// On each opponent bike: a top speed drawn from the level's range, so later
// levels have faster riders.

#include "platform/engine/component.h"
#include "platform/racekit/ai_motorbike_controller.h"

namespace race {

class EnemySpeedHandler : public engine::Component {
    THROTTLE_CLASS(EnemySpeedHandler)
public:
    static void describe(engine::ClassBuilder<EnemySpeedHandler>& b);

    engine::Ref<racekit::AIMotorbikeController> motorbike_controller;

    void on_start() override;
};

}  // namespace race
