#include "platform/engine/routine.h"

#include <array>
#include <new>
#include <vector>

namespace engine {

namespace {

// Freed frames kept by size, in steps of kStep bytes; bigger ones go back at once.
constexpr std::size_t kStep = 64;
constexpr std::size_t kClasses = 16;

// Set once the thread's pool is gone: a world kept in a static outlives it,
// and the frames it frees then go straight back.
thread_local bool pool_gone = false;

struct FramePool {
    std::array<std::vector<void*>, kClasses> free;
    ~FramePool() {
        for (auto& list : free)
            for (void* p : list) ::operator delete(p);
        pool_gone = true;
    }
};

// Routines run on the thread that started them (the main thread); each thread keeps its own.
FramePool& pool() {
    thread_local FramePool p;
    return p;
}

std::size_t size_class(std::size_t size) { return (size + kStep - 1) / kStep; }

}  // namespace

// Under AddressSanitizer every frame is its own allocation, so a frame used
// after it was destroyed is caught.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kPooled = false;
#else
constexpr bool kPooled = true;
#endif

void* Routine::promise_type::operator new(std::size_t size) {
    std::size_t c = size_class(size);
    if (!kPooled || c >= kClasses || pool_gone) return ::operator new(size);
    auto& list = pool().free[c];
    if (list.empty()) return ::operator new(c * kStep);
    void* p = list.back();
    list.pop_back();
    return p;
}

void Routine::promise_type::operator delete(void* frame, std::size_t size) {
    std::size_t c = size_class(size);
    if (!kPooled || c >= kClasses || pool_gone) {
        ::operator delete(frame);
        return;
    }
    pool().free[c].push_back(frame);
}

}  // namespace engine
