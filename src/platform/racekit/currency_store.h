#pragma once
// The framework's coin purse: race rewards go straight into the stored balance,
// under the key the game keeps its coins in.

#include <cstdint>
#include <string_view>

#include "platform/store/key.h"

namespace engine { class WorldApi; }

namespace racekit {

class CurrencyStore {
public:
    // Reads the balance stored under `purse` (its default when absent), adds
    // `amount` and stores the sum; the change is told with what it was for
    // ("race", "double reward").
    static int32_t add(engine::WorldApi& world, const store::Key<int32_t>& purse, int32_t amount, std::string_view why);
    static int32_t balance(engine::WorldApi& world, const store::Key<int32_t>& purse);
};

}  // namespace racekit
