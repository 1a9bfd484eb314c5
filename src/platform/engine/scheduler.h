#pragma once
// Routines and delayed calls, owned by their component.
//
// Each task (a routine or a delayed call) is listed twice: in start order,
// for the frame's step that runs the due ones, and in its owner's own list, so
// stopping, cancelling and the owner's destroy touch only that owner's tasks.
// A task that ends (done, stopped, cancelled, or its call made) is freed at the
// next point where no game code runs; a coroutine frame is destroyed in one
// place only, free().
//
// Stopping a routine is not killing it: a routine stopped while it runs (it
// stopped itself) goes on to its next wait and is then dropped; the owner's
// destroy kills every task of the owner, frames destroyed there and then.

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/gap_list.h"
#include "platform/engine/routine.h"

namespace engine {

class Clock;
class Component;
class GameCode;
struct OpInfo;

struct ScheduledTask {
    enum class Wake : uint8_t { Now, Seconds, Frame };
    Component* owner = nullptr;
    bool in_use = false;
    bool is_call = false;
    bool ended = false;    // runs no more; freed at the next collect
    bool running = false;  // a routine inside its resume
    Wake wake = Wake::Now;
    int64_t wake_at = 0;         // game units (seconds) or frame number
    int64_t waited_in_frame = 0;  // a wait or call always outlasts the frame it began in
    std::string name;            // a routine's name
    const OpInfo* op = nullptr;  // a call's operation
    Routine::Handle handle;
    ScheduledTask* prev = nullptr;  // the owner's tasks
    ScheduledTask* next = nullptr;
    uint32_t order = 0;  // slot in the start-order list
};

class Scheduler {
public:
    Scheduler(const Clock& clock, GameCode& code);
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // A routine starts at once and runs to its first wait.
    void start_routine(Component& owner, Routine routine, std::string_view name);
    void stop_routines(const Component& owner, std::string_view name);  // empty name: all
    bool has_routine(const Component& owner, std::string_view name) const;
    void call_later(Component& owner, const OpInfo& op, float seconds);
    void cancel_calls(const Component& owner, std::string_view op);  // empty name: all
    // The owner is being destroyed: its tasks end, frames destroyed now.
    void kill(Component& owner);

    // Frame step 6: the delayed calls that are due, then the routines, in start order.
    void run_due();
    // Frees what ended; only where no game code runs.
    void collect();

    // The awaiters.
    void wait_seconds(ScheduledTask& t, float seconds);
    void next_frame(ScheduledTask& t);

private:
    ScheduledTask& add(Component& owner);
    void end(ScheduledTask& t);
    void free(ScheduledTask& t);
    void resume(ScheduledTask& t);
    bool due(const ScheduledTask& t) const;

    const Clock& clock_;
    GameCode& code_;
    std::deque<ScheduledTask> tasks_;  // stable addresses; freed ones are reused
    std::vector<ScheduledTask*> free_;
    GapList<ScheduledTask*> calls_, routines_;  // start order
    std::vector<ScheduledTask*> ended_;
};

}  // namespace engine
