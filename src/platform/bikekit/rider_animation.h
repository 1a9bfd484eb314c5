#pragma once
// The rider on the bike. Its inverse-kinematics switch pins the hands to the
// bars and the feet to the pegs; the intro switches it off for a free shot.

#include "platform/engine/component.h"

namespace bikekit {

class RiderAnimation : public engine::Component {
    THROTTLE_CLASS(RiderAnimation)
public:
    static void describe(engine::ClassBuilder<RiderAnimation>& b);
    bool ik_active = true;
};

}  // namespace bikekit
