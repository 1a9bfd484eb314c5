/*
 * Takes objects and components through their life: listed for hooks, awakened, enabled, disabled,
 * finished, freed. Flags on each component (created_, live_enabled_, doomed_, finished_) record
 * how far it has got, and the methods test them because a hook may call back in here. destroy
 * marks and queues, then calls flush, which does the work or, while code_ is deferring, returns
 * and leaves the queues for a later call. unload_scene skips the queues and takes the old roots
 * directly.
 */
#include "platform/engine/lifecycle.h"

#include <algorithm>

#include "platform/engine/errors.h"
#include "platform/engine/game_code.h"
#include "platform/engine/hooks.h"
#include "platform/engine/hot.h"
#include "platform/engine/scheduler.h"
#include "platform/engine/world_api.h"

namespace engine {

Lifecycle::Lifecycle(WorldApi& world, GameCode& code, Hooks& hooks, Scheduler& scheduler)
    : world_(world), code_(code), hooks_(hooks), scheduler_(scheduler) {
    doomed_.reserve(64);
    doomed_batch_.reserve(64);
    doomed_components_.reserve(16);
}

// Objects go without their hooks: the game is over.
Lifecycle::~Lifecycle() = default;

// ---- creating -------------------------------------------------------------------

GameObject& Lifecycle::create_object(std::string name, GameObject* parent) {
    auto o = std::make_unique<GameObject>(world_, std::move(name));
    GameObject& raw = *o;
    raw.set_parent(parent);
    (parent ? parent->children_ : roots_).push_back(std::move(o));
    register_tree(raw);
    return raw;
}

Component& Lifecycle::add_component(GameObject& o, const ClassInfo& cls) {
    if (!cls.create) throw ScriptError("class " + cls.name + " cannot be added to an object");
    auto c = cls.create();
    Component& raw = *c;
    raw.attach(o);
    o.components_.push_back(std::move(c));
    hooks_.add(raw);
    if (o.active_in_hierarchy() && !o.destroying_) {
        raw.created_ = true;
        code_.run(raw, "Awake", [&] { raw.on_create(); });
        if (raw.enabled_ && !raw.doomed_ && !o.destroying_ && o.active_in_hierarchy()) enable(raw);
    }
    return raw;
}

std::vector<Ref<GameObject>> Lifecycle::place(std::vector<std::unique_ptr<GameObject>> objects, GameObject* parent) {
    std::vector<Ref<GameObject>> placed;
    placed.reserve(objects.size());
    for (auto& o : objects) {
        o->set_parent(parent);
        placed.emplace_back(o.get());
        (parent ? parent->children_ : roots_).push_back(std::move(o));
    }
    // Every object is known before any hook runs, so the hooks can find them all.
    for (auto& r : placed) register_tree(*r.get());
    for (auto& r : placed)
        if (GameObject* o = r.get()) awaken_tree(*o);
    return placed;
}

void Lifecycle::register_tree(GameObject& o) {
    // A parent's flag must be settled before its children read it, so the walk goes top down: an
    // active child under an inactive parent ends up inactive.
    o.in_active_hierarchy_ = o.active_ && (!o.parent_ || o.parent_->in_active_hierarchy_);
    for (auto& c : o.components_) hooks_.add(*c);
    for (GameObject* child = o.children_.first(); child; child = child->next_sibling_) register_tree(*child);
}

void Lifecycle::awaken_tree(GameObject& o) {
    if (!o.active_in_hierarchy() || o.destroying_) return;
    // By index, with the size read again each turn: a hook may add a component to this object,
    // which can move the vector's storage.
    for (size_t i = 0; i < o.components_.size(); ++i) {
        Component& c = *o.components_[i];
        // A hook may deactivate or destroy its own object part-way.
        if (o.destroying_ || !o.active_in_hierarchy()) return;
        if (c.doomed_ || c.finished_) continue;
        if (!c.created_) {
            // Set before the hook, so a nested awaken_tree on this object does not run Awake a
            // second time.
            c.created_ = true;
            code_.run(c, "Awake", [&] { c.on_create(); });
        }
        if (c.enabled_ && !c.live_enabled_ && !c.doomed_ && !o.destroying_ && o.active_in_hierarchy()) enable(c);
    }
    for (GameObject* child = o.children_.first(); child; child = child->next_sibling_) awaken_tree(*child);
}

// ---- enabling and disabling -------------------------------------------------------

void Lifecycle::enable(Component& c) {
    c.live_enabled_ = true;
    hooks_.wants_start(c);
    code_.run(c, "OnEnable", [&] { c.on_enable(); });
}

void Lifecycle::disable(Component& c) {
    c.live_enabled_ = false;
    code_.run(c, "OnDisable", [&] { c.on_disable(); });
}

void Lifecycle::activity_changed(GameObject& o, bool now_active) {
    if (now_active) {
        awaken_tree(o);
        return;
    }
    for (size_t i = 0; i < o.components_.size(); ++i) {
        Component& c = *o.components_[i];
        if (c.live_enabled_) disable(c);
    }
    // A child whose own active_ is false was already inactive, with everything below it, so it is
    // passed over.
    for (GameObject* child = o.children_.first(); child; child = child->next_sibling_)
        if (child->active_) activity_changed(*child, false);
}

void Lifecycle::enabled_changed(Component& c) {
    GameObject& o = *c.owner_;
    if (c.doomed_ || !o.active_in_hierarchy() || o.destroying_) return;
    // A component whose Awake has not run is left alone; awaken_tree enables it after that hook if
    // enabled_ still holds.
    if (c.enabled_ && c.created_ && !c.live_enabled_) enable(c);
    else if (!c.enabled_ && c.live_enabled_) disable(c);
}

// ---- destroying ---------------------------------------------------------------------

void Lifecycle::dont_destroy_on_load(GameObject& o) {
    // unload_scene looks at roots only, so the mark goes on the topmost ancestor and keeps its
    // whole tree.
    GameObject* root = &o;
    while (root->parent_) root = root->parent_;
    root->survive_loads_ = true;
}

// Marks the whole subtree at once, so a later destroy of a child returns early: its ancestor's
// entry covers it.
void Lifecycle::mark_destroying(GameObject& o) {
    o.destroying_ = true;
    for (GameObject* child = o.children_.first(); child; child = child->next_sibling_) mark_destroying(*child);
}

void Lifecycle::destroy(GameObject& o) {
    if (o.destroying_) return;
    mark_destroying(o);
    doomed_.emplace_back(&o);
    flush();
}

void Lifecycle::destroy(Component& c) {
    if (c.doomed_ || c.finished_) return;
    c.doomed_ = true;
    doomed_components_.emplace_back(&c);
    flush();
}

THROTTLE_HOT void Lifecycle::flush() {
    if (code_.deferring()) return;
    {
        GameCode::Running running(code_);  // destroys asked for by these hooks join the next round
        while (!doomed_.empty() || !doomed_components_.empty()) {
            // Hooks run by finish may append here, so the loop goes by index and reaches those
            // entries too. An entry is empty if its component went with its object.
            for (size_t i = 0; i < doomed_components_.size(); ++i) {
                Component* c = doomed_components_[i].get();
                if (!c) continue;
                finish(*c);
                std::erase_if(c->owner_->components_, [&](const std::unique_ptr<Component>& p) { return p.get() == c; });
            }
            doomed_components_.clear();
            doomed_batch_.clear();
            // After the swap, hooks can queue more objects in doomed_ without disturbing the batch
            // being walked; the outer loop takes them next.
            doomed_batch_.swap(doomed_);
            // The batch's destroyed hooks all run before any of its objects is freed, so
            // references between those objects still resolve inside the hooks.
            for (auto& r : doomed_batch_)
                if (GameObject* o = r.get()) destroy_tree(*o);
            for (auto& r : doomed_batch_)
                if (GameObject* o = r.get()) release(*o);
            doomed_batch_.clear();
        }
    }
    scheduler_.collect();
    hooks_.close_gaps();
}

void Lifecycle::unload_scene() {
    // Weak: an old object's hooks may take others with it.
    std::vector<Ref<GameObject>> old;
    for (GameObject* r : roots_)
        if (!r->survives_loads()) old.emplace_back(r);
    for (auto& r : old) mark_destroying(*r.get());
    for (auto& r : old)
        if (GameObject* o = r.get()) destroy_tree(*o);
    for (auto& r : old)
        if (GameObject* o = r.get()) release(*o);
}

void Lifecycle::finish(Component& c) {
    // If a child and then its parent are destroyed in one round, the child is visited by its own
    // entry and again through the parent; the second visit stops here.
    if (c.finished_) return;
    c.finished_ = true;
    if (c.live_enabled_) disable(c);
    // A component whose object was never active has had no Awake, so it gets no destroyed hook.
    if (c.created_) code_.run(c, "OnDestroy", [&] { c.on_destroy(); });
    scheduler_.kill(c);
    hooks_.remove(c);
}

void Lifecycle::destroy_tree(GameObject& o) {
    o.destroying_ = true;
    for (size_t i = 0; i < o.components_.size(); ++i) finish(*o.components_[i]);
    for (GameObject* child = o.children_.first(); child; child = child->next_sibling_) destroy_tree(*child);
}

void Lifecycle::release(GameObject& o) {
    // Its routines are gone already; the object and everything below it go now.
    (o.parent_ ? o.parent_->children_ : roots_).take(o);
}

}  // namespace engine
