// Calls handed to the main thread while it drains: each runs once, in the
// order it was handed over, and none is left behind once the senders stop.
// Under ThreadSanitizer this is also where a drain that skips the lock wrongly
// shows up as a race.

#include "platform/engine/main_queue.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "platform/engine/log.h"

namespace {

TEST(EngineMainQueue, CallsFromOtherThreadsRunOnceInOrderWhileTheMainThreadDrains) {
    engine::MainQueue queue;
    engine::Log log;
    constexpr int kSenders = 3;
    constexpr int kCalls = 5000;
    std::vector<std::vector<int>> heard(kSenders);  // main thread only
    std::atomic<int> done{0};

    std::vector<std::thread> senders;
    for (int s = 0; s < kSenders; ++s)
        senders.emplace_back([&, s] {
            for (int i = 0; i < kCalls; ++i) queue.post([&heard, s, i] { heard[s].push_back(i); });
            done.fetch_add(1);
        });
    while (done.load() < kSenders) queue.drain(log);
    for (auto& t : senders) t.join();
    queue.drain(log);  // what came in after the last drain above

    for (int s = 0; s < kSenders; ++s) {
        ASSERT_EQ(heard[s].size(), size_t{kCalls}) << "sender " << s;
        for (int i = 0; i < kCalls; ++i) ASSERT_EQ(heard[s][i], i) << "sender " << s;
    }
    EXPECT_TRUE(log.all().empty());
}

}  // namespace
