#include "platform/racing/currency_store.h"

#include "platform/engine/saturating.h"


#include "platform/engine/world.h"

namespace racing {

int32_t CurrencyStore::balance(engine::World& world) { return world.store().get_int(kCurrencyKey, 0); }

int32_t CurrencyStore::add(engine::World& world, int32_t amount) {
    int32_t sum = engine::saturating_add(balance(world), amount);
    world.store().set_int(kCurrencyKey, sum);
    return sum;
}

}  // namespace racing
