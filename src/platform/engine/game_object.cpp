#include "platform/engine/game_object.h"

#include "platform/engine/world.h"

namespace engine {

GameObject::~GameObject() = default;

bool GameObject::active_in_hierarchy() const {
    for (const GameObject* o = this; o; o = o->parent_)
        if (!o->active_) return false;
    return true;
}

void GameObject::set_active(bool active) {
    if (active_ == active) return;
    bool was = active_in_hierarchy();
    active_ = active;
    bool now = active_in_hierarchy();
    if (was != now && !destroying_) world_->activate_changed(*this, now);
}

GameObject* GameObject::find_child(std::string_view name) const {
    for (const auto& c : children_)
        if (c->name_ == name) return c.get();
    return nullptr;
}

std::string GameObject::path() const {
    return parent_ ? parent_->path() + "/" + name_ : name_;
}

Vec3 GameObject::position() const {
    if (!parent_) return local_position;
    return parent_->position() + parent_->rotation() * local_position;
}

Quat GameObject::rotation() const {
    return parent_ ? parent_->rotation() * local_rotation : local_rotation;
}

void GameObject::set_position(const Vec3& p) {
    if (!parent_) {
        local_position = p;
        return;
    }
    Quat inv = parent_->rotation();
    inv = {-inv.x, -inv.y, -inv.z, inv.w};
    local_position = inv * (p - parent_->position());
}

void GameObject::set_rotation(const Quat& r) {
    if (!parent_) {
        local_rotation = r;
        return;
    }
    Quat p = parent_->rotation();
    Quat inv{-p.x, -p.y, -p.z, p.w};
    local_rotation = inv * r;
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
