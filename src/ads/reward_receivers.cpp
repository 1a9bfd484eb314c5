#include "ads/reward_receivers.h"

#include <string>

#include "ads/store_manager.h"
#include "platform/engine/world.h"
#include "race/race_startup.h"

namespace ads {

namespace {
std::function<void(std::string_view)>& probe() {
    static std::function<void(std::string_view)> p;
    return p;
}

// One receiver's fault must not keep the next from hearing.
template <class Race, class Store>
void tell(engine::World& world, const char* race_op, Race race_fn, const char* store_op, Store store_fn) {
    if (RaceStartup* race = RaceStartup::_racesStartUp.get()) {
        if (probe()) probe()(std::string("RaceStartup.") + race_op);
        world.guard(*race, race_op, [&] { (race->*race_fn)(); });
    }
    if (StoreManager* store = StoreManager::_storeManager.get()) {
        if (probe()) probe()(std::string("StoreManager.") + store_op);
        world.guard(*store, store_op, [&] { (store->*store_fn)(); });
    }
}
}  // namespace

void tell_reward_earned(engine::World& world) {
    tell(world, "GiveReward", &RaceStartup::GiveReward, "GiveReward", &StoreManager::GiveReward);
}

void tell_reward_failed(engine::World& world) {
    tell(world, "RaceRewardFailToShow", &RaceStartup::RaceRewardFailToShow, "FailTowShowReward",
         &StoreManager::FailTowShowReward);
}

void set_receiver_probe(std::function<void(std::string_view)> p) { probe() = std::move(p); }

}  // namespace ads
