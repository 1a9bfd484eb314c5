#include "progress/keys.h"

namespace progress {

std::string indexed(std::string_view prefix, int32_t index) {
    std::string key(prefix);
    key += std::to_string(index);
    return key;
}

std::string_view scene_for_level(int32_t level) {
    if (level <= 9) return "GamePlay";
    if (level <= 19) return "Track02";
    return "Track03";
}

}  // namespace progress
