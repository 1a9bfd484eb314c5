#include "platform/engine/component.h"

#include "platform/engine/game_object.h"
#include "platform/engine/world.h"

namespace engine {

World& Component::world() const { return owner_->world(); }
Log& Component::log() const { return world().log(); }

void Component::set_enabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    if (doomed_ || !owner_->active_in_hierarchy() || owner_->destroying()) return;
    World& w = world();
    if (enabled && created_ && !live_enabled_) {
        live_enabled_ = true;
        w.guard(*this, "OnEnable", [&] { on_enable(); });
    } else if (!enabled && live_enabled_) {
        live_enabled_ = false;
        w.guard(*this, "OnDisable", [&] { on_disable(); });
    }
}

bool Component::is_active_and_enabled() const {
    return enabled_ && !doomed_ && !owner_->destroying() && owner_->active_in_hierarchy();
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
    if (!info) throw ScriptError("no operation named " + std::string(op));
    world().call_later(*this, *info, seconds);
}

void Component::cancel_call(std::string_view op) { world().cancel_calls(*this, op); }

nlohmann::ordered_json Component::describe() const {
    return {{"component", class_name()}, {"object", owner_->name()}, {"enabled", enabled_}};
}

}  // namespace engine
