#include "race/losing_streak.h"

#include <algorithm>

#include "progress/keys.h"

namespace race {

namespace k = progress::keys;

namespace {
constexpr int32_t kMostCounted = 1000;  // far past the floor; a stored count beyond it reads as this
}

void count_level_result(store::PreferenceStore& store, int32_t level, bool won) {
    if (level != k::UnlockedLevel.read(store)) return;  // a level won before changes nothing
    const int32_t losses = std::clamp(k::LossesInARow.read(store), 0, kMostCounted);
    k::LossesInARow.write(store, won ? 0 : std::min(losses + 1, kMostCounted));
}

float form_drop(const store::PreferenceStore& store, int32_t level) {
    if (level != k::UnlockedLevel.read(store)) return 0;
    const int32_t losses = std::clamp(k::LossesInARow.read(store), 0, kMostCounted);
    return std::min(static_cast<float>(losses) * kFormStep, kFormFloor);
}

}  // namespace race
