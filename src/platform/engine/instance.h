#pragma once
// A class-wide instance: the one component of a class that others reach through
// the class, as in SoundHandler::_soundhandler.deref(world()).PlayButtonSound("Button").
// Each world has its own (the slot is kept by the world, class_instances.h),
// so the caller names the world: a component its own world(), a front end or a
// test the world it drives. It reads empty while its owner is being destroyed
// (the component or its object), and after: a scene that is being unloaded
// leaves nothing behind to call.
//
//   static inline engine::Instance<SoundHandler> _soundhandler;   // in the class
//   void SoundHandler::on_create() { _soundhandler.claim(*this); }
//   b.static_field("_soundhandler", &SoundHandler::_soundhandler);  // in describe

#include <cstdint>
#include <string_view>

#include "platform/engine/class_instances.h"
#include "platform/engine/component.h"

namespace engine {

template <class T>
class Instance {
public:
    Instance() = default;
    Instance(const Instance&) = delete;
    Instance& operator=(const Instance&) = delete;

    // The live instance in `world`, or nullptr.
    T* get(const WorldApi& world) const {
        T* t = static_cast<T*>(world.instances_.get(key_).object());
        return t && !t->doomed() && !t->game_object().destroying() ? t : nullptr;
    }
    // Using an absent instance is a scene fault: it throws, never dereferences null.
    T& deref(const WorldApi& world) const {
        T* t = get(world);
        if (!t) throw ScriptError("empty reference used");
        return *t;
    }

    // `owner` becomes the instance in its world unless another live one
    // already is; returns whether `owner` is the instance now.
    bool claim(T& owner) {
        if (T* live = get(owner.world()); live && live != &owner) return false;
        owner.world().instances_.slot(key_) = RefBase(&owner);
        return true;
    }

    // The world's reference itself, for the class table.
    RefBase& ref(WorldApi& world) const { return world.instances_.slot(key_); }

private:
    uint32_t key_ = ClassInstances::new_key();
};

// The class table shows (and scene data sets) an instance field as the
// reference it holds in the world of the component it is shown with.
template <class T>
void visit_static_field(FieldVisitor& v, std::string_view name, Instance<T>& m, Component& c) {
    v.on_ref(name, RefSlot{m.ref(c.world()), ref_kind<T>()});
}

}  // namespace engine
