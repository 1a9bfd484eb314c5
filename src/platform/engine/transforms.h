#pragma once
// Where every scene object's transform lives: one cache line each, in a table
// in the order the objects were made, so a frame that moves a large world
// reads its transforms in order and never the objects themselves. The table
// grows a block at a time and a line never moves: an object keeps a pointer
// to its own, and reaching it costs one load.
//
// A world position and rotation, once worked out, are kept with a stamp that
// says when. A move clears the object's stamp; a child's kept transform holds
// while its parent's holds and was worked out before it. Nothing is marked
// down the tree when an object moves; reading a transform checks the parents
// above it instead. Each world keeps its own table; main thread only, like
// the table of references.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/engine/math.h"

namespace engine {

class Transforms {
public:
    static constexpr uint32_t kNone = UINT32_MAX;

    struct alignas(64) Line {
        Vec3 local_position;
        Quat local_rotation;
        Vec3 world_position;
        Quat world_rotation;
        uint32_t parent = kNone;
        uint32_t stamp = 0;  // when the world transform was worked out; 0: it must be again
    };
    static_assert(sizeof(Line) == 64);

    uint32_t add();  // at the origin, unturned, with no parent
    void remove(uint32_t slot);
    // Stands as long as the table, whatever is added after it.
    Line& line(uint32_t slot) { return blocks_[slot / kBlockLines]->lines[slot % kBlockLines]; }
    void set_parent(uint32_t slot, uint32_t parent) {
        Line& l = line(slot);
        l.parent = parent;
        l.stamp = 0;
    }

    static Vec3 local_position(const Line& l) { return l.local_position; }
    static Quat local_rotation(const Line& l) { return l.local_rotation; }
    static void set_local_position(Line& l, const Vec3& p) {
        l.local_position = p;
        l.stamp = 0;
    }
    static void set_local_rotation(Line& l, const Quat& r) {
        l.local_rotation = r;
        l.stamp = 0;
    }
    Vec3 position(Line& l) { return fresh(l).world_position; }
    Quat rotation(Line& l) { return fresh(l).world_rotation; }

private:
    static constexpr uint32_t kBlockLines = 256;  // 16 KiB
    struct Block {
        Line lines[kBlockLines];
    };

    // The line, its world transform worked out again if it or a parent moved.
    const Line& fresh(Line& l) {
        if (l.parent == kNone && l.stamp != 0) return l;
        return refresh(l);
    }
    const Line& refresh(Line& l);
    uint32_t next_stamp();

    std::vector<std::unique_ptr<Block>> blocks_;
    uint32_t size_ = 0;           // lines handed out, free or not
    std::vector<uint32_t> free_;  // a heap, lowest first
    uint32_t stamp_ = 0;
};

}  // namespace engine
