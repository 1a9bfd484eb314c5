#include "platform/racing/currency_store.h"

#include <algorithm>
#include <limits>

#include "platform/engine/world.h"

namespace racing {

int32_t saturating_add(int32_t a, int32_t b) {
    int64_t sum = int64_t{a} + int64_t{b};
    return static_cast<int32_t>(std::clamp<int64_t>(sum, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}

int32_t CurrencyStore::balance(engine::World& world) { return world.store().get_int(kCurrencyKey, 0); }

int32_t CurrencyStore::add(engine::World& world, int32_t amount) {
    int32_t sum = saturating_add(balance(world), amount);
    world.store().set_int(kCurrencyKey, sum);
    return sum;
}

}  // namespace racing
