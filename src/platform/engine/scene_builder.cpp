#include "platform/engine/scene_builder.h"

#include <cmath>
#include <fstream>
#include <limits>
#include <set>

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/widgets.h"
#include "platform/engine/world.h"

namespace engine {

using json = nlohmann::ordered_json;

namespace {

const char* json_kind(const json& v) {
    switch (v.type()) {
        case json::value_t::null: return "null";
        case json::value_t::boolean: return "a boolean";
        case json::value_t::string: return "a string";
        case json::value_t::array: return "an array";
        case json::value_t::object: return "an object";
        case json::value_t::number_float: return "a number";
        default: return "an integer";
    }
}

// Applies one JSON value to whatever field it visits.
class ValueReader : public FieldVisitor {
public:
    ValueReader(SceneBuilder& b, const json& v, std::string where) : b_(b), v_(v), where_(std::move(where)) {}

    void expect(bool ok, const char* what) {
        if (!ok) b_.fail(where_, std::string("expected ") + what + ", found " + json_kind(v_));
    }
    void on_int(std::string_view, int32_t& x) override {
        expect(v_.is_number_integer(), "an integer");
        bool fits = v_.is_number_unsigned() ? v_.get<uint64_t>() <= uint64_t{std::numeric_limits<int32_t>::max()}
                                            : v_.get<int64_t>() >= std::numeric_limits<int32_t>::min() &&
                                                  v_.get<int64_t>() <= std::numeric_limits<int32_t>::max();
        expect(fits, "a 32-bit integer");
        x = static_cast<int32_t>(v_.get<int64_t>());
    }
    void on_float(std::string_view, float& x) override {
        expect(v_.is_number(), "a number");
        expect(std::fabs(v_.get<double>()) <= std::numeric_limits<float>::max(), "a number within float range");
        x = v_.get<float>();
    }
    void on_bool(std::string_view, bool& x) override {
        expect(v_.is_boolean(), "a boolean");
        x = v_.get<bool>();
    }
    void on_string(std::string_view, std::string& x) override {
        expect(v_.is_string(), "a string");
        x = v_.get<std::string>();
    }
    void on_vec3(std::string_view, Vec3& x) override {
        expect(v_.is_array() && v_.size() == 3 && v_[0].is_number() && v_[1].is_number() && v_[2].is_number(),
               "[x, y, z]");
        x = {v_[0].get<float>(), v_[1].get<float>(), v_[2].get<float>()};
    }
    void on_ref(std::string_view, RefSlot slot) override {
        if (v_.is_null()) {
            slot.ref.reset();
            return;
        }
        expect(v_.is_string(), "an object path or null");
        b_.add_ref({&slot.ref, &slot.kind, v_.get<std::string>(), where_});
    }
    void on_array(std::string_view, ArrayAccess& a) override {
        expect(v_.is_array(), "an array");
        a.resize(v_.size());
        for (size_t i = 0; i < v_.size(); ++i) {
            ValueReader r(b_, v_[i], where_ + "[" + std::to_string(i) + "]");
            a.visit(i, r);
        }
    }
    void on_record(std::string_view, RecordAccess& r) override;
    void on_bindings(std::string_view, std::vector<Binding>& list) override {
        expect(v_.is_array(), "a list of bindings");
        list.resize(v_.size());
        for (size_t i = 0; i < v_.size(); ++i) {
            const json& e = v_[i];
            std::string where = where_ + "[" + std::to_string(i) + "]";
            if (!e.is_object() || !e.contains("target") || !e["target"].is_string() || !e.contains("op") ||
                !e["op"].is_string())
                b_.fail(where, "expected {\"target\": path, \"op\": name}");
            for (const auto& [k, val] : e.items())
                if (k != "target" && k != "op" && k != "component" && k != "arg") b_.fail(where, "unknown key '" + k + "'");
            std::string component;
            if (e.contains("component")) {
                if (!e["component"].is_string()) b_.fail(where, "expected a class name in 'component'");
                component = e["component"].get<std::string>();
            }
            b_.add_binding({&list[i], e["target"].get<std::string>(), component, e["op"].get<std::string>(),
                            e.contains("arg") ? e["arg"] : json(), where});
        }
    }

private:
    SceneBuilder& b_;
    const json& v_;
    std::string where_;
};

// Applies the members of a JSON object to the fields of a component or record,
// refusing members that name no field.
class FieldsReader : public FieldVisitor {
public:
    FieldsReader(SceneBuilder& b, const json& obj, std::string where, std::set<std::string> skip = {})
        : b_(b), obj_(obj), where_(std::move(where)), seen_(std::move(skip)) {}

    template <class F>
    void with(std::string_view name, F&& f) {
        std::string key(name);
        auto it = obj_.find(key);
        if (it == obj_.end()) return;
        seen_.insert(key);
        ValueReader r(b_, *it, where_ + "field '" + key + "'");
        f(r);
    }
    void on_int(std::string_view n, int32_t& v) override { with(n, [&](ValueReader& r) { r.on_int(n, v); }); }
    void on_float(std::string_view n, float& v) override { with(n, [&](ValueReader& r) { r.on_float(n, v); }); }
    void on_bool(std::string_view n, bool& v) override { with(n, [&](ValueReader& r) { r.on_bool(n, v); }); }
    void on_string(std::string_view n, std::string& v) override { with(n, [&](ValueReader& r) { r.on_string(n, v); }); }
    void on_vec3(std::string_view n, Vec3& v) override { with(n, [&](ValueReader& r) { r.on_vec3(n, v); }); }
    void on_ref(std::string_view n, RefSlot s) override { with(n, [&](ValueReader& r) { r.on_ref(n, s); }); }
    void on_array(std::string_view n, ArrayAccess& a) override { with(n, [&](ValueReader& r) { r.on_array(n, a); }); }
    void on_record(std::string_view n, RecordAccess& rec) override {
        with(n, [&](ValueReader& r) { r.on_record(n, rec); });
    }
    void on_bindings(std::string_view n, std::vector<Binding>& b) override {
        with(n, [&](ValueReader& r) { r.on_bindings(n, b); });
    }

    void refuse_unknown(const std::string& owner) {
        for (const auto& [k, v] : obj_.items())
            if (!seen_.count(k)) b_.fail(where_ + "field '" + k + "'", "no such field in " + owner);
    }

private:
    SceneBuilder& b_;
    const json& obj_;
    std::string where_;
    std::set<std::string> seen_;
};

void ValueReader::on_record(std::string_view, RecordAccess& r) {
    expect(v_.is_object(), "an object");
    FieldsReader f(b_, v_, where_ + ": ");
    r.visit_fields(f);
    f.refuse_unknown(r.type_name());
}

std::vector<float> numbers(const json& j, size_t n) {
    std::vector<float> out;
    if (!j.is_array() || j.size() != n) return out;
    for (const auto& v : j) {
        if (!v.is_number()) return {};
        out.push_back(v.get<float>());
    }
    return out;
}

}  // namespace

SceneBuilder::SceneBuilder(World& world, std::string file) : world_(world), file_(std::move(file)) {}

void SceneBuilder::fail(const std::string& where, const std::string& what) const {
    throw SceneError(file_ + ": " + where + ": " + what);
}

json SceneBuilder::read_file() const {
    std::ifstream in(file_);
    if (!in) throw SceneError(file_ + ": cannot be read");
    json j = json::parse(in, nullptr, false);
    if (j.is_discarded()) throw SceneError(file_ + ": not valid JSON");
    if (!j.is_object()) throw SceneError(file_ + ": expected a JSON object");
    return j;
}

std::vector<std::unique_ptr<GameObject>> SceneBuilder::build_scene() {
    json j = read_file();
    if (!j.contains("objects") || !j["objects"].is_array()) throw SceneError(file_ + ": expected \"objects\": [...]");
    std::vector<std::unique_ptr<GameObject>> roots;
    for (const auto& o : j["objects"]) roots.push_back(build_object(o, nullptr, ""));
    resolve(roots);
    return roots;
}

std::unique_ptr<GameObject> SceneBuilder::build_template() {
    is_template_ = true;
    json j = read_file();
    if (!j.contains("object") || !j["object"].is_object()) throw SceneError(file_ + ": expected \"object\": {...}");
    std::vector<std::unique_ptr<GameObject>> roots;
    roots.push_back(build_object(j["object"], nullptr, ""));
    resolve(roots);
    return std::move(roots.front());
}

std::unique_ptr<GameObject> SceneBuilder::build_object(const json& j, GameObject* parent, const std::string& parent_path) {
    if (!j.is_object() || !j.contains("name") || !j["name"].is_string())
        fail("under '" + parent_path + "'", "an object needs a \"name\"");
    std::string name = j["name"].get<std::string>();
    if (name.empty() || name.find('/') != std::string::npos) fail("under '" + parent_path + "'", "bad object name \"" + name + "\"");
    std::string path = parent_path.empty() ? name : parent_path + "/" + name;
    std::string where = "object '" + path + "'";
    auto o = std::make_unique<GameObject>(world_, name);
    o->parent_ = parent;

    for (const auto& [key, v] : j.items()) {
        if (key == "name") continue;
        if (key == "tag") {
            if (!v.is_string()) fail(where, "\"tag\" must be a string");
            o->set_tag(v.get<std::string>());
        } else if (key == "active") {
            if (!v.is_boolean()) fail(where, "\"active\" must be true or false");
            o->active_ = v.get<bool>();
        } else if (key == "position" || key == "euler" || key == "scale") {
            auto n = numbers(v, 3);
            if (n.empty()) fail(where, "\"" + key + "\" must be [x, y, z]");
            Vec3 vec{n[0], n[1], n[2]};
            if (key == "position") o->local_position = vec;
            else if (key == "euler") o->set_local_euler(vec);
            else o->local_scale = vec;
        } else if (key == "rect") {
            auto n = numbers(v, 4);
            if (n.empty()) fail(where, "\"rect\" must be [x, y, width, height]");
            // Shorthand for the object's ScreenRect: where a front end shows it.
            auto place = std::make_unique<ScreenRect>();
            place->owner_ = o.get();
            place->x = static_cast<int32_t>(n[0]);
            place->y = static_cast<int32_t>(n[1]);
            place->width = static_cast<int32_t>(n[2]);
            place->height = static_cast<int32_t>(n[3]);
            o->components_.push_back(std::move(place));
        } else if (key == "components") {
            if (!v.is_array()) fail(where, "\"components\" must be an array");
            for (const auto& c : v) build_component(*o, c, where);
        } else if (key == "children") {
            if (!v.is_array()) fail(where, "\"children\" must be an array");
            for (const auto& c : v) {
                auto child = build_object(c, o.get(), path);
                for (const auto& existing : o->children_)
                    if (existing->name() == child->name()) fail(where, "two children named \"" + child->name() + "\"");
                o->children_.push_back(std::move(child));
            }
        } else {
            fail(where, "unknown key \"" + key + "\"");
        }
    }
    return o;
}

void SceneBuilder::build_component(GameObject& o, const json& j, const std::string& where) {
    if (!j.is_object() || !j.contains("type") || !j["type"].is_string()) fail(where, "a component needs a \"type\"");
    std::string type = j["type"].get<std::string>();
    const ClassInfo* cls = ClassTable::instance().find(type);
    if (!cls) fail(where, "unknown class \"" + type + "\"");
    if (!cls->create) fail(where, "class \"" + type + "\" cannot be placed in a scene");
    auto c = cls->create();
    c->owner_ = &o;
    if (j.contains("enabled")) {
        if (!j["enabled"].is_boolean()) fail(where + ": " + type, "\"enabled\" must be true or false");
        c->enabled_ = j["enabled"].get<bool>();
    }
    FieldsReader reader(*this, j, where + ": " + type + ": ", {"type", "enabled"});
    cls->visit_fields(*c, reader);
    reader.refuse_unknown(type);
    o.components_.push_back(std::move(c));
}

GameObject* SceneBuilder::lookup(const std::vector<std::unique_ptr<GameObject>>& roots, const std::string& path) const {
    size_t slash = path.find('/');
    std::string head = path.substr(0, slash);
    GameObject* o = nullptr;
    for (const auto& r : roots)
        if (r->name() == head) o = r.get();
    // A scene may also name objects that survive loads (the ad controllers),
    // never one of the scene it replaces.
    if (!o) {
        o = world_.find(head);
        if (o && !is_template_ && !o->survives_loads()) o = nullptr;
    }
    while (o && slash != std::string::npos) {
        size_t next = path.find('/', slash + 1);
        o = o->find_child(path.substr(slash + 1, next == std::string::npos ? std::string::npos : next - slash - 1));
        slash = next;
    }
    return o;
}

void SceneBuilder::resolve(const std::vector<std::unique_ptr<GameObject>>& roots) {
    for (const auto& r : refs_) {
        GameObject* o = lookup(roots, r.path);
        if (!o) fail(r.where, "no object at path \"" + r.path + "\"");
        Object* target = r.kind->from_object(*o);
        if (!target) fail(r.where, "\"" + r.path + "\" has no " + r.kind->type_name);
        *r.ref = RefBase(target);
    }
    for (const auto& b : bindings_) {
        GameObject* o = lookup(roots, b.target);
        if (!o) fail(b.where, "no object at path \"" + b.target + "\"");
        Component* target = nullptr;
        const OpInfo* op = nullptr;
        for (const auto& c : o->components()) {
            if (!b.component.empty()) {
                const ClassInfo* want = ClassTable::instance().find(b.component);
                if (!want) fail(b.where, "unknown class \"" + b.component + "\"");
                if (!c->class_info().is_a(*want)) continue;
            }
            if (const OpInfo* found = c->class_info().find_op(b.op)) {
                target = c.get();
                op = found;
                break;
            }
        }
        if (!op) fail(b.where, "\"" + b.target + "\" has no operation \"" + b.op + "\"");
        Arg arg;
        arg.kind = op->arg;
        const json& a = b.arg;
        bool ok = true;
        switch (op->arg) {
            case ArgKind::None: ok = a.is_null(); break;
            case ArgKind::Int:
                ok = a.is_number_integer() && a.get<int64_t>() >= INT32_MIN && a.get<int64_t>() <= INT32_MAX &&
                     !(a.is_number_unsigned() && a.get<uint64_t>() > uint64_t{INT32_MAX});
                if (ok) arg.i = static_cast<int32_t>(a.get<int64_t>());
                break;
            case ArgKind::Float:
                ok = a.is_number();
                if (ok) arg.f = a.get<float>();
                break;
            case ArgKind::Bool:
                ok = a.is_boolean();
                if (ok) arg.b = a.get<bool>();
                break;
            case ArgKind::String:
                ok = a.is_string();
                if (ok) arg.s = a.get<std::string>();
                break;
            case ArgKind::Object: {
                ok = a.is_string();
                if (!ok) break;
                GameObject* t = lookup(roots, a.get<std::string>());
                if (!t) fail(b.where, "no object at path \"" + a.get<std::string>() + "\"");
                Object* target_object = op->object_arg->from_object(*t);
                arg.object = RefBase(target_object);
                ok = target_object != nullptr;
                break;
            }
        }
        if (!ok) fail(b.where, "wrong argument for \"" + b.op + "\"");
        b.binding->target = Ref<Component>(target);
        b.binding->op = op;
        b.binding->arg = std::move(arg);
    }
}

}  // namespace engine
