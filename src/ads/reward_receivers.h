#pragma once
// The screens that hear how a rewarded ad went: the race flow controller first,
// then the store, each only while its scene is loaded. Main thread only.

#include <functional>
#include <string_view>

namespace engine {
class World;
}

namespace ads {

void tell_reward_earned(engine::World& world);  // GiveReward
void tell_reward_failed(engine::World& world);  // RaceRewardFailToShow, FailTowShowReward

// Tests hear each receiver call as it is made ("RaceStartup.GiveReward", ...).
void set_receiver_probe(std::function<void(std::string_view call)> probe);

}  // namespace ads
