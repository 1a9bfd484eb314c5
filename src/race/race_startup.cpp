#include "race/race_startup.h"

void RaceStartup::describe(engine::ClassBuilder<RaceStartup>& b) {
    b.static_field("_racesStartUp", &RaceStartup::_racesStartUp);
    b.op("GiveReward", &RaceStartup::GiveReward);
    b.op("RaceRewardFailToShow", &RaceStartup::RaceRewardFailToShow);
}

void RaceStartup::GiveReward() {}
void RaceStartup::RaceRewardFailToShow() {}

THROTTLE_COMPONENT(RaceStartup)
