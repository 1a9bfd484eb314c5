#pragma once
// A component: a class with the hooks it needs, carried by a scene object.
// Hooks run only for enabled components on active objects.

#include <cstdint>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/engine/bindings.h"
#include "platform/engine/ref.h"
#include "platform/engine/routine.h"

namespace engine {

class GameObject;
class WorldApi;
class Log;
struct ScheduledTask;

// The hook lists a component can be on (see hooks.h): all, every frame,
// after every frame, animators.
inline constexpr int kHookListCount = 4;

class Component : public Object {
public:
    static const char* static_class_name() { return "Component"; }
    // Components live in the block pool, beside their objects, each starting
    // on a cache line: what a hook pass reads of one is on its first.
    static void* operator new(std::size_t size);
    static void operator delete(void* p, std::size_t size);
    virtual const ClassInfo& class_info() const = 0;
    const std::string& class_name() const { return class_info().name; }

    GameObject& game_object() const { return *owner_; }
    WorldApi& world() const { return *world_; }
    Log& log() const;

    bool enabled() const { return enabled_; }
    bool doomed() const { return doomed_; }
    void set_enabled(bool enabled);
    bool is_active_and_enabled() const;

    // Hooks.
    virtual void on_create() {}
    virtual void on_enable() {}
    virtual void on_start() {}
    virtual void on_update() {}
    virtual void on_late_update() {}
    virtual void on_trigger_enter(GameObject& /*other*/) {}
    virtual void on_animator_ik() {}
    virtual void on_disable() {}
    virtual void on_destroy() {}
    // An animator answers true while its inverse-kinematics pass should run
    // the on_animator_ik hooks of the components beside it.
    virtual bool drives_ik_pass() const { return false; }

    // Routines and delayed calls.
    void start_routine(std::string_view name);          // a routine declared in the class table
    void start_routine(Routine routine, std::string_view name);
    void stop_routine(std::string_view name);           // every routine of that name on this component
    void stop_all_routines();
    void call_later(std::string_view op, float seconds);  // an operation declared in the class table
    void cancel_call(std::string_view op);

    // How the console and the front ends show this component when a field
    // refers to it, and what it adds to its scene object's description.
    virtual nlohmann::ordered_json describe() const;
    virtual void describe_into(nlohmann::ordered_json& /*object*/) const {}

private:
    friend class ComponentIndex;
    friend class Hooks;
    friend class Lifecycle;
    friend class Scheduler;
    friend class SceneBuilder;
    // Put on its scene object, in the object's world.
    void attach(GameObject& o);

    // What a hook pass, a routine stopped and a delayed call cancelled read
    // come first, on the component's first cache line.
    GameObject* owner_ = nullptr;
    WorldApi* world_ = nullptr;  // its object's, kept so a call into the world need not visit the object
    ScheduledTask* routines_ = nullptr;  // its routines
    ScheduledTask* calls_ = nullptr;     // its delayed calls
    bool enabled_ = true;
    bool created_ = false;   // on_create has run
    bool started_ = false;   // on_start has run
    bool live_enabled_ = false;  // on_enable ran without a matching on_disable
    bool doomed_ = false;    // destroy asked for; runs nothing more
    bool finished_ = false;  // on_destroy has run (or was skipped): never again
    bool pending_start_ = false;  // in the pending-start list
    bool listed_ = false;    // in the hook lists
    uint32_t hooks_ = 0;              // the hooks its class overrides
    uint32_t list_slots_[kHookListCount] = {};
    uint64_t seq_ = 0;                // creation order
};

}  // namespace engine

// Components reach their scene object and the world everywhere; a reference
// to a component type needs the object complete.
#include "platform/engine/game_object.h"
#include "platform/engine/world_api.h"
