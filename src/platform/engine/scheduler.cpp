/*
 * Runs routines and delayed calls when they come due, with a heap of timed waits for each kind and
 * a plain list for waits of one frame. Each wait queues an Entry with the task's wait number.
 * Ending a task doesn't search the queue: its entry goes stale, to be skipped by live() or swept
 * by collect(). run_due() makes the due calls, then resumes the due routines, and collect() later
 * frees what ended. Task memory is kept until the scheduler goes, so a stale entry can still be
 * compared with its task.
 */
#include "platform/engine/scheduler.h"

#include <algorithm>
#include <new>

#include "platform/engine/block_pool.h"
#include "platform/engine/clock.h"
#include "platform/engine/component.h"
#include "platform/engine/game_code.h"
#include "platform/engine/game_object.h"
#include "platform/engine/hot.h"

namespace engine {

namespace {
// A component whose destruction was asked for runs nothing more, routines included.
bool dying(const Component& c) { return c.doomed() || c.game_object().destroying(); }
}  // namespace

Scheduler::Scheduler(const Clock& clock, GameCode& code) : clock_(clock), code_(code) {
    // Room for a busy scene, so a steady frame never grows these.
    for (auto* v : {&tasks_, &free_, &ended_}) v->reserve(256);
    for (auto* v : {&calls_.heap, &routines_.heap, &this_frame_, &next_frame_, &due_, &not_yet_}) v->reserve(256);
}

Scheduler::~Scheduler() {
    // The game is over: every task goes without running on.
    for (ScheduledTask* t : tasks_)
        if (t->owner) free(*t);
    // Memory goes in a second pass, because free() writes to a task's neighbours in its owner's
    // list.
    for (ScheduledTask* t : tasks_) {
        t->~ScheduledTask();
        BlockPool::release_lines(t, sizeof(ScheduledTask));
    }
}

// ---- the queue of what comes due --------------------------------------------------

void Scheduler::Timers::push(const Entry& e) {
    heap.push_back(e);
    std::push_heap(heap.begin(), heap.end(), later);
}

Scheduler::Entry Scheduler::Timers::pop() {
    // The earliest entry is moved to the back, where it can be taken off. The heap must not be
    // empty.
    std::pop_heap(heap.begin(), heap.end(), later);
    Entry e = heap.back();
    heap.pop_back();
    return e;
}

void Scheduler::enqueue(Timers& timers, ScheduledTask& t, int64_t due) {
    t.queued = true;
    // Task and entry get the same new wait number, so an entry from an earlier wait no longer
    // matches.
    timers.push({due, t.seq, &t, ++t.wait});
}

void Scheduler::enqueue(std::vector<Entry>& list, ScheduledTask& t, int64_t due) {
    t.queued = true;
    list.push_back({due, t.seq, &t, ++t.wait});
}

// Asking uses the entry up: a live one has its queued flag cleared, so a caller that keeps the
// entry waiting must set the flag again. A stale one is taken off the stale count.
bool Scheduler::live(const Entry& e) {
    bool is_live = e.task->wait == e.wait && e.task->queued;
    if (!is_live) --stale_;
    else e.task->queued = false;
    return is_live;
}

THROTTLE_HOT void Scheduler::take_due(Timers& timers, std::vector<Entry>* frame_list) {
    due_.clear();
    int64_t now = clock_.game_units();
    int64_t frame = clock_.frame_count();
    while (!timers.heap.empty() && timers.heap.front().due <= now) {
        Entry e = timers.pop();
        if (!live(e)) continue;
        // Begun in this frame: it comes due in a later one.
        if (frame <= e.task->waited_in_frame) {
            e.task->queued = true;
            // Set aside until the loop is over: pushed straight back, it would still be due by
            // time and be popped again without end. Its wait number is unchanged, so it stays
            // valid.
            not_yet_.push_back(e);
        } else {
            due_.push_back(e);
        }
    }
    for (const Entry& e : not_yet_) timers.push(e);
    not_yet_.clear();
    if (frame_list) {
        for (const Entry& e : *frame_list) {
            if (!live(e)) continue;
            if (e.due <= frame) {
                due_.push_back(e);
            } else {  // began to wait in this frame, before this step
                e.task->queued = true;
                // run_due() has swapped the two lists, so this adds to the one for the coming
                // frame and not to the one being read.
                next_frame_.push_back(e);
            }
        }
        frame_list->clear();
    }
    // Start order counts here, not due time: the task started first runs first even if its wait
    // ran out later than another's.
    std::sort(due_.begin(), due_.end(), [](const Entry& a, const Entry& b) { return a.seq < b.seq; });
}

void Scheduler::drop_stale(Timers& timers) {
    auto stale = [](const Entry& e) { return e.task->wait != e.wait || !e.task->queued; };
    std::erase_if(timers.heap, stale);
    // Erasing from the middle breaks the heap order, so it is built anew.
    std::make_heap(timers.heap.begin(), timers.heap.end(), Timers::later);
}

// ---- tasks --------------------------------------------------------------------------

ScheduledTask*& Scheduler::list_of(ScheduledTask& t) { return t.is_call ? t.owner->calls_ : t.owner->routines_; }

const std::string* Scheduler::intern(std::string_view name) {
    auto it = names_.find(name);
    if (it == names_.end()) it = names_.emplace(name).first;
    // Entries of a set never move, so tasks can hold this pointer while more names are added.
    return &*it;
}

ScheduledTask& Scheduler::add(Component& owner, ScheduledTask*& list) {
    ScheduledTask* t;
    if (!free_.empty()) {
        t = free_.back();
        free_.pop_back();
    } else {
        t = new (BlockPool::allocate_lines(sizeof(ScheduledTask))) ScheduledTask{};
        tasks_.push_back(t);
    }
    t->owner = &owner;
    t->seq = next_seq_++;
    // New tasks go in at the head, so a walk already under way does not meet them. The task's prev
    // is null, as a new or freed task has its links cleared.
    t->next = list;
    if (t->next) t->next->prev = t;
    list = t;
    return *t;
}

void Scheduler::retire(ScheduledTask& t) {
    t.ended = true;
    // Only a waiting task leaves an entry behind, and clearing the flag makes sure it is counted
    // stale once.
    if (t.queued) {
        t.queued = false;
        ++stale_;
    }
}

void Scheduler::end(ScheduledTask& t) {
    if (t.ended) return;
    retire(t);
    ended_.push_back(&t);
}

// The one place a routine's frame is destroyed.
void Scheduler::free(ScheduledTask& t) {
    // kill() and the destructor may come here without end(), so the stale count is brought up to
    // date here.
    if (!t.ended) retire(t);
    // Handle and operation share storage, so is_call must be tested before the handle is read. The
    // coroutine must be suspended when it is destroyed.
    if (!t.is_call && t.handle) t.handle.destroy();
    (t.prev ? t.prev->next : list_of(t)) = t.next;
    if (t.next) t.next->prev = t.prev;
    uint32_t wait = t.wait + 1;  // whatever the queue still holds for it is stale
    t = ScheduledTask{};
    // The number survives the reset. If it was 4, the freed task holds 5 and its next wait gets 6,
    // so an old entry with 4 can't match whoever reuses the task.
    t.wait = wait;
    free_.push_back(&t);
}

void Scheduler::start_routine(Component& owner, Routine routine, std::string_view name) {
    // A dying component starts nothing: its routine would outlive it. The
    // Routine's destructor frees the frame unrun.
    if (dying(owner) || owner.finished_) return;
    Routine::Handle h = routine.release();
    if (!h) return;
    ScheduledTask& t = add(owner, owner.routines_);
    t.name = intern(name);
    t.handle = h;
    // Set before the first resume, because the routine's first wait finds its scheduler and task
    // through the promise.
    h.promise().scheduler = this;
    h.promise().task = &t;
    resume(t);
}

void Scheduler::resume(ScheduledTask& t) {
    GameCode::Running running(code_);
    // While this is set, kill() and collect() leave the frame alone; it can't be destroyed from
    // inside itself.
    t.running = true;
    t.handle.resume();
    t.running = false;
    // A routine that stopped itself also returns here at its next wait; it is in ended_ already.
    if (!t.handle.done()) return;
    // An exception that escaped the routine is rethrown only to read its message. It is reported
    // as a fault of the owner, and the routine then ends like one that finished.
    if (std::exception_ptr error = t.handle.promise().error) {
        try {
            std::rethrow_exception(error);
        } catch (const std::exception& e) {
            code_.fault(*t.owner, *t.name, e.what());
        } catch (...) {
            code_.fault(*t.owner, *t.name, "unknown fault");
        }
    }
    end(t);
}

void Scheduler::stop_routines(const Component& owner, std::string_view name) {
    // end() only marks and lists a task without unlinking it, so the walk can go on through next.
    for (ScheduledTask* t = owner.routines_; t; t = t->next)
        if (name.empty() || *t->name == name) end(*t);
    if (!code_.deferring()) collect();
}

bool Scheduler::has_routine(const Component& owner, std::string_view name) const {
    for (const ScheduledTask* t = owner.routines_; t; t = t->next)
        if (!t->ended && *t->name == name) return true;
    return false;
}

void Scheduler::call_later(Component& owner, const OpInfo& op, float seconds) {
    if (dying(owner) || owner.finished_) return;
    ScheduledTask& t = add(owner, owner.calls_);
    t.is_call = true;
    t.op = &op;
    t.name = &op.name;
    // With a delay of 0 the call is due by time at once; this frame number is what holds it until
    // a later frame.
    t.waited_in_frame = clock_.frame_count();
    enqueue(calls_, t, clock_.game_units() + clock_.seconds_to_units(seconds));
}

void Scheduler::cancel_calls(const Component& owner, std::string_view op) {
    for (ScheduledTask* t = owner.calls_; t; t = t->next)
        if (op.empty() || *t->name == op) end(*t);
}

void Scheduler::kill(Component& owner) {
    for (ScheduledTask* list : {owner.routines_, owner.calls_}) {
        for (ScheduledTask* t = list; t;) {
            // Read first, because free() clears the task's links.
            ScheduledTask* next = t->next;
            if (t->running) end(*t);  // freed when it has stopped running
            else free(*t);
            t = next;
        }
    }
}

// ---- the frame's step ---------------------------------------------------------------

THROTTLE_HOT void Scheduler::run_due() {
    // What is asked for meanwhile comes due in a later frame: it began in this one.
    this_frame_.swap(next_frame_);
    take_due(calls_, nullptr);
    for (size_t i = 0; i < due_.size(); ++i) {
        ScheduledTask& t = *due_[i].task;
        // An earlier call in this loop may have cancelled this one or asked for its owner's
        // destruction.
        if (t.ended || dying(*t.owner)) continue;
        // Ended before the operation runs: the call is made once, and if it asks for itself again
        // it gets a task of its own.
        end(t);
        const OpInfo& op = *t.op;
        code_.run(*t.owner, op.name, [&] { op.invoke(*t.owner, Arg{}); });
    }
    // Taken only after the calls have run, so routines that a call stopped are already stale.
    take_due(routines_, &this_frame_);
    for (size_t i = 0; i < due_.size(); ++i) {
        ScheduledTask& t = *due_[i].task;
        if (!t.ended && !dying(*t.owner)) resume(t);
    }
}

THROTTLE_HOT void Scheduler::collect() {
    if (code_.deferring()) return;
    size_t kept = 0;
    for (ScheduledTask* t : ended_) {
        // A task freed since it was listed has no owner; one in use again has an owner but is not
        // ended. If it ended again it is listed twice, freed at the first and skipped at the
        // second.
        if (!t->owner || !t->ended) continue;  // freed already (its owner went)
        if (t->running) ended_[kept++] = t;
        else free(*t);
    }
    ended_.resize(kept);
    // Waits of tasks that ended stay in the queue until they come due: drop
    // them once they are half of it.
    size_t queued = calls_.heap.size() + routines_.heap.size() + next_frame_.size();
    // The floor of 64 keeps small queues from being swept often. With 100 entries 64 stale ones
    // start a sweep; with 128 it takes 65.
    if (stale_ >= 64 && stale_ * 2 > queued) {
        drop_stale(calls_);
        drop_stale(routines_);
        // This list is kept in no heap order, so erasing is enough.
        std::erase_if(next_frame_, [](const Entry& e) { return e.task->wait != e.wait || !e.task->queued; });
        stale_ = 0;
    }
}

void Scheduler::wait_seconds(ScheduledTask& t, float seconds) {
    if (t.ended) return;  // stopped while it ran: dropped once it stops running
    t.waited_in_frame = clock_.frame_count();
    enqueue(routines_, t, clock_.game_units() + clock_.seconds_to_units(seconds));
}

void Scheduler::next_frame(ScheduledTask& t) {
    if (t.ended) return;
    // The due value is a frame number here, not game units, so waited_in_frame isn't needed: asked
    // for in frame 10, it is due in 11.
    enqueue(next_frame_, t, clock_.frame_count() + 1);
}

// Returning from here leaves the routine suspended and gives control back to Scheduler::resume().
void WaitSeconds::await_suspend(Routine::Handle h) const { h.promise().scheduler->wait_seconds(*h.promise().task, seconds_); }

void NextFrame::await_suspend(Routine::Handle h) const { h.promise().scheduler->next_frame(*h.promise().task); }

}  // namespace engine
