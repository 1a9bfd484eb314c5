/*
 * Hands out slot numbers counting up from 0, one per call.
 */
#include "platform/engine/class_instances.h"

namespace engine {

uint32_t ClassInstances::new_key() {
    static uint32_t next = 0;
    return next++;
}

}  // namespace engine
