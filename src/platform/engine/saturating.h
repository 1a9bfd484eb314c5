#pragma once
// Coins, prices and levels live in 32 bits; a sum past the range stops at its
// end instead of wrapping round.

#include <algorithm>
#include <cstdint>
#include <limits>

namespace engine {

inline int32_t saturate_i32(int64_t v) {
    return static_cast<int32_t>(
        std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

inline int32_t saturating_add(int64_t a, int64_t b) { return saturate_i32(a + b); }

}  // namespace engine
