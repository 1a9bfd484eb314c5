#include "platform/engine/transforms.h"

#include <algorithm>
#include <functional>

namespace engine {

// The lowest free slot first: a scene loaded after another was unloaded has
// its transforms in the order its objects are made, as a first one does.
uint32_t Transforms::add() {
    if (free_.empty()) {
        entries_.emplace_back();
        return static_cast<uint32_t>(entries_.size() - 1);
    }
    std::pop_heap(free_.begin(), free_.end(), std::greater<>());
    uint32_t slot = free_.back();
    free_.pop_back();
    entries_[slot] = Entry{};
    return slot;
}

void Transforms::remove(uint32_t slot) {
    free_.push_back(slot);
    std::push_heap(free_.begin(), free_.end(), std::greater<>());
}

const Transforms::Entry& Transforms::refresh(uint32_t slot) {
    Entry& e = entries_[slot];
    if (e.parent == kNone) {
        if (e.stamp == 0) {
            e.world_position = e.local_position;
            e.world_rotation = e.local_rotation;
            e.stamp = next_stamp();
        }
        return e;
    }
    const Entry& parent = fresh(e.parent);
    if (e.stamp == 0 || parent.stamp > e.stamp) {
        e.world_position = parent.world_position + parent.world_rotation * e.local_position;
        e.world_rotation = parent.world_rotation * e.local_rotation;
        e.stamp = next_stamp();
    }
    return e;
}

// Stamps only grow; once in four billion they start again from 1, and every
// kept transform is worked out again.
uint32_t Transforms::next_stamp() {
    if (++stamp_ == 0) {
        for (Entry& e : entries_) e.stamp = 0;
        stamp_ = 1;
    }
    return stamp_;
}

}  // namespace engine
