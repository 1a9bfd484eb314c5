#pragma once
// The class table. Each component class declares, in one place (its static
// `describe`), its fields and public operations by name. Scene data, button
// bindings, routines and delayed calls by name, and the console all go through it.
//
//   static void describe(engine::ClassBuilder<ZelkMenu>& b) {
//       b.field("GamePanels", &ZelkMenu::GamePanels);
//       b.op("SetScreen", &ZelkMenu::SetScreen);
//   }
//   THROTTLE_COMPONENT(ZelkMenu)   // in the .cpp

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/engine/math.h"
#include "platform/engine/ref.h"

namespace engine {

class Component;
class GameObject;
class Routine;
struct ClassInfo;
struct OpInfo;

// ---- values passed to operations -------------------------------------------------

enum class ArgKind { None, Int, Float, Bool, String, Object };

struct Arg {
    ArgKind kind = ArgKind::None;
    int32_t i = 0;
    float f = 0;
    bool b = false;
    std::string s;
    RefBase object;  // a scene object or a component
};

// ---- field visiting --------------------------------------------------------------

// What a reference field may point at, and how to find it on a scene object.
struct RefKind {
    const char* type_name;                      // "GameObject", "Button", ...
    Object* (*from_object)(GameObject&);        // nullptr when the object has none
    bool (*accepts)(Object*);
};

struct RefSlot {
    RefBase& ref;
    const RefKind& kind;
};

class FieldVisitor;

class ArrayAccess {
public:
    virtual ~ArrayAccess() = default;
    virtual size_t size() const = 0;
    virtual void resize(size_t n) = 0;
    virtual void visit(size_t i, FieldVisitor& v) = 0;  // element i, as a field named "[i]"
};

class RecordAccess {
public:
    virtual ~RecordAccess() = default;
    virtual const char* type_name() const = 0;
    virtual void visit_fields(FieldVisitor& v) = 0;
};

// A button press or event listener: an operation on a component, with its argument.
struct Binding {
    Ref<Component> target;
    const OpInfo* op = nullptr;
    Arg arg;
};

class FieldVisitor {
public:
    virtual ~FieldVisitor() = default;
    virtual void on_int(std::string_view name, int32_t& v) = 0;
    virtual void on_float(std::string_view name, float& v) = 0;
    virtual void on_bool(std::string_view name, bool& v) = 0;
    virtual void on_string(std::string_view name, std::string& v) = 0;
    virtual void on_vec3(std::string_view name, Vec3& v) = 0;
    virtual void on_ref(std::string_view name, RefSlot slot) = 0;
    virtual void on_array(std::string_view name, ArrayAccess& a) = 0;
    virtual void on_record(std::string_view name, RecordAccess& r) = 0;
    virtual void on_bindings(std::string_view name, std::vector<Binding>& b) = 0;
};

template <class T> void visit_field(FieldVisitor& v, std::string_view name, T& m);

// Defined in game_object.h, where a scene object is complete.
template <class T> Object* find_on_object(GameObject& o);

template <class T>
const RefKind& ref_kind() {
    static const RefKind kind{
        T::static_class_name(),
        &find_on_object<T>,
        [](Object* o) -> bool { return dynamic_cast<T*>(o) != nullptr; },
    };
    return kind;
}

template <class E>
class VectorAccess : public ArrayAccess {
public:
    explicit VectorAccess(std::vector<E>& v) : v_(v) {}
    size_t size() const override { return v_.size(); }
    void resize(size_t n) override { v_.resize(n); }
    void visit(size_t i, FieldVisitor& v) override {
        std::string name = "[" + std::to_string(i) + "]";
        visit_field(v, name, v_[i]);
    }

private:
    std::vector<E>& v_;
};

// Records (plain data structs such as a bike's attributes) declare their fields
// the same way components do: `static void describe(engine::RecordBuilder<R>&)`.
template <class R>
class RecordBuilder {
public:
    template <class M>
    void field(const char* name, M R::*member) {
        fields_.push_back({name, [member, name](R& r, FieldVisitor& v) { visit_field(v, name, r.*member); }});
    }
    struct Field {
        const char* name;
        std::function<void(R&, FieldVisitor&)> visit;
    };
    std::vector<Field> fields_;
};

template <class R>
const std::vector<typename RecordBuilder<R>::Field>& record_fields() {
    static const auto fields = [] {
        RecordBuilder<R> b;
        R::describe(b);
        return b.fields_;
    }();
    return fields;
}

template <class R>
class RecordAccessOf : public RecordAccess {
public:
    RecordAccessOf(R& r, const char* type) : r_(r), type_(type) {}
    const char* type_name() const override { return type_; }
    void visit_fields(FieldVisitor& v) override {
        for (const auto& f : record_fields<R>()) f.visit(r_, v);
    }

private:
    R& r_;
    const char* type_;
};

template <class T> struct is_vector : std::false_type {};
template <class E> struct is_vector<std::vector<E>> : std::true_type {};
template <class T> struct is_ref : std::false_type {};
template <class E> struct is_ref<Ref<E>> : std::true_type {};

template <class T>
void visit_field(FieldVisitor& v, std::string_view name, T& m) {
    if constexpr (std::is_same_v<T, int32_t>) v.on_int(name, m);
    else if constexpr (std::is_same_v<T, float>) v.on_float(name, m);
    else if constexpr (std::is_same_v<T, bool>) v.on_bool(name, m);
    else if constexpr (std::is_same_v<T, std::string>) v.on_string(name, m);
    else if constexpr (std::is_same_v<T, Vec3>) v.on_vec3(name, m);
    else if constexpr (std::is_same_v<T, std::vector<Binding>>) v.on_bindings(name, m);
    else if constexpr (is_ref<T>::value) {
        using Target = typename std::remove_cvref_t<decltype(*m.get())>;
        v.on_ref(name, RefSlot{m, ref_kind<Target>()});
    } else if constexpr (is_vector<T>::value) {
        VectorAccess<typename T::value_type> a(m);
        v.on_array(name, a);
    } else {
        RecordAccessOf<T> r(m, T::record_name());
        v.on_record(name, r);
    }
}

// ---- operations -------------------------------------------------------------------

struct OpInfo {
    std::string name;
    ArgKind arg = ArgKind::None;
    const RefKind* object_arg = nullptr;  // for ArgKind::Object
    // Runs the operation; returns its result as JSON (null for none).
    std::function<nlohmann::ordered_json(Component&, const Arg&)> invoke;
};

struct RoutineInfo {
    std::string name;
    std::function<Routine(Component&)> make;
};

struct FieldInfo {
    std::string name;
    bool is_static = false;
    std::function<void(Component*, FieldVisitor&)> visit;
};

// The hooks a class overrides: the engine visits a component only for those.
enum HookBits : uint32_t {
    kOnStart = 1u << 0,
    kOnUpdate = 1u << 1,
    kOnLateUpdate = 1u << 2,
    kOnTriggerEnter = 1u << 3,
    kOnAnimatorIk = 1u << 4,
    kDrivesIkPass = 1u << 5,
};

// A hook declared by T (or a class between T and Component) has T's member
// type, not Component's.
template <class T>
constexpr uint32_t hooks_of() {
    uint32_t h = 0;
    if constexpr (!std::is_same_v<decltype(&T::on_start), void (Component::*)()>) h |= kOnStart;
    if constexpr (!std::is_same_v<decltype(&T::on_update), void (Component::*)()>) h |= kOnUpdate;
    if constexpr (!std::is_same_v<decltype(&T::on_late_update), void (Component::*)()>) h |= kOnLateUpdate;
    if constexpr (!std::is_same_v<decltype(&T::on_trigger_enter), void (Component::*)(GameObject&)>) h |= kOnTriggerEnter;
    if constexpr (!std::is_same_v<decltype(&T::on_animator_ik), void (Component::*)()>) h |= kOnAnimatorIk;
    if constexpr (!std::is_same_v<decltype(&T::drives_ik_pass), bool (Component::*)() const>) h |= kDrivesIkPass;
    return h;
}

struct ClassInfo {
    std::string name;
    uint32_t id = 0;  // its place in the class table
    uint32_t hooks = 0;  // HookBits
    std::function<std::unique_ptr<Component>()> create;  // empty for abstract classes
    std::string base_name;  // resolved on use: registration order across files is unknown
    std::vector<FieldInfo> fields;
    std::vector<OpInfo> ops;
    std::vector<RoutineInfo> routines;
    // What is wrong with a component's fields as a scene gave them, "" when
    // nothing is: the load is refused with it.
    std::function<std::string(const Component&)> check;

    const OpInfo* find_op(std::string_view op) const;
    const RoutineInfo* find_routine(std::string_view routine) const;
    const FieldInfo* find_field(std::string_view field) const;
    void visit_fields(Component& c, FieldVisitor& v, bool include_static = false) const;
    bool is_a(const ClassInfo& other) const;
    const ClassInfo* base() const;
};

class ClassTable {
public:
    static ClassTable& instance();
    void add(std::unique_ptr<ClassInfo> info);
    const ClassInfo* find(std::string_view name) const;
    const std::vector<std::unique_ptr<ClassInfo>>& all() const { return classes_; }

private:
    std::vector<std::unique_ptr<ClassInfo>> classes_;
};

template <class T> nlohmann::ordered_json to_json_result(const T& v);

template <class A> struct ArgOf;
template <> struct ArgOf<void> { static constexpr ArgKind kind = ArgKind::None; };
template <> struct ArgOf<int32_t> {
    static constexpr ArgKind kind = ArgKind::Int;
    static int32_t get(const Arg& a) { return a.i; }
};
template <> struct ArgOf<float> {
    static constexpr ArgKind kind = ArgKind::Float;
    static float get(const Arg& a) { return a.f; }
};
template <> struct ArgOf<bool> {
    static constexpr ArgKind kind = ArgKind::Bool;
    static bool get(const Arg& a) { return a.b; }
};
template <> struct ArgOf<std::string> {
    static constexpr ArgKind kind = ArgKind::String;
    static const std::string& get(const Arg& a) { return a.s; }
};

// A class-wide field is the same in every world, but for an instance (instance.h).
template <class M>
void visit_static_field(FieldVisitor& v, std::string_view name, M& m, Component&) {
    visit_field(v, name, m);
}

template <class T>
class ClassBuilder {
public:
    explicit ClassBuilder(ClassInfo& info) : info_(info) {}

    template <class B>
    void base() {
        static_assert(std::is_base_of_v<B, T>);
        info_.base_name = B::static_class_name();
    }

    template <class M>
    void field(const char* name, M T::*member) {
        info_.fields.push_back({name, false, [member, name](Component* c, FieldVisitor& v) {
                                    visit_field(v, name, static_cast<T*>(c)->*member);
                                }});
    }

    // The elements of an array member, each under a scene name of its own
    // ({"cam1", "cam2", "cam3"}): one name for every element, in order.
    template <class E, size_t N>
    void elements(std::array<E, N> T::*member, const char* const (&names)[N]) {
        for (size_t i = 0; i < N; ++i) {
            const char* name = names[i];
            info_.fields.push_back({name, false, [member, name, i](Component* c, FieldVisitor& v) {
                                        visit_field(v, name, (static_cast<T*>(c)->*member)[i]);
                                    }});
        }
    }

    // A class-wide field, such as the live instance other components reach
    // (instance.h): shown as it is in the world of the component it is shown with.
    template <class M>
    void static_field(const char* name, M* member) {
        info_.fields.push_back(
            {name, true, [member, name](Component* c, FieldVisitor& v) { visit_static_field(v, name, *member, *c); }});
    }

    template <class R>
    void op(const char* name, R (T::*fn)()) {
        info_.ops.push_back({name, ArgKind::None, nullptr, [fn](Component& c, const Arg&) {
                                 return result(static_cast<T&>(c), [&](T& t) { return (t.*fn)(); });
                             }});
    }

    template <class R, class A>
    void op(const char* name, R (T::*fn)(A)) {
        using Plain = std::remove_cvref_t<A>;
        OpInfo info{name, ArgKind::None, nullptr, {}};
        if constexpr (std::is_pointer_v<Plain>) {
            using Target = std::remove_pointer_t<Plain>;
            info.arg = ArgKind::Object;
            info.object_arg = &ref_kind<Target>();
            info.invoke = [fn](Component& c, const Arg& a) {
                return result(static_cast<T&>(c), [&](T& t) { return (t.*fn)(dynamic_cast<Plain>(a.object.object())); });
            };
        } else {
            info.arg = ArgOf<Plain>::kind;
            info.invoke = [fn](Component& c, const Arg& a) {
                return result(static_cast<T&>(c), [&](T& t) { return (t.*fn)(ArgOf<Plain>::get(a)); });
            };
        }
        info_.ops.push_back(std::move(info));
    }

    // Looks over the fields once a scene has set them all (see ClassInfo::check).
    void check(std::string (T::*fn)() const) {
        info_.check = [fn](const Component& c) { return (static_cast<const T&>(c).*fn)(); };
    }

    // A timed routine that can be started by name.
    void routine(const char* name, Routine (T::*fn)()) {
        info_.routines.push_back({name, [fn](Component& c) { return (static_cast<T&>(c).*fn)(); }});
    }

private:
    template <class F>
    static nlohmann::ordered_json result(T& t, F&& f) {
        using R = decltype(f(t));
        if constexpr (std::is_void_v<R>) {
            f(t);
            return nullptr;
        } else {
            return to_json_result(f(t));
        }
    }
    ClassInfo& info_;
};

nlohmann::ordered_json float_json(float f);  // field_json.h

template <class T>
nlohmann::ordered_json to_json_result(const T& v) {
    if constexpr (std::is_same_v<T, float>) return float_json(v);  // 0.4f shows as 0.4
    else if constexpr (std::is_same_v<T, bool> || std::is_arithmetic_v<T> || std::is_same_v<T, std::string>) return v;
    else return nullptr;
}

template <class T>
struct ClassRegistrar {
    explicit ClassRegistrar(const char* name) {
        auto info = std::make_unique<ClassInfo>();
        info->name = name;
        info->hooks = hooks_of<T>();
        if constexpr (!std::is_abstract_v<T>) info->create = [] { return std::unique_ptr<Component>(std::make_unique<T>()); };
        ClassBuilder<T> b(*info);
        T::describe(b);
        ClassTable::instance().add(std::move(info));
    }
};

}  // namespace engine

// Declares the class's name for the class table; put it in the class body.
#define THROTTLE_CLASS(Name)                                              \
public:                                                                   \
    static const char* static_class_name() { return #Name; }              \
    const ::engine::ClassInfo& class_info() const override;               \
                                                                          \
private:

// Registers a component class in the class table; put it in the class's .cpp.
#define THROTTLE_COMPONENT(Name)                                                          \
    static ::engine::ClassRegistrar<Name> Name##_registrar_{#Name};                      \
    const ::engine::ClassInfo& Name::class_info() const {                                 \
        static const ::engine::ClassInfo* info = ::engine::ClassTable::instance().find(#Name); \
        return *info;                                                                     \
    }

// Names a record type for scene data; put it in the struct body.
#define THROTTLE_RECORD(Name) \
    static const char* record_name() { return #Name; }
