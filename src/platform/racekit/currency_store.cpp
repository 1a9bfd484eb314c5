/*
 * Changes a purse by reading, adding and writing straight through the world's store, then pushes
 * an event with the old and new balance.
 */
#include "platform/racekit/currency_store.h"

#include "platform/engine/events.h"
#include "platform/engine/saturating.h"
#include "platform/engine/world_api.h"

namespace racekit {

int32_t CurrencyStore::balance(engine::WorldApi& world, const store::Key<int32_t>& purse) {
    return purse.read(world.store());
}

int32_t CurrencyStore::add(engine::WorldApi& world, const store::Key<int32_t>& purse, int32_t amount,
                           std::string_view why) {
    const int32_t before = balance(world, purse);
    const int32_t sum = engine::saturating_add(before, amount);
    purse.write(world.store(), sum);
    // An amount of 0 still writes the purse but pushes no event.
    if (sum != before) world.events().push(engine::coins_changed(before, sum, why));
    return sum;
}

}  // namespace racekit
