#pragma once
// The controller of a career race scene. (Placeholder: the race work fills it in.)

#include "platform/engine/component.h"

class RaceStartup : public engine::Component {
    THROTTLE_CLASS(RaceStartup)
public:
    static void describe(engine::ClassBuilder<RaceStartup>& b);
    static inline engine::Ref<RaceStartup> _racesStartUp;

    void GiveReward();
    void RaceRewardFailToShow();
};
