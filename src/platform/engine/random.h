#pragma once
// The game's seedable random generator.

#include <cstdint>
#include <random>

namespace engine {

class Random {
public:
    explicit Random(uint64_t seed = 1) : gen_(seed) {}
    void seed(uint64_t s) { gen_.seed(s); }
    // A whole number from min up to, but not including, max (min when max <= min).
    int32_t range(int32_t min, int32_t max);
    // A real number from min to max, both ends included.
    float range(float min, float max);

private:
    std::mt19937_64 gen_;
};

}  // namespace engine
