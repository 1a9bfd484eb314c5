/*
 * Hands out table slots, reusing freed ones before growing, and tells successive users of a slot
 * apart by generation.
 */
#include "platform/engine/ref.h"

namespace engine {

Handles::Handle Handles::add(Object* object) {
    uint32_t index;
    if (!free_slots_.empty()) {
        index = free_slots_.back();
        free_slots_.pop_back();
    } else {
        index = static_cast<uint32_t>(slots_.size());
        slots_.emplace_back();
    }
    slots_[index].object = object;
    return {index, slots_[index].generation};
}

void Handles::remove(Handle handle) {
    if (handle.slot == 0 || handle.slot >= slots_.size()) return;
    Slot& slot = slots_[handle.slot];
    // An outdated handle must not free a slot that another object now holds.
    if (slot.generation != handle.generation) return;
    slot.object = nullptr;
    ++slot.generation;
    free_slots_.push_back(handle.slot);
}

}  // namespace engine
