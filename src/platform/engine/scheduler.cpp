#include "platform/engine/scheduler.h"

#include "platform/engine/clock.h"
#include "platform/engine/component.h"
#include "platform/engine/game_code.h"
#include "platform/engine/game_object.h"

namespace engine {

namespace {
// A component whose destruction was asked for runs nothing more, routines included.
bool dying(const Component& c) { return c.doomed() || c.game_object().destroying(); }
}  // namespace

Scheduler::Scheduler(const Clock& clock, GameCode& code) : clock_(clock), code_(code) {
    // Room for a busy scene, so a steady frame never grows these.
    free_.reserve(256);
    calls_.reserve(256);
    routines_.reserve(256);
    ended_.reserve(256);
}

Scheduler::~Scheduler() {
    // The game is over: frames go without their routines running on.
    for (auto& t : tasks_)
        if (t.handle) t.handle.destroy();
}

ScheduledTask& Scheduler::add(Component& owner) {
    ScheduledTask* t;
    if (!free_.empty()) {
        t = free_.back();
        free_.pop_back();
    } else {
        t = &tasks_.emplace_back();
    }
    t->in_use = true;
    t->owner = &owner;
    t->next = owner.tasks_;
    if (t->next) t->next->prev = t;
    owner.tasks_ = t;
    return *t;
}

void Scheduler::end(ScheduledTask& t) {
    if (t.ended) return;
    t.ended = true;
    ended_.push_back(&t);
}

// The one place a routine's frame is destroyed.
void Scheduler::free(ScheduledTask& t) {
    if (t.handle) t.handle.destroy();
    t.handle = {};
    (t.prev ? t.prev->next : t.owner->tasks_) = t.next;
    if (t.next) t.next->prev = t.prev;
    (t.is_call ? calls_ : routines_).take(t.order);
    std::string name = std::move(t.name);  // keeps its room for the next routine
    name.clear();
    t = ScheduledTask{};
    t.name = std::move(name);
    free_.push_back(&t);
}

void Scheduler::start_routine(Component& owner, Routine routine, std::string_view name) {
    // A dying component starts nothing: its routine would outlive it. The
    // Routine's destructor frees the frame unrun.
    if (dying(owner) || owner.finished_) return;
    Routine::Handle h = routine.release();
    if (!h) return;
    ScheduledTask& t = add(owner);
    t.name.assign(name);
    t.handle = h;
    h.promise().scheduler = this;
    h.promise().task = &t;
    t.order = routines_.push_back(&t);
    resume(t);
}

void Scheduler::resume(ScheduledTask& t) {
    GameCode::Running running(code_);
    t.running = true;
    t.handle.resume();
    t.running = false;
    if (!t.handle.done()) return;
    if (std::exception_ptr error = t.handle.promise().error) {
        try {
            std::rethrow_exception(error);
        } catch (const std::exception& e) {
            code_.fault(*t.owner, t.name, e.what());
        } catch (...) {
            code_.fault(*t.owner, t.name, "unknown fault");
        }
    }
    end(t);
}

void Scheduler::stop_routines(const Component& owner, std::string_view name) {
    for (ScheduledTask* t = owner.tasks_; t; t = t->next)
        if (!t->is_call && (name.empty() || t->name == name)) end(*t);
    if (!code_.deferring()) collect();
}

bool Scheduler::has_routine(const Component& owner, std::string_view name) const {
    for (const ScheduledTask* t = owner.tasks_; t; t = t->next)
        if (!t->is_call && !t->ended && t->name == name) return true;
    return false;
}

void Scheduler::call_later(Component& owner, const OpInfo& op, float seconds) {
    if (dying(owner) || owner.finished_) return;
    ScheduledTask& t = add(owner);
    t.is_call = true;
    t.op = &op;
    t.wake = ScheduledTask::Wake::Seconds;
    t.wake_at = clock_.game_units() + clock_.seconds_to_units(seconds);
    t.waited_in_frame = clock_.frame_count();
    t.order = calls_.push_back(&t);
}

void Scheduler::cancel_calls(const Component& owner, std::string_view op) {
    for (ScheduledTask* t = owner.tasks_; t; t = t->next)
        if (t->is_call && (op.empty() || t->op->name == op)) end(*t);
}

void Scheduler::kill(Component& owner) {
    for (ScheduledTask* t = owner.tasks_; t;) {
        ScheduledTask* next = t->next;
        end(*t);
        if (!t->running) free(*t);  // a running one is freed when it has stopped running
        t = next;
    }
}

bool Scheduler::due(const ScheduledTask& t) const {
    switch (t.wake) {
        case ScheduledTask::Wake::Now: return true;
        case ScheduledTask::Wake::Seconds:
            return clock_.game_units() >= t.wake_at && clock_.frame_count() > t.waited_in_frame;
        case ScheduledTask::Wake::Frame: return clock_.frame_count() >= t.wake_at;
    }
    return false;
}

void Scheduler::run_due() {
    // What is asked for meanwhile waits for the next frame: it began in this one.
    size_t n = calls_.slots();
    for (size_t i = 0; i < n; ++i) {
        ScheduledTask* t = calls_[i];
        if (!t || t->ended || !due(*t) || dying(*t->owner)) continue;
        end(*t);
        Component& owner = *t->owner;
        const OpInfo& op = *t->op;
        code_.run(owner, op.name, [&] { op.invoke(owner, Arg{}); });
    }
    n = routines_.slots();
    for (size_t i = 0; i < n; ++i) {
        ScheduledTask* t = routines_[i];
        if (t && !t->ended && due(*t) && !dying(*t->owner)) resume(*t);
    }
}

void Scheduler::collect() {
    if (code_.deferring()) return;
    size_t kept = 0;
    for (ScheduledTask* t : ended_) {
        if (!t->in_use || !t->ended) continue;  // freed already (its owner went)
        if (t->running) ended_[kept++] = t;
        else free(*t);
    }
    ended_.resize(kept);
    auto moved = [](ScheduledTask* t, uint32_t slot) { t->order = slot; };
    if (calls_.worth_closing()) calls_.close_gaps(moved);
    if (routines_.worth_closing()) routines_.close_gaps(moved);
}

void Scheduler::wait_seconds(ScheduledTask& t, float seconds) {
    t.wake = ScheduledTask::Wake::Seconds;
    t.wake_at = clock_.game_units() + clock_.seconds_to_units(seconds);
    t.waited_in_frame = clock_.frame_count();
}

void Scheduler::next_frame(ScheduledTask& t) {
    t.wake = ScheduledTask::Wake::Frame;
    t.wake_at = clock_.frame_count() + 1;
}

void WaitSeconds::await_suspend(Routine::Handle h) const { h.promise().scheduler->wait_seconds(*h.promise().task, seconds_); }

void NextFrame::await_suspend(Routine::Handle h) const { h.promise().scheduler->next_frame(*h.promise().task); }

}  // namespace engine
