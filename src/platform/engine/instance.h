#pragma once
// A class-wide instance: the one component of a class that others reach through
// the class, as in SoundHandler::_soundhandler->PlayButtonSound("Button"). It
// reads empty while its owner is being destroyed (the component or its object),
// and after: a scene that is being unloaded leaves nothing behind to call.
//
//   static inline engine::Instance<SoundHandler> _soundhandler;   // in the class
//   void SoundHandler::on_create() { _soundhandler.claim(*this); }
//   b.static_field("_soundhandler", &SoundHandler::_soundhandler);  // in describe

#include <string>
#include <string_view>

#include "platform/engine/component.h"

namespace engine {

template <class T>
class Instance {
public:
    T* get() const {
        T* t = ref_.get();
        return t && !t->doomed() && !t->game_object().destroying() ? t : nullptr;
    }
    explicit operator bool() const { return get() != nullptr; }
    // Using an absent instance is a scene fault: it throws, never dereferences null.
    T& deref() const {
        T* t = get();
        if (!t) throw ScriptError("empty reference used");
        return *t;
    }
    T* operator->() const { return &deref(); }
    T& operator*() const { return deref(); }

    // `owner` becomes the instance unless another live one already is; returns
    // whether `owner` is the instance now.
    bool claim(T& owner) {
        if (T* live = get(); live && live != &owner) return false;
        ref_ = &owner;
        return true;
    }

    // The reference itself, for the class table.
    Ref<T>& ref() { return ref_; }

private:
    Ref<T> ref_;
};

// The class table shows (and scene data sets) an instance field as the reference it holds.
template <class T>
void visit_field(FieldVisitor& v, std::string_view name, Instance<T>& m) {
    visit_field(v, name, m.ref());
}

}  // namespace engine
