/*
 * Picks the race scene for a career level; levels below zero also get "GamePlay".
 */
#include "progress/keys.h"

namespace progress {

std::string_view scene_for_level(int32_t level) {
    if (level <= 9) return "GamePlay";
    if (level <= 19) return "Track02";
    return "Track03";
}

}  // namespace progress
