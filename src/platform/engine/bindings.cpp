/*
 * Holds the table of described classes and answers lookups by name. A class names its base as a
 * string, and the member lookups walk that chain through the table from the derived class upwards.
 */
#include "platform/engine/bindings.h"

#include "platform/engine/component.h"

namespace engine {

ClassTable& ClassTable::instance() {
    // Built at the first call, so the table exists however early a caller needs it.
    static ClassTable table;
    return table;
}

void ClassTable::add(std::unique_ptr<ClassInfo> info) {
    // The id is the class's index in the table, so it depends on the order of registration.
    info->id = static_cast<uint32_t>(classes_.size());
    classes_.push_back(std::move(info));
}

const ClassInfo* ClassTable::find(std::string_view name) const {
    for (const auto& c : classes_)
        if (c->name == name) return c.get();
    return nullptr;
}

const ClassInfo& class_named(const char* name) {
    const ClassInfo* info = ClassTable::instance().find(name);
    if (!info) throw ScriptError(std::string("class ") + name + " is not in the class table");
    return *info;
}

const ClassInfo* ClassInfo::base() const {
    // Looked up at each call, so a base may be added after its derived class. Until then the chain
    // ends here.
    return base_name.empty() ? nullptr : ClassTable::instance().find(base_name);
}

const OpInfo* ClassInfo::find_op(std::string_view op) const {
    // Starts at the class itself, so its own operation hides one of the same name in a base.
    for (const ClassInfo* c = this; c; c = c->base())
        for (const auto& o : c->ops)
            if (o.name == op) return &o;
    return nullptr;
}

const RoutineInfo* ClassInfo::find_routine(std::string_view routine) const {
    for (const ClassInfo* c = this; c; c = c->base())
        for (const auto& r : c->routines)
            if (r.name == routine) return &r;
    return nullptr;
}

const FieldInfo* ClassInfo::find_field(std::string_view field) const {
    for (const ClassInfo* c = this; c; c = c->base())
        for (const auto& f : c->fields)
            if (f.name == field) return &f;
    return nullptr;
}

void ClassInfo::visit_fields(Component& comp, FieldVisitor& v, bool include_static) const {
    // Base fields are visited first, from the root of the chain down.
    if (const ClassInfo* b = base()) b->visit_fields(comp, v, include_static);
    for (const auto& f : fields)
        if (include_static || !f.is_static) f.visit(&comp, v);
}

bool ClassInfo::is_a(const ClassInfo& other) const {
    for (const ClassInfo* c = this; c; c = c->base())
        if (c == &other) return true;
    return false;
}

}  // namespace engine
