#pragma once
// Where scene objects, components, routine frames and the scheduler's tasks
// live. Each thread carves them, in the order they are made, from large
// blocks kept in huge pages, so a bike's objects, its components and its
// routines' frames and tasks lie together and a pass over a large world reads
// memory in order. A freed one's room goes to the next of its size (in steps
// of 16 bytes, or of whole cache lines); ones over 2 KB, and every one under
// AddressSanitizer, come from the heap as usual.

#include <cstddef>

namespace engine {

class BlockPool {
public:
    static void* allocate(std::size_t size);
    // size: as allocated.
    static void release(void* p, std::size_t size);
    // Room that starts on a cache line and fills whole lines: for what a
    // frame reads from its first bytes (scene objects and components).
    static void* allocate_lines(std::size_t size);
    static void release_lines(void* p, std::size_t size);
};

// For containers an object keeps (its list of components): their room lies
// beside the object too.
template <class T>
struct PoolAllocator {
    using value_type = T;
    PoolAllocator() = default;
    template <class U>
    PoolAllocator(const PoolAllocator<U>&) {}  // NOLINT: rebinding, as allocators do
    T* allocate(std::size_t n) { return static_cast<T*>(BlockPool::allocate(n * sizeof(T))); }
    void deallocate(T* p, std::size_t n) { BlockPool::release(p, n * sizeof(T)); }
    bool operator==(const PoolAllocator&) const = default;
};

}  // namespace engine
