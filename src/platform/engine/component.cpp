/*
 * Connects a component to its object and world, and turns names into work for the world. Routines
 * and delayed operations are looked up in the class table, then handed over together with this
 * component. Stopping and cancelling go by the same names.
 */
#include "platform/engine/component.h"

#include "platform/engine/block_pool.h"
#include "platform/engine/lifecycle.h"
#include "platform/engine/scheduler.h"

namespace engine {

void* Component::operator new(std::size_t size) { return BlockPool::allocate_lines(size); }
// The pool picks the free list by size, so this must be the size allocated with.
void Component::operator delete(void* p, std::size_t size) { BlockPool::release_lines(p, size); }

void Component::attach(GameObject& o) {
    // describe() reads the owner unchecked, so attaching has to come first.
    owner_ = &o;
    world_ = &o.world();
}

Log& Component::log() const { return world().log(); }

void Component::set_enabled(bool enabled) {
    // Setting the same value again must not reach the lifecycle as a change.
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    world().lifecycle().enabled_changed(*this);
}

void Component::start_routine(std::string_view name) {
    const RoutineInfo* r = class_info().find_routine(name);
    if (!r) throw ScriptError("no routine named " + std::string(name));
    world().start_routine(*this, r->make(*this), name);
}

void Component::start_routine(Routine routine, std::string_view name) {
    world().start_routine(*this, std::move(routine), name);
}

void Component::stop_routine(std::string_view name) { world().stop_routines(*this, name); }
void Component::stop_all_routines() { world().stop_routines(*this, {}); }

void Component::call_later(std::string_view op, float seconds) {
    const OpInfo* info = class_info().find_op(op);
    // Looked up now, so an unknown name throws at the call and not when the delay ends.
    if (!info) throw ScriptError("no operation named " + std::string(op));
    world().call_later(*this, *info, seconds);
}

void Component::cancel_call(std::string_view op) { world().cancel_calls(*this, op); }

nlohmann::ordered_json Component::describe() const {
    return {{"component", class_name()}, {"object", owner_->name()}, {"enabled", enabled_}};
}

}  // namespace engine
