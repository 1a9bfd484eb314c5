#pragma once
// Test drive: the first space key press sets the rear wheels driving, for good.

#include "platform/engine/component.h"
#include "platform/engine/wheel_collider.h"

namespace decor {

class carScript : public engine::Component {
    THROTTLE_CLASS(carScript)
public:
    static void describe(engine::ClassBuilder<carScript>& b);

    engine::Ref<engine::WheelCollider> wheel_rr;
    engine::Ref<engine::WheelCollider> wheel_rl;
    int32_t engine_power = 0;

    void on_update() override;

private:
    bool go_ = false;
};

}  // namespace decor
