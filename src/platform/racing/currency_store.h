#pragma once
// The framework's coin purse: race rewards go straight into the stored balance.

#include <cstdint>
#include <string_view>

#include "platform/store/key.h"

namespace engine { class WorldApi; }

namespace racing {

inline constexpr store::Key<int32_t> kCurrencyKey{"TotalCoins", 0};

class CurrencyStore {
public:
    // Reads the stored balance (0 when absent), adds `amount` and stores the
    // sum; the change is told with what it was for ("race", "double reward").
    static int32_t add(engine::WorldApi& world, int32_t amount, std::string_view why);
    static int32_t balance(engine::WorldApi& world);
};

}  // namespace racing
