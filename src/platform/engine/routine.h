#pragma once
// Timed routines: C++20 coroutines owned by their component.
//
//   engine::Routine RaceStartup::StartingSceneEffect() {
//       ...; co_await engine::wait_seconds(6); ...; co_await engine::next_frame();
//   }
//
// The scheduler keeps every running routine, resumes the due ones once a frame
// in start order, and destroys a routine's frame in exactly one place.

#include "platform/engine/coroutine.h"
#include <cstddef>
#include <cstdint>
#include <exception>
#include <utility>

namespace engine {

class Scheduler;
struct ScheduledTask;

class Routine {
public:
    struct promise_type {
        Scheduler* scheduler = nullptr;  // the routine's waits are kept there
        ScheduledTask* task = nullptr;
        std::exception_ptr error;

        // Frames come from the block pool (block_pool.h), beside the objects
        // that started them; a routine started again and again (every
        // second, say) reuses a finished one's room and allocates nothing.
        static void* operator new(std::size_t size);
        static void operator delete(void* frame, std::size_t size);

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            reset();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { reset(); }

    Handle release() { return std::exchange(handle_, {}); }
    explicit operator bool() const { return static_cast<bool>(handle_); }

private:
    void reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

// Resumes in the first frame at which at least `seconds` of game time have
// passed since the wait began; never while the time scale is 0.
class WaitSeconds {
public:
    explicit WaitSeconds(float seconds) : seconds_(seconds) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}

private:
    float seconds_;
};

// Resumes in the next frame's routine step.
class NextFrame {
public:
    NextFrame() = default;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

inline WaitSeconds wait_seconds(float seconds) { return WaitSeconds(seconds); }
inline NextFrame next_frame() { return NextFrame(); }

}  // namespace engine
