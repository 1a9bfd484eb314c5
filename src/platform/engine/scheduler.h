#pragma once
// Routines and delayed calls, owned by their component.
//
// Each task (a routine or a delayed call) is in its owner's own list, so
// stopping, cancelling and the owner's destroy touch only that owner's tasks,
// and, while it waits, in the queue of what comes due: a frame visits only the
// tasks that are due in it, and runs them in start order. A task that ends
// (done, stopped, cancelled, or its call made) is freed at the next point
// where no game code runs; a coroutine frame is destroyed in one place only,
// free().
//
// Stopping a routine is not killing it: a routine stopped while it runs (it
// stopped itself) goes on to its next wait and is then dropped; the owner's
// destroy kills every task of the owner, frames destroyed there and then.

#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/routine.h"

namespace engine {

class Clock;
class Component;
class GameCode;
struct OpInfo;

// One cache line each: a walk of an owner's tasks (stopping, cancelling, a
// destroy) reads one line of each.
struct alignas(64) ScheduledTask {
    ScheduledTask* next = nullptr;  // the owner's routines, or its delayed calls
    ScheduledTask* prev = nullptr;
    const std::string* name = nullptr;  // a routine's (kept by the scheduler), a call's operation's
    Component* owner = nullptr;         // null while the task is free
    union {
        Routine::Handle handle{};  // a routine's frame
        const OpInfo* op;          // a call's operation
    };
    uint64_t seq = 0;                   // start order
    int64_t waited_in_frame = 0;        // a wait or call always outlasts the frame it began in
    uint32_t wait = 0;                  // which wait the queue's entry is for; never reset
    bool is_call = false;
    bool ended = false;    // runs no more; freed at the next collect
    bool running = false;  // a routine inside its resume
    bool queued = false;   // waiting in the queue of what comes due
};
static_assert(sizeof(ScheduledTask) == 64);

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
    // A wait in the queue; stale once its task waits no more (wait differs).
    struct Entry {
        int64_t due;  // game units, or the frame for next_frame
        uint64_t seq;
        ScheduledTask* task;
        uint32_t wait;
    };
    struct Timers {  // a min-heap by due time, then start order
        std::vector<Entry> heap;
        void push(const Entry& e);
        Entry pop();
        static bool later(const Entry& a, const Entry& b) {
            return a.due > b.due || (a.due == b.due && a.seq > b.seq);
        }
    };

    ScheduledTask& add(Component& owner, ScheduledTask*& list);
    static ScheduledTask*& list_of(ScheduledTask& t);
    // A routine's name, kept once for every routine of that name.
    const std::string* intern(std::string_view name);
    void end(ScheduledTask& t);     // it runs no more, and is freed at the next collect
    void retire(ScheduledTask& t);  // it runs no more; the queue's entry for it is stale
    void free(ScheduledTask& t);
    void resume(ScheduledTask& t);
    void enqueue(std::vector<Entry>& list, ScheduledTask& t, int64_t due);
    void enqueue(Timers& timers, ScheduledTask& t, int64_t due);
    bool live(const Entry& e);
    // Moves the entries that are due from the timers into due_, in start order.
    void take_due(Timers& timers, std::vector<Entry>* frame_list);
    void drop_stale(Timers& timers);

    const Clock& clock_;
    GameCode& code_;
    // Every task made, in the block pool beside the routine frame it was made
    // for; a freed one is reused, never given back (the queue may still name it).
    std::vector<ScheduledTask*> tasks_;
    std::vector<ScheduledTask*> free_;
    uint64_t next_seq_ = 0;
    Timers calls_, routines_;
    std::vector<Entry> this_frame_, next_frame_;  // routines waiting a frame
    std::vector<Entry> due_, not_yet_;
    size_t stale_ = 0;  // queue entries whose task ended
    std::vector<ScheduledTask*> ended_;
    std::set<std::string, std::less<>> names_;
};

}  // namespace engine
