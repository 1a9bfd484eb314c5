#pragma once
// The world as game code sees it: the clock, the scenes, the objects and their
// lookup, routines and delayed calls, running game code safely, and the
// services (store, log, random, input, audio). Components reach it through
// world(); this header names the engine's parts without including them, so a
// change inside one of them rebuilds only what uses it.
//
// World (world.h) builds the parts and runs the frame order.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/engine/class_instances.h"
#include "platform/engine/clock.h"
#include "platform/engine/component_index.h"
#include "platform/engine/errors.h"
#include "platform/engine/game_code.h"
#include "platform/engine/input.h"
#include "platform/engine/log.h"
#include "platform/engine/random.h"
#include "platform/engine/routine.h"
#include "platform/engine/transforms.h"
// Game code reads and writes progress through world().store().
#include "platform/store/preference_store.h"

namespace engine {

class Children;
class Component;
class Events;
class GameObject;
class Hooks;
class Lifecycle;
class MainQueue;
class SceneCatalog;
class Scenes;
class Scheduler;
class Service;
class Services;
template <class T> class Instance;
struct Arg;
struct AudioSystem;
struct Binding;
struct ClassInfo;
struct OpInfo;

struct WorldOptions {
    int fps = 60;
    uint64_t seed = 1;
    std::string scenes_dir;  // empty: the built-in scenes folder
};

class WorldApi {
public:
    WorldApi(const WorldApi&) = delete;
    WorldApi& operator=(const WorldApi&) = delete;

    // ---- time ----
    const Clock& clock() const { return clock_; }
    int fps() const { return clock_.fps(); }
    int64_t frame_count() const { return clock_.frame_count(); }
    double real_time() const { return clock_.real_time(); }
    double game_time() const { return clock_.game_time(); }
    int64_t game_units() const { return clock_.game_units(); }
    int64_t seconds_to_units(double seconds) const { return clock_.seconds_to_units(seconds); }
    // The scale game time runs at: 0 while time is held, else the game's own.
    float time_scale() const { return clock_.time_scale(); }
    // Sets the game's own scale (pause, slow motion); front ends hold time instead.
    void set_time_scale(float s) { clock_.set_time_scale(s); }
    // Stops game time until the returned hold goes (a quit question, an ad
    // overlay); the game's own scale comes back as it then is.
    [[nodiscard]] TimeHold hold_time(std::string_view reason) { return clock_.hold(reason); }
    float delta_time() const { return clock_.delta_time(); }
    float unscaled_delta_time() const { return clock_.unscaled_delta_time(); }

    // ---- scenes ----
    const SceneCatalog& catalog() const;
    const std::string& scene_name() const;
    // Takes effect at the start of the next frame.
    void load_scene(std::string_view name);
    void load_scene(int build_index);
    // Loads in the background; the switch happens when loading is done.
    void load_scene_async(std::string_view name);
    // Switches now, between frames (start-up, the console). Throws SceneError
    // when the scene cannot be built; the current scene then stays. Asked for
    // from game code, it waits for the next frame's start as load_scene does.
    void switch_scene_now(const std::string& name);
    std::vector<std::string> take_loads();  // scenes loaded since the last call
    uint64_t load_count() const;            // scenes loaded since the world began
    bool load_pending() const;
    // Places a template (scenes/resources/<path>.json) in the scene; nullptr
    // when there is no such template. A placement renames it and overrides its
    // fields as a scene's does: {"name": "Bike3", "set": {"Bike": {"Type": {...}}}}.
    GameObject* instantiate(std::string_view resource, GameObject* parent = nullptr,
                            const nlohmann::ordered_json& placement = nullptr);

    // ---- objects ----
    // A new empty object in the current scene.
    GameObject& create_object(std::string name, GameObject* parent = nullptr);
    template <class T> T& add_component(GameObject& o);
    Component& add_component(GameObject& o, const ClassInfo& cls);
    // Destroyed at the end of the frame, or at once between frames when no game
    // code is running; from now on the object runs no hooks, routines or delayed calls.
    void destroy(GameObject& o);
    void destroy(Component& c);
    void dont_destroy_on_load(GameObject& o);
    void flush_destroyed();  // the console calls this after game code ran between frames

    // ---- finding ----
    GameObject* find(std::string_view path) const;  // "Canvas/Garage/BuyButton"
    GameObject* find_with_tag(std::string_view tag) const;  // first active object with the tag
    const Children& roots() const;
    // Live components in creation order (objects that survive loads included);
    // a destroyed one may leave a null entry for a while.
    const std::vector<Component*>& components() const;
    // The first live component of type T (or of a class derived from it), in
    // creation order; as quick however many components there are.
    template <class T> T* find_component() const;
    Component* find_component(const ClassInfo& cls, int index = 0) const;

    // ---- routines and delayed calls ----
    void start_routine(Component& owner, Routine routine, std::string_view name);
    void stop_routines(const Component& owner, std::string_view name);  // empty name: all
    void call_later(Component& owner, const OpInfo& op, float seconds);
    void cancel_calls(const Component& owner, std::string_view op);
    bool has_routine(const Component& owner, std::string_view name) const;

    // ---- running game code safely ----
    // Runs f; a fault inside is logged as "error: Class.what: message" and the
    // call is abandoned. Returns whether f completed.
    template <class F> bool guard(const Component& c, std::string_view what, F&& f) {
        return code_.run(c, what, std::forward<F>(f));
    }
    // Runs an operation through its binding, guarded. Returns its JSON result.
    nlohmann::ordered_json invoke(Component& c, const OpInfo& op, const Arg& arg);
    void invoke(const Binding& b);

    // ---- triggers ----
    // Object a's collider enters object b's trigger: both objects' components
    // hear of it in the next physics step.
    void queue_trigger(GameObject& a, GameObject& b);

    // ---- services ----
    Log& log() { return log_; }
    store::PreferenceStore& store() { return *store_; }
    Random& random() { return random_; }
    Input& input() { return input_; }
    // What happened, for front ends and the console (events.h).
    Events& events() { return *events_; }
    const Events& events() const { return *events_; }
    AudioSystem& audio() { return *audio_; }
    void open_url(std::string_view url);
    std::vector<std::string> take_urls();
    void quit() { quit_requested_ = true; }
    bool quit_requested() const { return quit_requested_; }
    // Hands a call to the main thread; safe from any thread. It runs at frame step 2.
    void post_to_main(std::function<void()> fn);
    // Services are built where the game is assembled (add_service), then only
    // looked up: asking for one the world was not built with is a fault.
    template <class T> T& service();
    template <class T> T* find_service() const;
    // Builds the service of type T for this world, unless it has one.
    template <class T> T& add_service();

protected:
    WorldApi(store::PreferenceStore& store, const WorldOptions& options);
    ~WorldApi();

    // The engine's parts, for the frame order and the engine's own classes.
    // Gone last: every object holds a line in the table of transforms.
    Transforms transforms_;
    ClassInstances instances_;
    Clock clock_;
    Log log_;
    GameCode code_;
    store::PreferenceStore* store_;
    Random random_;
    Input input_;
    std::unique_ptr<AudioSystem> audio_;
    std::unique_ptr<Events> events_;
    std::unique_ptr<MainQueue> main_queue_;
    std::unique_ptr<Services> services_;
    // Gone in reverse: routines first, then the objects (without their hooks:
    // the game is over), then the services.
    std::unique_ptr<Hooks> hooks_;
    std::unique_ptr<Lifecycle> lifecycle_;
    std::unique_ptr<Scheduler> scheduler_;
    std::unique_ptr<Scenes> scenes_;
    std::vector<std::string> urls_;
    bool quit_requested_ = false;

private:
    friend class GameObject;
    friend class Component;
    template <class T> friend class Instance;
    Lifecycle& lifecycle() { return *lifecycle_; }
    Transforms& transforms() { return transforms_; }
    Component* find_first(uint32_t key, ComponentIndex::Matches matches) const;
    Service* find_service(std::type_index type) const;
    Service& add_service(std::type_index type, std::unique_ptr<Service> service);
};

// ---- templates ---------------------------------------------------------------------

const ClassInfo& class_named(const char* name);  // bindings.cpp

template <class T>
T& WorldApi::add_component(GameObject& o) {
    return static_cast<T&>(add_component(o, class_named(T::static_class_name())));
}

template <class T>
T* WorldApi::find_component() const {
    return static_cast<T*>(find_first(ComponentIndex::key<T>(), &ComponentIndex::is<T>));
}

template <class T>
T& WorldApi::service() {
    if (Service* s = find_service(std::type_index(typeid(T)))) return static_cast<T&>(*s);
    throw ScriptError("a service the world was not built with was asked for");
}

template <class T>
T& WorldApi::add_service() {
    if (Service* s = find_service(std::type_index(typeid(T)))) return static_cast<T&>(*s);
    return static_cast<T&>(add_service(std::type_index(typeid(T)), std::make_unique<T>(*this)));
}

template <class T>
T* WorldApi::find_service() const {
    return static_cast<T*>(find_service(std::type_index(typeid(T))));
}

}  // namespace engine
