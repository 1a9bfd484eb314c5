/*
 * post adds a call under the lock and raises a flag; drain swaps the whole queue out and runs it
 * unlocked, so a call may itself post, for the next drain.
 */
#include "platform/engine/main_queue.h"

#include <exception>
#include <string>

#include "platform/engine/hot.h"
#include "platform/engine/log.h"

namespace engine {

MainQueue::MainQueue() {
    queue_.reserve(64);
    running_.reserve(64);
}

void MainQueue::post(std::function<void()> fn) {
    std::lock_guard lock(mutex_);
    queue_.push_back(std::move(fn));
    waiting_.store(true, std::memory_order_release);
}

THROTTLE_HOT void MainQueue::drain(Log& log) {
    if (!waiting_.load(std::memory_order_acquire)) return;
    {
        std::lock_guard lock(mutex_);
        running_.swap(queue_);
        waiting_.store(false, std::memory_order_relaxed);
    }
    for (auto& fn : running_) {
        try {
            fn();
        } catch (const std::exception& e) {
            log.error(std::string("event: ") + e.what());
        } catch (...) {
            log.error("event: unknown fault");
        }
    }
    // The emptied vector goes back as queue_ at the next swap, so both keep their capacity.
    running_.clear();
}

}  // namespace engine
