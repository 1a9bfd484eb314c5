#include "platform/engine/world.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/scene_builder.h"
#include "platform/store/preference_store.h"

namespace engine {

World::World(store::PreferenceStore& store, WorldOptions options)
    : store_(&store), clock_(options.fps), catalog_(options.scenes_dir), random_(options.seed) {
    // Room for a busy scene, so a steady frame never grows these.
    components_.reserve(1024);
    routines_.reserve(256);
    calls_.reserve(256);
    triggers_.reserve(16);
    doomed_.reserve(64);
    doomed_batch_.reserve(64);
    doomed_components_.reserve(16);
    main_queue_.reserve(64);
    main_queue_running_.reserve(64);
}

World::~World() {
    for (auto& r : routines_)
        if (r.handle) r.handle.destroy();
    routines_.clear();
    // Objects go without their hooks: the game is over.
    roots_.clear();
}

// ---- the frame ------------------------------------------------------------------------

void World::frame() {
    in_frame_ = true;
    advance_clock();
    run_due_switch();
    drain_main_queue();
    run_starts();
    run_physics();
    run_updates();
    run_calls_and_routines();
    run_ik_pass();
    run_late_updates();
    in_frame_ = false;
    flush_destroyed();
    store_->commit();
}

void World::advance_clock() {
    clock_.advance();
    input_.begin_frame();
}

void World::run_due_switch() {
    if (!pending_load_ || frame_count() < pending_load_->ready_frame) return;
    std::string name = std::move(pending_load_->name);
    pending_load_.reset();
    try {
        switch_scene_now(name);
    } catch (const std::exception& e) {
        log_.error(std::string("scene load: ") + e.what());
    }
}

void World::drain_main_queue() {
    for (auto& [type, s] : services_) s->on_frame_begin(*this);
    {
        std::lock_guard lock(main_queue_mutex_);
        main_queue_running_.swap(main_queue_);
    }
    for (auto& fn : main_queue_running_) {
        try {
            fn();
        } catch (const std::exception& e) {
            log_.error(std::string("event: ") + e.what());
        } catch (...) {
            log_.error("event: unknown fault");
        }
    }
    main_queue_running_.clear();
}

void World::run_starts() {
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i];
        if (!c || c->started_ || !c->created_ || !c->is_active_and_enabled()) continue;
        c->started_ = true;
        guard(*c, "Start", [&] { c->on_start(); });
    }
}

void World::run_physics() {
    for (auto& [type, s] : services_) s->on_physics(*this);
    if (triggers_.empty()) return;
    for (size_t i = 0; i < triggers_.size(); ++i) {
        GameObject* a = triggers_[i].first.get();
        GameObject* b = triggers_[i].second.get();
        if (!a || !b) continue;
        auto tell = [&](GameObject& self, GameObject& other) {
            for (size_t k = 0; k < self.components().size(); ++k) {
                Component* c = self.components()[k].get();
                if (c->is_active_and_enabled()) guard(*c, "OnTriggerEnter", [&] { c->on_trigger_enter(other); });
            }
        };
        tell(*b, *a);
        if (a != b && Ref<GameObject>(a) && Ref<GameObject>(b)) tell(*a, *b);
    }
    triggers_.clear();
}

void World::run_updates() {
    size_t n = components_.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = components_[i];
        if (c && c->started_ && c->is_active_and_enabled()) guard(*c, "Update", [&] { c->on_update(); });
    }
}

namespace {
// A component whose destruction was asked for runs nothing more, routines included.
bool dying(const Component& c) { return c.doomed() || c.game_object().destroying(); }
}  // namespace

void World::run_calls_and_routines() {
    size_t n = calls_.size();
    for (size_t i = 0; i < n; ++i) {
        const DelayedCall& d = calls_[i];
        if (d.finished || game_units() < d.due || frame_count() <= d.asked_in_frame || dying(*d.owner)) continue;
        calls_[i].finished = true;
        needs_compact_ = true;
        Component* owner = d.owner;
        const OpInfo* op = d.op;
        invoke(*owner, *op, Arg{});
    }
    n = routines_.size();
    for (size_t i = 0; i < n; ++i) {
        const RoutineEntry& e = routines_[i];
        if (e.finished || dying(*e.owner)) continue;
        const auto& p = e.handle.promise();
        bool due = p.wake == WakeKind::Now ||
                   (p.wake == WakeKind::Seconds && game_units() >= p.wake_at && frame_count() > p.waited_in_frame) ||
                   (p.wake == WakeKind::Frame && frame_count() >= p.wake_at);
        if (due) resume(i);
    }
}

void World::run_ik_pass() {
    size_t n = components_.size();
    for (size_t i = 0; i < n; ++i) {
        Component* animator = components_[i];
        if (!animator || !animator->drives_ik_pass() || !animator->is_active_and_enabled()) continue;
        GameObject& o = animator->game_object();
        for (size_t k = 0; k < o.components().size(); ++k) {
            Component* c = o.components()[k].get();
            if (c->started_ && c->is_active_and_enabled()) guard(*c, "OnAnimatorIK", [&] { c->on_animator_ik(); });
        }
    }
}

void World::run_late_updates() {
    size_t n = components_.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = components_[i];
        if (c && c->started_ && c->is_active_and_enabled()) guard(*c, "LateUpdate", [&] { c->on_late_update(); });
    }
}

// ---- routines and delayed calls ----------------------------------------------------

void World::start_routine(Component& owner, Routine routine, std::string_view name) {
    // A dying component starts nothing: its routine would outlive it. The
    // Routine's destructor frees the frame unrun.
    if (dying(owner) || owner.finished_) return;
    Routine::Handle h = routine.release();
    if (!h) return;
    h.promise().world = this;
    routines_.push_back({&owner, std::string(name), h});
    resume(routines_.size() - 1);
}

void World::resume(size_t i) {
    Busy busy(*this);
    routines_[i].running = true;
    routines_[i].handle.resume();
    RoutineEntry& e = routines_[i];  // the vector may have grown meanwhile
    e.running = false;
    if (e.handle.done()) {
        if (e.handle.promise().error) {
            try {
                std::rethrow_exception(e.handle.promise().error);
            } catch (const std::exception& ex) {
                log_.error(e.owner->class_name() + "." + e.name + ": " + ex.what());
            } catch (...) {
                log_.error(e.owner->class_name() + "." + e.name + ": unknown fault");
            }
        }
        e.finished = true;
        needs_compact_ = true;
    }
}

void World::stop_routines(const Component& owner, std::string_view name) {
    for (auto& e : routines_)
        if (e.owner == &owner && !e.finished && (name.empty() || e.name == name)) {
            e.finished = true;
            needs_compact_ = true;
        }
    compact();
}

bool World::has_routine(const Component& owner, std::string_view name) const {
    for (const auto& e : routines_)
        if (e.owner == &owner && !e.finished && e.name == name) return true;
    return false;
}

void World::call_later(Component& owner, const OpInfo& op, float seconds) {
    if (dying(owner) || owner.finished_) return;
    calls_.push_back({&owner, &op, game_units() + seconds_to_units(seconds), frame_count()});
}

void World::cancel_calls(const Component& owner, std::string_view op) {
    for (auto& c : calls_)
        if (c.owner == &owner && (op.empty() || c.op->name == op)) {
            c.finished = true;
            needs_compact_ = true;
        }
}

void World::kill_owned(const Component& c) {
    for (auto& e : routines_)
        if (e.owner == &c) e.finished = true;
    for (auto& d : calls_)
        if (d.owner == &c) d.finished = true;
    needs_compact_ = true;
}

void World::compact() {
    // Never under a loop that is running: the frame's end or the console's turn comes.
    if (!needs_compact_ || deferring()) return;
    needs_compact_ = false;
    std::erase(components_, nullptr);
    for (auto& e : routines_)
        if (e.finished && !e.running && e.handle) {
            e.handle.destroy();
            e.handle = {};
        }
    std::erase_if(routines_, [](const RoutineEntry& e) { return e.finished && !e.handle; });
    std::erase_if(calls_, [](const DelayedCall& c) { return c.finished; });
}

// ---- running game code ---------------------------------------------------------------

nlohmann::ordered_json World::invoke(Component& c, const OpInfo& op, const Arg& arg) {
    nlohmann::ordered_json result;
    guard(c, op.name, [&] { result = op.invoke(c, arg); });
    return result;
}

void World::invoke(const Binding& b) {
    Component* c = b.target.get();
    if (!c || !b.op) {
        log_.error("Button: the bound component is gone");
        return;
    }
    invoke(*c, *b.op, b.arg);
}

// ---- scenes ----------------------------------------------------------------------

void World::load_scene(std::string_view name) {
    if (!catalog_.has_scene(name)) {
        log_.error("Scene '" + std::string(name) + "' couldn't be loaded: it is not in the game");
        return;
    }
    pending_load_ = PendingLoad{std::string(name), frame_count() + 1};
}

void World::load_scene(int build_index) {
    auto name = catalog_.build_scene(build_index);
    if (!name) {
        log_.error("Scene with build index " + std::to_string(build_index) + " couldn't be loaded");
        return;
    }
    load_scene(*name);
}

void World::load_scene_async(std::string_view name) {
    load_scene(name);
    if (pending_load_ && pending_load_->name == name) pending_load_->ready_frame = frame_count() + 2;
}

std::vector<std::string> World::take_loads() {
    std::vector<std::string> out;
    out.swap(loads_);
    return out;
}

void World::switch_scene_now(const std::string& name) {
    if (!catalog_.has_scene(name)) throw SceneError("no scene named \"" + name + "\"");
    // Game code is running and may belong to the scene that would go: switch
    // at the next frame's start instead.
    if (busy_ > 0) {
        load_scene(name);
        return;
    }
    // Build the new scene first: a faulty file leaves the current one running.
    SceneBuilder builder(*this, catalog_.scene_path(name));
    std::vector<std::unique_ptr<GameObject>> fresh = builder.build_scene();

    store_->commit();
    pending_load_.reset();
    // Weak: an old object's hooks may take others with it.
    std::vector<Ref<GameObject>> old;
    for (auto& r : roots_)
        if (!r->survives_loads()) old.emplace_back(r.get());
    for (auto& r : old) mark_destroying(*r.get());
    for (auto& r : old)
        if (GameObject* o = r.get()) destroy_tree(*o);
    for (auto& r : old)
        if (GameObject* o = r.get()) release(*o);

    scene_name_ = name;
    loads_.push_back(name);
    std::vector<Ref<GameObject>> added;
    for (auto& r : fresh) {
        added.emplace_back(r.get());
        roots_.push_back(std::move(r));
    }
    for (auto& r : added) register_tree(*r.get());
    for (auto& r : added)
        if (GameObject* o = r.get()) awaken_tree(*o);
    // A second copy of a surviving object removes itself in its creation hook.
    flush_destroyed();
}

GameObject* World::instantiate(std::string_view resource, GameObject* parent) {
    std::string path = catalog_.resource_path(resource);
    if (path.empty() || !std::filesystem::is_regular_file(path)) return nullptr;
    SceneBuilder builder(*this, path);
    std::unique_ptr<GameObject> root = builder.build_template();
    GameObject* raw = root.get();
    if (parent) {
        root->parent_ = parent;
        parent->children_.push_back(std::move(root));
    } else {
        roots_.push_back(std::move(root));
    }
    register_tree(*raw);
    Ref<GameObject> placed(raw);
    awaken_tree(*raw);
    if (!deferring()) flush_destroyed();
    return placed.get();
}

GameObject& World::create_object(std::string name, GameObject* parent) {
    auto o = std::make_unique<GameObject>(*this, std::move(name));
    GameObject* raw = o.get();
    if (parent) {
        o->parent_ = parent;
        parent->children_.push_back(std::move(o));
    } else {
        roots_.push_back(std::move(o));
    }
    return *raw;
}

Component& World::add_component(GameObject& o, const ClassInfo& cls) {
    if (!cls.create) throw ScriptError("class " + cls.name + " cannot be added to an object");
    auto c = cls.create();
    Component* raw = c.get();
    raw->owner_ = &o;
    o.components_.push_back(std::move(c));
    components_.push_back(raw);
    if (o.active_in_hierarchy() && !o.destroying_) {
        raw->created_ = true;
        guard(*raw, "Awake", [&] { raw->on_create(); });
        if (raw->enabled_ && !raw->doomed_ && !o.destroying_ && o.active_in_hierarchy()) {
            raw->live_enabled_ = true;
            guard(*raw, "OnEnable", [&] { raw->on_enable(); });
        }
    }
    return *raw;
}

void World::register_tree(GameObject& o) {
    for (auto& c : o.components_) components_.push_back(c.get());
    for (auto& child : o.children_) register_tree(*child);
}

void World::awaken_tree(GameObject& o) {
    if (!o.active_in_hierarchy() || o.destroying_) return;
    for (size_t i = 0; i < o.components_.size(); ++i) {
        Component* c = o.components_[i].get();
        // A hook may deactivate or destroy its own object part-way.
        if (o.destroying_ || !o.active_in_hierarchy()) return;
        if (c->doomed_ || c->finished_) continue;
        if (!c->created_) {
            c->created_ = true;
            guard(*c, "Awake", [&] { c->on_create(); });
        }
        if (c->enabled_ && !c->live_enabled_ && !c->doomed_ && !o.destroying_ && o.active_in_hierarchy()) {
            c->live_enabled_ = true;
            guard(*c, "OnEnable", [&] { c->on_enable(); });
        }
    }
    for (size_t i = 0; i < o.children_.size(); ++i) awaken_tree(*o.children_[i]);
}

void World::activate_changed(GameObject& o, bool now_active) {
    if (now_active) {
        awaken_tree(o);
        return;
    }
    for (size_t i = 0; i < o.components_.size(); ++i) {
        Component* c = o.components_[i].get();
        if (c->live_enabled_) {
            c->live_enabled_ = false;
            guard(*c, "OnDisable", [&] { c->on_disable(); });
        }
    }
    for (size_t i = 0; i < o.children_.size(); ++i)
        if (o.children_[i]->active_) activate_changed(*o.children_[i], false);
}

void World::dont_destroy_on_load(GameObject& o) {
    GameObject* root = &o;
    while (root->parent_) root = root->parent_;
    root->survive_loads_ = true;
}

void World::mark_destroying(GameObject& o) {
    o.destroying_ = true;
    for (auto& c : o.children_) mark_destroying(*c);
}

void World::destroy(GameObject& o) {
    if (o.destroying_) return;
    mark_destroying(o);
    doomed_.emplace_back(&o);
    if (!deferring()) flush_destroyed();
}

void World::destroy(Component& c) {
    if (c.doomed_ || c.finished_) return;
    c.doomed_ = true;
    doomed_components_.emplace_back(&c);
    if (!deferring()) flush_destroyed();
}

void World::flush_destroyed() {
    if (deferring()) return;
    {
        Busy busy(*this);  // destroys asked for by these hooks join the next round
        while (!doomed_.empty() || !doomed_components_.empty()) {
            for (size_t i = 0; i < doomed_components_.size(); ++i) {
                Component* c = doomed_components_[i].get();
                if (!c) continue;
                finish_component(*c);
                std::erase_if(c->owner_->components_, [&](const std::unique_ptr<Component>& p) { return p.get() == c; });
            }
            doomed_components_.clear();
            doomed_batch_.clear();
            doomed_batch_.swap(doomed_);
            for (auto& r : doomed_batch_)
                if (GameObject* o = r.get()) destroy_tree(*o);
            for (auto& r : doomed_batch_)
                if (GameObject* o = r.get()) release(*o);
            doomed_batch_.clear();
        }
    }
    compact();
}

void World::finish_component(Component& c) {
    if (c.finished_) return;
    c.finished_ = true;
    if (c.live_enabled_) {
        c.live_enabled_ = false;
        guard(c, "OnDisable", [&] { c.on_disable(); });
    }
    if (c.created_) guard(c, "OnDestroy", [&] { c.on_destroy(); });
    kill_owned(c);
    std::replace(components_.begin(), components_.end(), &c, static_cast<Component*>(nullptr));
}

void World::destroy_tree(GameObject& o) {
    o.destroying_ = true;
    for (size_t i = 0; i < o.components_.size(); ++i) finish_component(*o.components_[i]);
    for (size_t i = 0; i < o.children_.size(); ++i) destroy_tree(*o.children_[i]);
}

void World::release(GameObject& o) {
    // Stop routines now, while their owners still exist.
    for (auto& e : routines_)
        if (e.finished && !e.running && e.handle) {
            e.handle.destroy();
            e.handle = {};
        }
    auto& siblings = o.parent_ ? o.parent_->children_ : roots_;
    std::erase_if(siblings, [&](const std::unique_ptr<GameObject>& p) { return p.get() == &o; });
    needs_compact_ = true;
}

// ---- finding -----------------------------------------------------------------------

GameObject* World::find(std::string_view path) const {
    if (path.empty()) return nullptr;
    size_t slash = path.find('/');
    std::string_view head = path.substr(0, slash);
    GameObject* o = nullptr;
    for (const auto& r : roots_)
        if (r->name() == head && !r->destroying_) {
            o = r.get();
            break;
        }
    while (o && slash != std::string_view::npos) {
        path.remove_prefix(slash + 1);
        slash = path.find('/');
        o = o->find_child(path.substr(0, slash));
    }
    return o;
}

namespace {
GameObject* first_with_tag(GameObject& g, std::string_view tag) {
    if (!g.active_self() || g.destroying()) return nullptr;
    if (g.tag() == tag) return &g;
    for (const auto& c : g.children())
        if (GameObject* f = first_with_tag(*c, tag)) return f;
    return nullptr;
}
}  // namespace

GameObject* World::find_with_tag(std::string_view tag) const {
    for (const auto& r : roots_)
        if (GameObject* f = first_with_tag(*r, tag)) return f;
    return nullptr;
}

Component* World::find_component(const ClassInfo& cls, int index) const {
    for (Component* c : components_) {
        if (!c || c->game_object().destroying_ || !c->class_info().is_a(cls)) continue;
        if (index-- == 0) return c;
    }
    return nullptr;
}

// ---- triggers, urls, threads ---------------------------------------------------------

void World::queue_trigger(GameObject& a, GameObject& b) { triggers_.emplace_back(&a, &b); }

void World::open_url(std::string_view url) { urls_.emplace_back(url); }

std::vector<std::string> World::take_urls() {
    std::vector<std::string> out;
    out.swap(urls_);
    return out;
}

void World::post_to_main(std::function<void()> fn) {
    std::lock_guard lock(main_queue_mutex_);
    main_queue_.push_back(std::move(fn));
}

// ---- awaiters ----------------------------------------------------------------------

void WaitSeconds::await_suspend(Routine::Handle h) const {
    auto& p = h.promise();
    p.wake = WakeKind::Seconds;
    p.wake_at = p.world->game_units() + p.world->seconds_to_units(seconds_);
    p.waited_in_frame = p.world->frame_count();
}

void NextFrame::await_suspend(Routine::Handle h) const {
    auto& p = h.promise();
    p.wake = WakeKind::Frame;
    p.wake_at = p.world->frame_count() + 1;
}

}  // namespace engine
