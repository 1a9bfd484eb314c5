#pragma once
// A scene object: name, tag, active flag, parent and children, transform, and
// the components it carries. A scene owns its root objects; an object owns its
// children and its components.

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/ref.h"

namespace engine {

class World;

class GameObject : public Object {
public:
    static const char* static_class_name() { return "GameObject"; }

    GameObject(World& world, std::string name) : world_(&world), name_(std::move(name)) {}
    ~GameObject() override;

    World& world() const { return *world_; }
    const std::string& name() const { return name_; }
    void set_name(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void set_tag(std::string tag) { tag_ = std::move(tag); }
    bool compare_tag(std::string_view tag) const { return tag_ == tag; }

    bool active_self() const { return active_; }
    bool active_in_hierarchy() const;
    // Runs the enabled and disabled hooks of everything whose activity changes.
    void set_active(bool active);

    GameObject* parent() const { return parent_; }
    const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }
    GameObject* find_child(std::string_view name) const;
    std::string path() const;  // "Canvas/Garage/BuyButton"

    // Transform. Positions and rotations are local to the parent.
    Vec3 local_position;
    Quat local_rotation;
    Vec3 local_scale{1, 1, 1};
    Vec3 position() const;
    Quat rotation() const;
    void set_position(const Vec3& world_position);
    void set_rotation(const Quat& world_rotation);
    Vec3 local_euler() const { return local_rotation.euler_angles(); }
    void set_local_euler(const Vec3& degrees) { local_rotation = Quat::euler(degrees); }
    Vec3 euler() const { return rotation().euler_angles(); }
    void set_euler(const Vec3& degrees) { set_rotation(Quat::euler(degrees)); }
    Vec3 forward() const { return rotation() * Vec3{0, 0, 1}; }

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    template <class T>
    T* get_component() const {
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    T* get_component_in_children() const {
        if (auto* t = get_component<T>()) return t;
        for (const auto& child : children_)
            if (auto* t = child->get_component_in_children<T>()) return t;
        return nullptr;
    }
    Component* find_component(const ClassInfo& cls) const;

    bool destroying() const { return destroying_; }
    bool survives_loads() const;

private:
    friend class World;
    friend class SceneBuilder;
    World* world_;
    std::string name_;
    std::string tag_ = "Untagged";
    bool active_ = true;
    bool destroying_ = false;
    bool survive_loads_ = false;
    GameObject* parent_ = nullptr;
    std::vector<std::unique_ptr<GameObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
};

template <class T>
Object* find_on_object(GameObject& o) {
    if constexpr (std::is_same_v<T, GameObject>) return &o;
    else return o.template get_component<T>();
}

}  // namespace engine
