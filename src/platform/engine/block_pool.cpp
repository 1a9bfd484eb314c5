#include "platform/engine/block_pool.h"

#include <cstdint>
#include <new>

#include <sys/mman.h>

namespace engine {

namespace {

constexpr std::size_t kStep = 16;
constexpr std::size_t kLargest = 2048;
constexpr std::size_t kClasses = kLargest / kStep + 1;
constexpr std::size_t kBlock = std::size_t{2} << 20;  // one huge page

// Under AddressSanitizer each one is its own allocation, so a use after it
// was freed is caught.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kPooled = false;
#else
constexpr bool kPooled = true;
#endif

struct FreeSlot {
    FreeSlot* next;
};

// Plain data, never torn down: something freed while the program ends (a
// world kept in a static) still finds it. Blocks are never given back; what
// is freed on another thread than it was made on joins that thread's lists.
struct ThreadPool {
    FreeSlot* packed[kClasses];  // by room in steps of kStep
    FreeSlot* lines[kClasses];   // by room in whole cache lines
    char* next;
    char* end;
};
thread_local ThreadPool pool{};

char* carve(std::size_t bytes, std::size_t align) {
    std::size_t skip = (align - reinterpret_cast<std::uintptr_t>(pool.next) % align) % align;
    if (static_cast<std::size_t>(pool.end - pool.next) < skip + bytes) {
        void* block = ::operator new(kBlock, std::align_val_t(kBlock));
        madvise(block, kBlock, MADV_HUGEPAGE);  // a hint: fewer page walks over a large world
        pool.next = static_cast<char*>(block);
        pool.end = pool.next + kBlock;
        skip = 0;
    }
    char* p = pool.next + skip;
    pool.next = p + bytes;
    return p;
}

// Room of `size` rounded up to steps of `step`, starting at a multiple of it
// (from the heap too, unpooled).
void* take(FreeSlot** lists, std::size_t size, std::size_t step) {
    std::size_t c = (size + step - 1) / step;
    if (!kPooled) return ::operator new(size, std::align_val_t(step));
    if (c * step > kLargest) return ::operator new(size);
    if (FreeSlot* slot = lists[c]) {
        lists[c] = slot->next;
        return slot;
    }
    return carve(c * step, step);
}

void give(FreeSlot** lists, void* p, std::size_t size, std::size_t step) {
    std::size_t c = (size + step - 1) / step;
    if (!kPooled) {
        ::operator delete(p, std::align_val_t(step));
        return;
    }
    if (c * step > kLargest) {
        ::operator delete(p);
        return;
    }
    lists[c] = new (p) FreeSlot{lists[c]};
}

constexpr std::size_t kLine = 64;

}  // namespace

void* BlockPool::allocate(std::size_t size) { return take(pool.packed, size, kStep); }
void BlockPool::release(void* p, std::size_t size) { give(pool.packed, p, size, kStep); }
void* BlockPool::allocate_lines(std::size_t size) { return take(pool.lines, size, kLine); }
void BlockPool::release_lines(void* p, std::size_t size) { give(pool.lines, p, size, kLine); }

}  // namespace engine
