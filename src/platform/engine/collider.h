#pragma once
// Box colliders. A trigger collider tells both objects when another collider's
// object moves inside it (the physics step's trigger-entered hooks); the
// console's `trigger` command can also make that happen directly.

#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/services.h"

namespace engine {

class BoxCollider : public Component {
    THROTTLE_CLASS(BoxCollider)
public:
    static void describe(ClassBuilder<BoxCollider>& b);
    bool is_trigger = false;
    Vec3 center;           // offset from the object's position
    Vec3 size{1, 1, 1};    // world axes; the box does not turn with its object

    bool contains(const Vec3& world_point) const;
    void on_enable() override;
    void on_disable() override;
};

// Watches every enabled box collider and reports entries into triggers.
class TriggerPhysics : public Service {
public:
    explicit TriggerPhysics(WorldApi&);
    void add(BoxCollider& c);
    void remove(const BoxCollider& c);
    void on_physics(WorldApi& world) override;

private:
    struct Contact {
        Ref<BoxCollider> trigger, body;
    };
    bool was_inside(const BoxCollider& trigger, const BoxCollider& body) const;
    std::vector<Ref<BoxCollider>> colliders_;
    std::vector<Contact> inside_, now_;
};

}  // namespace engine
