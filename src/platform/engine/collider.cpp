/*
 * Reports when an object's position enters a trigger box. Enabled colliders add themselves to a
 * shared list and leave it when disabled. Each physics step tests every trigger against every
 * other collider, and compares the pairs it finds with those of the step before.
 */
#include "platform/engine/collider.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/hot.h"

namespace engine {

void BoxCollider::describe(ClassBuilder<BoxCollider>& b) {
    b.field("isTrigger", &BoxCollider::is_trigger);
    b.field("center", &BoxCollider::center);
    b.field("size", &BoxCollider::size);
}

// Edges count as inside, and a negative size acts as its absolute value: with c.x at 5, size.x of
// 2 or -2 covers 4 to 6.
bool BoxCollider::contains(const Vec3& p) const {
    Vec3 c = game_object().position() + center;
    return std::fabs(p.x - c.x) <= std::fabs(size.x) * 0.5f && std::fabs(p.y - c.y) <= std::fabs(size.y) * 0.5f &&
           std::fabs(p.z - c.z) <= std::fabs(size.z) * 0.5f;
}

void BoxCollider::on_enable() { world().service<TriggerPhysics>().add(*this); }

void BoxCollider::on_disable() {
    if (auto* physics = world().find_service<TriggerPhysics>()) physics->remove(*this);
}

TriggerPhysics::TriggerPhysics(WorldApi&) {
    colliders_.reserve(64);
    inside_.reserve(64);
    now_.reserve(64);
}

void TriggerPhysics::add(BoxCollider& c) {
    Ref<BoxCollider> ref(&c);
    // A second entry for the same collider would make its pairs turn up twice in a step.
    if (std::find(colliders_.begin(), colliders_.end(), ref) == colliders_.end()) colliders_.push_back(ref);
}

void TriggerPhysics::remove(const BoxCollider& c) {
    // Also matches references whose collider is gone, so each removal clears those out as well.
    auto gone = [&](const Ref<BoxCollider>& r) { return r.get() == &c || !r; };
    colliders_.erase(std::remove_if(colliders_.begin(), colliders_.end(), gone), colliders_.end());
    // Leaving by being switched off: switching back on while inside counts as a new entry.
    inside_.erase(std::remove_if(inside_.begin(), inside_.end(),
                                 [&](const Contact& k) { return gone(k.trigger) || gone(k.body); }),
                  inside_.end());
}

bool TriggerPhysics::was_inside(const BoxCollider& trigger, const BoxCollider& body) const {
    return std::any_of(inside_.begin(), inside_.end(),
                       [&](const Contact& k) { return k.trigger.get() == &trigger && k.body.get() == &body; });
}

THROTTLE_HOT void TriggerPhysics::on_physics(WorldApi& world) {
    now_.clear();
    for (const auto& t : colliders_) {
        BoxCollider* trigger = t.get();
        if (!trigger || !trigger->is_trigger || !trigger->is_active_and_enabled()) continue;
        for (const auto& b : colliders_) {
            BoxCollider* body = b.get();
            if (!body || body->is_trigger || !body->is_active_and_enabled()) continue;
            if (&body->game_object() == &trigger->game_object()) continue;
            // Only the object's position is tested; the body's own center and size play no part.
            if (!trigger->contains(body->game_object().position())) continue;
            now_.push_back({t, b});
            // inside_ still holds the previous step's pairs here, so staying inside queues nothing
            // more.
            if (!was_inside(*trigger, *body)) world.queue_trigger(body->game_object(), trigger->game_object());
        }
    }
    // Pairs not found this step drop out, so coming back counts as a new entry. Swapping keeps
    // both buffers' memory for the next step.
    inside_.swap(now_);
}

THROTTLE_COMPONENT(BoxCollider)

}  // namespace engine
