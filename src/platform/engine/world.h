#pragma once
// The engine: one loaded scene and the objects that survive loads, the fixed
// frame clock, routines and delayed calls, and the services game code uses.
//
// One frame, in this order:
//  1. a scene switch that is due;  2. services' frame start, then events handed
//  over from other threads;  3. before-first-frame hooks;  4. physics and trigger
//  hooks;  5. every-frame hooks;  6. delayed calls, then routines;  7. the
//  inverse-kinematics pass;  8. after-updates hooks;  9. objects destroyed this
//  frame go, then the store commits the frame's writes.

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "platform/engine/audio.h"
#include "platform/engine/clock.h"
#include "platform/engine/game_object.h"
#include "platform/engine/input.h"
#include "platform/engine/log.h"
#include "platform/engine/random.h"
#include "platform/engine/routine.h"
#include "platform/engine/scene_catalog.h"
// Game code reads and writes progress through world().store().
#include "platform/store/preference_store.h"


namespace engine {

// A platform service living beside the scenes (an ad network, the race simulation).
class Service {
public:
    virtual ~Service() = default;
    virtual void on_frame_begin(World&) {}  // step 2, before handed-over events run
    virtual void on_physics(World&) {}      // step 4
};

struct WorldOptions {
    int fps = 60;
    uint64_t seed = 1;
    std::string scenes_dir;  // empty: the built-in scenes folder
};

class World {
public:
    World(store::PreferenceStore& store, WorldOptions options = {});
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // ---- frames and time ----
    void frame();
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
    const SceneCatalog& catalog() const { return catalog_; }
    const std::string& scene_name() const { return scene_name_; }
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
    bool load_pending() const { return pending_load_.has_value(); }

    // Places a template (scenes/resources/<path>.json) in the scene; nullptr
    // when there is no such template.
    GameObject* instantiate(std::string_view resource, GameObject* parent = nullptr);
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
    const std::vector<std::unique_ptr<GameObject>>& roots() const { return roots_; }
    // Live components in creation order (objects that survive loads included).
    const std::vector<Component*>& components() const { return components_; }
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
    template <class F> bool guard(const Component& c, std::string_view what, F&& f);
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
    AudioSystem& audio() { return audio_; }
    void open_url(std::string_view url);
    std::vector<std::string> take_urls();
    void quit() { quit_requested_ = true; }
    bool quit_requested() const { return quit_requested_; }
    // Hands a call to the main thread; safe from any thread. It runs at step 2.
    void post_to_main(std::function<void()> fn);
    template <class T> T& service();
    template <class T> T* find_service() const;

private:
    struct RoutineEntry {
        Component* owner;
        std::string name;
        Routine::Handle handle;
        bool finished = false;
        bool running = false;
    };
    struct DelayedCall {
        Component* owner;
        const OpInfo* op;
        int64_t due;
        int64_t asked_in_frame;  // a call never runs in the frame that asked for it
        bool finished = false;
    };
    struct PendingLoad {
        std::string name;
        int64_t ready_frame;
    };

    void advance_clock();
    void run_due_switch();
    void drain_main_queue();
    void run_starts();
    void run_physics();
    void run_updates();
    void run_calls_and_routines();
    void run_ik_pass();
    void run_late_updates();
    void resume(size_t routine_index);
    void compact();

    void register_tree(GameObject& o);
    void awaken_tree(GameObject& o);
    void activate_changed(GameObject& o, bool now_active);
    void destroy_tree(GameObject& o);
    void mark_destroying(GameObject& o);
    void finish_component(Component& c);
    bool deferring() const { return in_frame_ || busy_ > 0; }
    struct Busy {
        explicit Busy(World& w) : w_(w) { ++w_.busy_; }
        ~Busy() { --w_.busy_; }
        Busy(const Busy&) = delete;
        Busy& operator=(const Busy&) = delete;
        World& w_;
    };
    void release(GameObject& o);
    void kill_owned(const Component& c);
    friend class GameObject;
    friend class Component;
    friend class SceneBuilder;

    store::PreferenceStore* store_;
    Clock clock_;
    bool in_frame_ = false;

    SceneCatalog catalog_;
    std::string scene_name_;
    std::optional<PendingLoad> pending_load_;
    std::vector<std::string> loads_;

    std::vector<std::unique_ptr<GameObject>> roots_;
    std::vector<Component*> components_;
    // Weak, so an entry whose object went with its scene (or its parent) is skipped.
    std::vector<Ref<GameObject>> doomed_, doomed_batch_;
    std::vector<Ref<Component>> doomed_components_;
    int busy_ = 0;  // game code is running: structural changes wait for it
    bool needs_compact_ = false;

    std::vector<RoutineEntry> routines_;
    std::vector<DelayedCall> calls_;
    std::vector<std::pair<Ref<GameObject>, Ref<GameObject>>> triggers_;

    Log log_;
    Random random_;
    Input input_;
    AudioSystem audio_;
    std::vector<std::string> urls_;
    bool quit_requested_ = false;

    std::mutex main_queue_mutex_;
    std::vector<std::function<void()>> main_queue_, main_queue_running_;
    std::vector<std::pair<std::type_index, std::unique_ptr<Service>>> services_;
};

// ---- templates ---------------------------------------------------------------------

template <class T>
T& World::add_component(GameObject& o) {
    return static_cast<T&>(add_component(o, *ClassTable::instance().find(T::static_class_name())));
}

template <class T>
T* World::find_component() const {
    for (Component* c : components_)
        if (c && !c->doomed() && !c->game_object().destroying())
            if (auto* t = dynamic_cast<T*>(c)) return t;
    return nullptr;
}

template <class F>
bool World::guard(const Component& c, std::string_view what, F&& f) {
    Busy busy(*this);
    try {
        f();
        return true;
    } catch (const std::exception& e) {
        log_.error(c.class_name() + "." + std::string(what) + ": " + e.what());
    } catch (...) {
        log_.error(c.class_name() + "." + std::string(what) + ": unknown fault");
    }
    return false;
}

template <class T>
T& World::service() {
    if (T* s = find_service<T>()) return *s;
    services_.emplace_back(std::type_index(typeid(T)), std::make_unique<T>(*this));
    return static_cast<T&>(*services_.back().second);
}

template <class T>
T* World::find_service() const {
    for (const auto& [type, s] : services_)
        if (type == std::type_index(typeid(T))) return static_cast<T*>(s.get());
    return nullptr;
}

}  // namespace engine
