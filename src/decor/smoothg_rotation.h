#pragma once
// The garage showcase: dragging the pointer turns the bike about a rest yaw of
// 90 degrees, and on release it eases back until it rests between 90 and 102.

#include "platform/engine/component.h"

namespace decor {

class SmoothgRotation : public engine::Component {
    THROTTLE_CLASS(SmoothgRotation)
public:
    static void describe(engine::ClassBuilder<SmoothgRotation>& b);

    void on_update() override;
    void on_disable() override;
    void swing_open() {}

private:
    bool pressed_ = false;
    float start_point_ = 0;    // pointer x where the press began, screen pixels
    float current_point_ = 0;
    float total_distance_ = 0;
};

}  // namespace decor
