#pragma once
// The framework's coin purse: race rewards go straight into the stored balance.

#include <cstdint>
#include <string_view>

namespace engine { class World; }

namespace racing {

inline constexpr std::string_view kCurrencyKey = "TotalCoins";

// a + b, held at the ends of the 32-bit range instead of wrapping round.
int32_t saturating_add(int32_t a, int32_t b);

class CurrencyStore {
public:
    // Reads the stored balance (0 when absent), adds `amount` and stores the sum.
    static int32_t add(engine::World& world, int32_t amount);
    static int32_t balance(engine::World& world);
};

}  // namespace racing
