#pragma once
// Calls handed to the main thread from any other thread (ad network callbacks),
// run at frame step 2. A frame with nothing handed over takes no lock.

#include <atomic>
#include <functional>
#include <mutex>
#include <vector>

namespace engine {

class Log;

class MainQueue {
public:
    MainQueue();
    // Safe from any thread.
    void post(std::function<void()> fn);
    // Main thread: runs what was handed over; a fault is logged and the next runs.
    void drain(Log& log);

private:
    std::mutex mutex_;
    std::atomic<bool> waiting_{false};  // set with the lock held, read without it
    std::vector<std::function<void()>> queue_, running_;
};

}  // namespace engine
