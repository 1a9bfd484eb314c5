#include "platform/engine/block_pool.h"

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
    FreeSlot* free[kClasses];
    char* next;
    char* end;
};
thread_local ThreadPool pool{};

std::size_t size_class(std::size_t size) { return (size + kStep - 1) / kStep; }

char* carve(std::size_t bytes) {
    if (static_cast<std::size_t>(pool.end - pool.next) < bytes) {
        void* block = ::operator new(kBlock, std::align_val_t(kBlock));
        madvise(block, kBlock, MADV_HUGEPAGE);  // a hint: fewer page walks over a large world
        pool.next = static_cast<char*>(block);
        pool.end = pool.next + kBlock;
    }
    char* p = pool.next;
    pool.next += bytes;
    return p;
}

}  // namespace

void* BlockPool::allocate(std::size_t size) {
    std::size_t c = size_class(size);
    if (!kPooled || c >= kClasses) return ::operator new(size);
    if (FreeSlot* slot = pool.free[c]) {
        pool.free[c] = slot->next;
        return slot;
    }
    return carve(c * kStep);
}

void BlockPool::release(void* p, std::size_t size) {
    std::size_t c = size_class(size);
    if (!kPooled || c >= kClasses) {
        ::operator delete(p);
        return;
    }
    pool.free[c] = new (p) FreeSlot{pool.free[c]};
}

}  // namespace engine
