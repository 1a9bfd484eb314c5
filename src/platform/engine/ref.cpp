#include "platform/engine/ref.h"

namespace engine {

std::vector<Handles::Slot>& Handles::slots() {
    static std::vector<Slot> s(1);  // slot 0 stays empty
    return s;
}

std::vector<uint32_t>& Handles::free_slots() {
    static std::vector<uint32_t> f;
    return f;
}

Handles::Handle Handles::add(Object* object) {
    auto& s = slots();
    auto& f = free_slots();
    uint32_t index;
    if (!f.empty()) {
        index = f.back();
        f.pop_back();
    } else {
        index = static_cast<uint32_t>(s.size());
        s.emplace_back();
    }
    s[index].object = object;
    return {index, s[index].generation};
}

void Handles::remove(Handle handle) {
    auto& s = slots();
    if (handle.slot == 0 || handle.slot >= s.size()) return;
    Slot& slot = s[handle.slot];
    if (slot.generation != handle.generation) return;
    slot.object = nullptr;
    ++slot.generation;
    free_slots().push_back(handle.slot);
}

Object* Handles::get(Handle handle) {
    auto& s = slots();
    if (handle.slot == 0 || handle.slot >= s.size()) return nullptr;
    const Slot& slot = s[handle.slot];
    return slot.generation == handle.generation ? slot.object : nullptr;
}

}  // namespace engine
