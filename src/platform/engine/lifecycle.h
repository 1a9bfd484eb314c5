#pragma once
// The life of scene objects and components: created, enabled and disabled as
// their activity changes, destroyed, and flushed at the frame's fixed points.
//
// Destroys asked for while game code runs, or inside a frame's passes, wait
// for the next flush (the frame's end, or the console's turn); between frames
// they happen at once. From the moment a destroy is asked for, the object runs
// no hooks, routines or delayed calls; at the flush each of its components
// runs its disabled hook (if enabled) and its destroyed hook (if it was
// created) exactly once, whatever asked for it and however often.

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/game_object.h"
#include "platform/engine/ref.h"

namespace engine {

class GameCode;
class Hooks;
class Scheduler;
class WorldApi;
struct ClassInfo;

class Lifecycle {
public:
    Lifecycle(WorldApi& world, GameCode& code, Hooks& hooks, Scheduler& scheduler);
    ~Lifecycle();
    Lifecycle(const Lifecycle&) = delete;
    Lifecycle& operator=(const Lifecycle&) = delete;

    Children& roots() { return roots_; }
    const Children& roots() const { return roots_; }

    GameObject& create_object(std::string name, GameObject* parent);
    Component& add_component(GameObject& o, const ClassInfo& cls);
    // Puts built objects in place (at the top, or under parent) and creates and
    // enables them in order. Returns them, weakly: their hooks may destroy them.
    std::vector<Ref<GameObject>> place(std::vector<std::unique_ptr<GameObject>> objects, GameObject* parent);

    void activity_changed(GameObject& o, bool now_active);
    void enabled_changed(Component& c);

    void destroy(GameObject& o);
    void destroy(Component& c);
    void dont_destroy_on_load(GameObject& o);
    // Destroys what was asked for, unless game code is running or a frame's passes are.
    void flush();
    // A scene switch: every object goes but those that survive loads.
    void unload_scene();

private:
    void register_tree(GameObject& o);
    void awaken_tree(GameObject& o);
    void enable(Component& c);
    void disable(Component& c);
    void mark_destroying(GameObject& o);
    void destroy_tree(GameObject& o);
    void finish(Component& c);
    void release(GameObject& o);

    WorldApi& world_;
    GameCode& code_;
    Hooks& hooks_;
    Scheduler& scheduler_;
    Children roots_;
    // Weak, so an entry whose object went with its scene (or its parent) is skipped.
    std::vector<Ref<GameObject>> doomed_, doomed_batch_;
    std::vector<Ref<Component>> doomed_components_;
};

}  // namespace engine
