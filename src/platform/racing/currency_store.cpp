/*
 * Keeps a running coin total in the world's store; an add past the int32_t range stops at the
 * limit instead of wrapping.
 */
#include "platform/racing/currency_store.h"

#include "platform/engine/saturating.h"
#include "platform/engine/world_api.h"

namespace racing {

int32_t CurrencyStore::balance(engine::WorldApi& world) { return kCurrencyKey.read(world.store()); }

int32_t CurrencyStore::add(engine::WorldApi& world, int32_t amount) {
    int32_t sum = engine::saturating_add(balance(world), amount);
    kCurrencyKey.write(world.store(), sum);
    return sum;
}

}  // namespace racing
