#pragma once
// Where every scene object's transform lives: one cache line each, in a table
// in the order the objects were made, so a frame that moves a large world
// reads its transforms in order and never the objects themselves.
//
// A world position and rotation, once worked out, are kept with a stamp that
// says when. A move clears the object's stamp; a child's kept transform holds
// while its parent's holds and was worked out before it. Nothing is marked
// down the tree when an object moves; reading a transform checks the parents
// above it instead. Each world keeps its own table; main thread only, like
// the table of references.

#include <cstdint>
#include <vector>

#include "platform/engine/math.h"

namespace engine {

class Transforms {
public:
    static constexpr uint32_t kNone = UINT32_MAX;

    uint32_t add();  // at the origin, unturned, with no parent
    void remove(uint32_t slot);
    void set_parent(uint32_t slot, uint32_t parent) {
        entries_[slot].parent = parent;
        entries_[slot].stamp = 0;
    }

    Vec3 local_position(uint32_t slot) { return entries_[slot].local_position; }
    Quat local_rotation(uint32_t slot) { return entries_[slot].local_rotation; }
    void set_local_position(uint32_t slot, const Vec3& p) {
        entries_[slot].local_position = p;
        entries_[slot].stamp = 0;
    }
    void set_local_rotation(uint32_t slot, const Quat& r) {
        entries_[slot].local_rotation = r;
        entries_[slot].stamp = 0;
    }
    Vec3 position(uint32_t slot) { return fresh(slot).world_position; }
    Quat rotation(uint32_t slot) { return fresh(slot).world_rotation; }

private:
    struct alignas(64) Entry {
        Vec3 local_position;
        Quat local_rotation;
        Vec3 world_position;
        Quat world_rotation;
        uint32_t parent = kNone;
        uint32_t stamp = 0;  // when the world transform was worked out; 0: it must be again
    };
    static_assert(sizeof(Entry) == 64);

    // The entry, its world transform worked out again if it or a parent moved.
    const Entry& fresh(uint32_t slot) {
        const Entry& e = entries_[slot];
        if (e.parent == kNone && e.stamp != 0) return e;
        return refresh(slot);
    }
    const Entry& refresh(uint32_t slot);
    uint32_t next_stamp();

    std::vector<Entry> entries_;
    std::vector<uint32_t> free_;  // a heap, lowest first
    uint32_t stamp_ = 0;
};

}  // namespace engine
