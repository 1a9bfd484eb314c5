#include "platform/engine/random.h"

namespace engine {

int32_t Random::range(int32_t min, int32_t max) {
    if (max <= min) return min;
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
    // Rejection keeps every value equally likely.
    uint64_t limit = UINT64_MAX - UINT64_MAX % span;
    uint64_t r;
    do r = gen_(); while (r >= limit);
    return static_cast<int32_t>(min + static_cast<int64_t>(r % span));
}

float Random::range(float min, float max) {
    // 24 random bits over [0, 2^24] so both ends can come up.
    uint64_t r = gen_() % ((1ull << 24) + 1);
    float u = static_cast<float>(r) / static_cast<float>(1ull << 24);
    float v = min + (max - min) * u;
    return u >= 1.0f ? max : v;
}

}  // namespace engine
