#pragma once
// The framework's coin purse: race rewards go straight into the stored balance.

#include <cstdint>
#include <string_view>

namespace engine { class World; }

namespace racing {

inline constexpr std::string_view kCurrencyKey = "TotalCoins";

class CurrencyStore {
public:
    // Reads the stored balance (0 when absent), adds `amount` and stores the sum.
    static int32_t add(engine::World& world, int32_t amount);
    static int32_t balance(engine::World& world);
};

}  // namespace racing
