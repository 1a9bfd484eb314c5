#pragma once
// Weak references as slot plus generation: a Ref reads as empty once its target
// is destroyed, whatever destroyed it. Everything that one component keeps of
// another object or component is a Ref; nothing holds a raw pointer across a frame.

#include <cstdint>
#include <vector>

#include "platform/engine/errors.h"

namespace engine {

class Object;

// The engine's table of live objects. Main thread only. A look-up is inline:
// references are read in every frame.
class Handles {
public:
    struct Handle {
        uint32_t slot = 0;  // 0 is never a live slot
        uint32_t generation = 0;
    };
    static Handle add(Object* object);
    static void remove(Handle handle);
    static Object* get(Handle handle) {
        if (handle.slot >= slots_.size()) return nullptr;
        const Slot& slot = slots_[handle.slot];
        return slot.generation == handle.generation ? slot.object : nullptr;
    }

private:
    struct Slot {
        Object* object = nullptr;
        uint32_t generation = 1;  // a handle never made (generation 0) names nothing
    };
    static std::vector<Slot> slots_;
    static std::vector<uint32_t> free_slots_;
};

inline std::vector<Handles::Slot> Handles::slots_(1);  // slot 0 stays empty
inline std::vector<uint32_t> Handles::free_slots_;

// Base of everything a Ref can name: scene objects and components.
class Object {
public:
    Object() : handle_(Handles::add(this)) {}
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() { Handles::remove(handle_); }
    Handles::Handle handle() const { return handle_; }

private:
    Handles::Handle handle_;
};

class RefBase {
public:
    RefBase() = default;
    explicit RefBase(const Object* o) : handle_(o ? o->handle() : Handles::Handle{}) {}
    Object* object() const { return Handles::get(handle_); }
    explicit operator bool() const { return object() != nullptr; }
    void reset() { handle_ = {}; }
    bool same(const RefBase& o) const {
        return handle_.slot == o.handle_.slot && handle_.generation == o.handle_.generation;
    }

protected:
    Handles::Handle handle_;
};

template <class T>
class Ref : public RefBase {
public:
    Ref() = default;
    Ref(T* target) : RefBase(target) {}  // NOLINT: a Ref is made from its target
    T* get() const { return static_cast<T*>(object()); }
    // Using an empty reference is a scene fault: it throws, never dereferences null.
    T* operator->() const { return &deref(); }
    T& operator*() const { return deref(); }
    T& deref() const {
        T* t = get();
        if (!t) throw ScriptError("empty reference used");
        return *t;
    }
    bool operator==(const Ref& o) const { return same(o); }
};

template <class T>
T& deref(const Ref<T>& r) { return r.deref(); }

}  // namespace engine
