/*
 * Carries activity changes down the hierarchy and turns world placements into the parent-relative
 * ones the transforms keep. Each object has its own flag and a kept result for its chain of
 * parents; set_active updates both, then tells the lifecycle. Lookups return the first match or
 * null.
 */
#include "platform/engine/game_object.h"

#include "platform/engine/block_pool.h"
#include "platform/engine/hot.h"
#include "platform/engine/lifecycle.h"
#include "platform/engine/world_api.h"

namespace engine {

void* GameObject::operator new(std::size_t size) { return BlockPool::allocate_lines(size); }
void GameObject::operator delete(void* p, std::size_t size) { BlockPool::release_lines(p, size); }

GameObject::~GameObject() { world_->transforms().remove(transform_); }

void GameObject::set_active(bool active) {
    if (active_ == active) return;
    bool was = in_active_hierarchy_;
    active_ = active;
    bool now = active_ && (!parent_ || parent_->in_active_hierarchy_);
    // Under an inactive parent both are false: the own flag changes, but nothing spreads and the
    // lifecycle is not told.
    if (was == now) return;
    set_in_active_hierarchy(now);
    // The whole subtree has its new flags by now, so what this call runs sees them settled.
    if (!destroying_) world_->lifecycle().activity_changed(*this, now);
}

void GameObject::set_in_active_hierarchy(bool active) {
    in_active_hierarchy_ = active;
    // Children inactive in themselves stay inactive whatever their parent does.
    for (GameObject* child : children_)
        if (child->active_) child->set_in_active_hierarchy(active);
}

GameObject* GameObject::find_child(std::string_view name) const {
    for (GameObject* c : children_)
        if (c->name_ == name) return c;
    return nullptr;
}

std::string GameObject::path() const {
    return parent_ ? parent_->path() + "/" + name_ : name_;
}

THROTTLE_HOT void GameObject::set_position(const Vec3& p) {
    if (!parent_) {
        set_local_position(p);
        return;
    }
    Quat inv = parent_->rotation();
    // This conjugate is the inverse only for a unit quaternion. With an unrotated parent at (10,
    // 0, 0), world (12, 0, 0) becomes local (2, 0, 0).
    inv = {-inv.x, -inv.y, -inv.z, inv.w};
    set_local_position(inv * (p - parent_->position()));
}

THROTTLE_HOT void GameObject::set_rotation(const Quat& r) {
    if (!parent_) {
        set_local_rotation(r);
        return;
    }
    Quat p = parent_->rotation();
    Quat inv{-p.x, -p.y, -p.z, p.w};
    set_local_rotation(inv * r);
}

Component* GameObject::find_component(const ClassInfo& cls) const {
    for (const auto& c : components_)
        if (c->class_info().is_a(cls)) return c.get();
    return nullptr;
}

bool GameObject::survives_loads() const {
    for (const GameObject* o = this; o; o = o->parent_)
        if (o->survive_loads_) return true;
    return false;
}

}  // namespace engine
