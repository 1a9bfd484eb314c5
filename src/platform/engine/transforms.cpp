#include "platform/engine/transforms.h"

#include <algorithm>
#include <functional>

#include "platform/engine/hot.h"

namespace engine {

// The lowest free slot first: a scene loaded after another was unloaded has
// its transforms in the order its objects are made, as a first one does.
uint32_t Transforms::add() {
    if (free_.empty()) {
        if (size_ % kBlockLines == 0) blocks_.push_back(std::make_unique<Block>());
        return size_++;
    }
    std::pop_heap(free_.begin(), free_.end(), std::greater<>());
    uint32_t slot = free_.back();
    free_.pop_back();
    line(slot) = Line{};
    return slot;
}

void Transforms::remove(uint32_t slot) {
    free_.push_back(slot);
    std::push_heap(free_.begin(), free_.end(), std::greater<>());
}

THROTTLE_HOT const Transforms::Line& Transforms::refresh(Line& l) {
    if (l.parent == kNone) {
        if (l.stamp == 0) {
            l.world_position = l.local_position;
            l.world_rotation = l.local_rotation;
            l.stamp = next_stamp();
        }
        return l;
    }
    const Line& parent = fresh(line(l.parent));
    if (l.stamp == 0 || parent.stamp > l.stamp) {
        l.world_position = parent.world_position + parent.world_rotation * l.local_position;
        l.world_rotation = parent.world_rotation * l.local_rotation;
        l.stamp = next_stamp();
    }
    return l;
}

// Stamps only grow; once in four billion they start again from 1, and every
// kept transform is worked out again.
uint32_t Transforms::next_stamp() {
    if (++stamp_ == 0) {
        for (uint32_t slot = 0; slot < size_; ++slot) line(slot).stamp = 0;
        stamp_ = 1;
    }
    return stamp_;
}

}  // namespace engine
