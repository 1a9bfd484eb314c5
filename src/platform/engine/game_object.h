#pragma once
// A scene object: name, tag, active flag, parent and children, transform, and
// the components it carries. A scene owns its root objects; an object owns its
// children and its components.
//
// What is asked for every frame is kept rather than worked out again: whether
// the object is active in the hierarchy (updated when an activity changes) and
// its world position and rotation (worked out when first asked for after it or
// a parent moved; kept in the table of transforms, transforms.h).

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/block_pool.h"
#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/ref.h"
#include "platform/engine/transforms.h"
#include "platform/engine/world_api.h"

namespace engine {

class GameObject;
class WorldApi;

// An object's components, in the order they were added.
using ComponentList = std::vector<std::unique_ptr<Component>, PoolAllocator<std::unique_ptr<Component>>>;

// An object's children, or the world's root objects, in order, linked through
// the objects themselves: one joins or leaves at the same cost however many
// siblings it has. The list owns them.
class Children {
public:
    class const_iterator {
    public:
        explicit const_iterator(GameObject* o) : o_(o) {}
        GameObject* operator*() const { return o_; }
        const_iterator& operator++();
        bool operator==(const const_iterator&) const = default;

    private:
        GameObject* o_;
    };

    Children() = default;
    ~Children();
    Children(const Children&) = delete;
    Children& operator=(const Children&) = delete;

    const_iterator begin() const { return const_iterator(first_); }
    const_iterator end() const { return const_iterator(nullptr); }
    bool empty() const { return first_ == nullptr; }
    size_t size() const { return count_; }
    // For walks that may see children added meanwhile: first(), then next_sibling().
    GameObject* first() const { return first_; }

    void push_back(std::unique_ptr<GameObject> o);
    // Takes o out; it goes when the returned pointer does.
    std::unique_ptr<GameObject> take(GameObject& o);

private:
    GameObject* first_ = nullptr;
    GameObject* last_ = nullptr;
    size_t count_ = 0;
};

class GameObject : public Object {
public:
    static const char* static_class_name() { return "GameObject"; }
    // Objects live in the block pool, in the order they are made, beside their components.
    static void* operator new(std::size_t size);
    static void operator delete(void* p, std::size_t size);

    GameObject(WorldApi& world, std::string name)
        : transform_(world.transforms().add()),
          line_(&world.transforms().line(transform_)),
          world_(&world),
          name_(std::move(name)) {}
    ~GameObject() override;

    WorldApi& world() const { return *world_; }
    const std::string& name() const { return name_; }
    void set_name(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void set_tag(std::string tag) { tag_ = std::move(tag); }
    bool compare_tag(std::string_view tag) const { return tag_ == tag; }

    bool active_self() const { return active_; }
    bool active_in_hierarchy() const { return in_active_hierarchy_; }
    // Runs the enabled and disabled hooks of everything whose activity changes.
    void set_active(bool active);

    GameObject* parent() const { return parent_; }
    const Children& children() const { return children_; }
    GameObject* next_sibling() const { return next_sibling_; }
    GameObject* find_child(std::string_view name) const;
    std::string path() const;  // "Canvas/Garage/BuyButton"

    // Transform. Local positions and rotations are relative to the parent.
    Vec3 local_position() const { return Transforms::local_position(*line_); }
    void set_local_position(const Vec3& p) { Transforms::set_local_position(*line_, p); }
    Quat local_rotation() const { return Transforms::local_rotation(*line_); }
    void set_local_rotation(const Quat& r) { Transforms::set_local_rotation(*line_, r); }
    const Vec3& local_scale() const { return local_scale_; }
    void set_local_scale(const Vec3& s) { local_scale_ = s; }
    Vec3 position() const { return world_->transforms().position(*line_); }
    Quat rotation() const { return world_->transforms().rotation(*line_); }
    void set_position(const Vec3& world_position);
    void set_rotation(const Quat& world_rotation);
    Vec3 local_euler() const { return local_rotation().euler_angles(); }
    void set_local_euler(const Vec3& degrees) { set_local_rotation(Quat::euler(degrees)); }
    Vec3 euler() const { return rotation().euler_angles(); }
    void set_euler(const Vec3& degrees) { set_rotation(Quat::euler(degrees)); }
    Vec3 forward() const { return rotation() * Vec3{0, 0, 1}; }

    const ComponentList& components() const { return components_; }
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
    friend class Children;
    friend class Lifecycle;
    friend class SceneBuilder;

    // Where it hangs; only while it is made or placed.
    void set_parent(GameObject* parent) {
        parent_ = parent;
        world_->transforms().set_parent(transform_, parent ? parent->transform_ : Transforms::kNone);
    }
    void set_in_active_hierarchy(bool active);

    // What a frame reads of every object comes first. The block pool starts
    // an object on a cache line: its first line holds what a hook pass and a
    // walk of the hierarchy read (activity, the links, its transform's line
    // and world; of the children, only the first is on it).
    bool active_ = true;
    bool in_active_hierarchy_ = true;
    bool destroying_ = false;
    bool survive_loads_ = false;
    uint32_t transform_;  // its slot in its world's table of transforms
    Transforms::Line* line_;  // that slot's line, found once
    GameObject* parent_ = nullptr;
    GameObject* next_sibling_ = nullptr;
    WorldApi* world_;
    Children children_;

    GameObject* prev_sibling_ = nullptr;
    Vec3 local_scale_{1, 1, 1};
    std::string name_;
    std::string tag_ = "Untagged";
    ComponentList components_;
};

inline Children::const_iterator& Children::const_iterator::operator++() {
    o_ = o_->next_sibling_;
    return *this;
}

inline Children::~Children() {
    while (first_) take(*first_);
}

inline void Children::push_back(std::unique_ptr<GameObject> o) {
    GameObject* raw = o.release();
    raw->prev_sibling_ = last_;
    raw->next_sibling_ = nullptr;
    (last_ ? last_->next_sibling_ : first_) = raw;
    last_ = raw;
    ++count_;
}

inline std::unique_ptr<GameObject> Children::take(GameObject& o) {
    (o.prev_sibling_ ? o.prev_sibling_->next_sibling_ : first_) = o.next_sibling_;
    (o.next_sibling_ ? o.next_sibling_->prev_sibling_ : last_) = o.prev_sibling_;
    o.prev_sibling_ = o.next_sibling_ = nullptr;
    --count_;
    return std::unique_ptr<GameObject>(&o);
}

inline bool Component::is_active_and_enabled() const {
    return enabled_ && !doomed_ && owner_->active_in_hierarchy() && !owner_->destroying();
}

template <class T>
Object* find_on_object(GameObject& o) {
    if constexpr (std::is_same_v<T, GameObject>) return &o;
    else return o.template get_component<T>();
}

}  // namespace engine
