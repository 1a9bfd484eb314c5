/*
 * Turns a JSON scene or template into a tree of game objects in two passes. The first walks the
 * entries recursively, creates objects and components and copies plain values in through two field
 * visitors; object paths and bindings are only queued, each with the scope its names belong to.
 * The second, resolve, runs the class checks and then turns queued paths into pointers, so an
 * entry may name an object that comes later in the file. Scopes, the child index and the queues
 * hold raw pointers into the tree, which must therefore stay alive until resolve returns.
 */
#include "platform/engine/scene_builder.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <limits>
#include <set>

#include "platform/engine/component.h"
#include "platform/engine/field_json.h"
#include "platform/engine/game_object.h"
#include "platform/engine/json_file.h"
#include "platform/engine/widgets.h"
#include "platform/engine/scene_catalog.h"
#include "platform/engine/scene_repeats.h"
#include "platform/engine/world_api.h"

namespace engine {

using json = nlohmann::ordered_json;

namespace {

// Applies one JSON value to whatever field it visits.
class ValueReader : public FieldVisitor {
public:
    // Scope and value are held by reference, so a reader must not outlive the JSON it reads. The
    // scope decides how any path in the value is looked up later, and where_ is the prefix of
    // every fault.
    ValueReader(SceneBuilder& b, const SceneBuilder::Scope& scope, const json& v, std::string where)
        : b_(b), scope_(scope), v_(v), where_(std::move(where)) {}

    // The overload of value_from_json for T decides what JSON is accepted and fills why on a
    // mismatch; fail then throws, so a caller never goes on with a refused value.
    template <class T>
    void read(T& x) {
        std::string why;
        if (!value_from_json(v_, x, why)) b_.fail(scope_, where_, why);
    }
    void expect(bool ok, const char* what) {
        if (!ok) b_.fail(scope_, where_, std::string("expected ") + what + ", found " + json_kind(v_));
    }
    // The visitor's name argument goes unused here and below, because where_ already names the
    // field, with its index when it is an array element.
    void on_int(std::string_view, int32_t& x) override { read(x); }
    void on_float(std::string_view, float& x) override { read(x); }
    void on_bool(std::string_view, bool& x) override { read(x); }
    void on_string(std::string_view, std::string& x) override { read(x); }
    void on_vec3(std::string_view, Vec3& x) override { read(x); }
    // A path cannot be followed yet, as its object may not be built, so it is queued with the
    // address of the slot that resolve will write. Null needs no look-up and clears the slot at
    // once.
    void on_ref(std::string_view, RefSlot slot) override {
        if (v_.is_null()) {
            slot.ref.reset();
            return;
        }
        expect(v_.is_string(), "an object path or null");
        b_.add_ref({&slot.ref, &slot.kind, v_.get<std::string>(), where_, &scope_});
    }
    void on_array(std::string_view, ArrayAccess& a) override {
        expect(v_.is_array(), "an array");
        // The array takes the exact length of the JSON list. Each element then gets its own
        // reader, so a fault in the third one reads "field 'x'[2]".
        a.resize(v_.size());
        for (size_t i = 0; i < v_.size(); ++i) {
            ValueReader r(b_, scope_, v_[i], where_ + "[" + std::to_string(i) + "]");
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
            // Presence is tested before each access because operator[] on a const JSON object must
            // not be given a missing key; the short-circuit order matters.
            if (!e.is_object() || !e.contains("target") || !e["target"].is_string() || !e.contains("op") ||
                !e["op"].is_string())
                b_.fail(scope_, where, "expected {\"target\": path, \"op\": name}");
            for (const auto& [k, val] : e.items())
                if (k != "target" && k != "op" && k != "component" && k != "arg")
                    b_.fail(scope_, where, "unknown key '" + k + "'");
            std::string component;
            if (e.contains("component")) {
                if (!e["component"].is_string()) b_.fail(scope_, where, "expected a class name in 'component'");
                component = e["component"].get<std::string>();
            }
            // An absent "component" is passed on as an empty string, which lets any component of
            // the target supply the operation, and an absent "arg" as JSON null. Whether the
            // argument suits the operation is judged in resolve, once the operation is known.
            b_.add_binding({&list[i], e["target"].get<std::string>(), component, e["op"].get<std::string>(),
                            e.contains("arg") ? e["arg"] : json(), where, &scope_});
        }
    }

private:
    SceneBuilder& b_;
    const SceneBuilder::Scope& scope_;
    const json& v_;
    std::string where_;
};

// Applies the members of a JSON object to the fields of a component or record,
// refusing members that name no field.
class FieldsReader : public FieldVisitor {
public:
    // Keys in skip are ones the caller handles itself. They start out as seen, so refuse_unknown
    // lets them pass.
    FieldsReader(SceneBuilder& b, const SceneBuilder::Scope& scope, const json& obj, std::string where,
                 std::set<std::string> skip = {})
        : b_(b), scope_(scope), obj_(obj), where_(std::move(where)), seen_(std::move(skip)) {}

    // The class drives the visit, one call for each field it describes. A field missing from the
    // JSON returns early and keeps the value it had, which is how defaults survive; a present one
    // is marked as seen before it is read.
    template <class F>
    void with(std::string_view name, F&& f) {
        std::string key(name);
        auto it = obj_.find(key);
        if (it == obj_.end()) return;
        seen_.insert(key);
        ValueReader r(b_, scope_, *it, where_ + "field '" + key + "'");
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

    // Must run after the visit: only then does a key absent from seen_ mean that no field claimed
    // it. Run earlier, it would refuse valid fields.
    void refuse_unknown(const std::string& owner) {
        for (const auto& [k, v] : obj_.items())
            if (!seen_.count(k)) b_.fail(scope_, where_ + "field '" + k + "'", "no such field in " + owner);
    }

private:
    SceneBuilder& b_;
    const SceneBuilder::Scope& scope_;
    const json& obj_;
    std::string where_;
    std::set<std::string> seen_;
};

// Defined down here because it needs the complete FieldsReader, while FieldsReader in turn uses
// ValueReader. The two call each other for as deep as records and arrays nest.
void ValueReader::on_record(std::string_view, RecordAccess& r) {
    expect(v_.is_object(), "an object");
    FieldsReader f(b_, scope_, v_, where_ + ": ");
    r.visit_fields(f);
    f.refuse_unknown(r.type_name());
}

// Returns exactly n numbers or an empty vector, so callers asking for 3 or 4 can treat empty as
// the fault. With n = 3, [1, 2] and [1, 2, "a"] both give empty, never a partial list.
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

// A builder serves one load: its scopes, index and queues are not emptied afterwards, and a second
// build would resolve the first one's entries again.
SceneBuilder::SceneBuilder(WorldApi& world, std::string file) : world_(world), file_(std::move(file)) {}

// Mixes both halves of the key, since one parent has many children and the same child name turns
// up under many parents. Equality compares both, so a collision costs time but cannot return the
// wrong object.
size_t SceneBuilder::ChildKeyHash::operator()(const ChildKey& k) const {
    return std::hash<const void*>()(k.parent) ^ (std::hash<std::string>()(k.name) * 31);
}

// Never returns, and callers depend on that: they use a pointer or value right after the test that
// would have failed. The text runs from file to place to fault, as in "FILE: object 'A/B': TYPE:
// field 'x': expected ...".
void SceneBuilder::fail(const Scope& scope, const std::string& where, const std::string& what) const {
    throw SceneError(scope.file + ": " + where + ": " + what);
}

json SceneBuilder::read_file(const std::string& file) const {
    std::optional<json> read = read_json_file(file);
    if (!read) throw SceneError(file + ": cannot be read");
    json j = std::move(*read);
    if (j.is_discarded()) throw SceneError(file + ": not valid JSON");
    if (!j.is_object()) throw SceneError(file + ": expected a JSON object");
    // Repeats are expanded before anyone reads the entries, so the rest of the builder meets only
    // the expanded form.
    expand_repeats(j, world_.catalog(), file);
    return j;
}

// The deque matters: adding at its end leaves earlier scopes where they are, and queued
// references, nested scopes and the recursive calls all hold scope pointers or references. A
// vector would move them when it grew.
SceneBuilder::Scope& SceneBuilder::new_scope(const Scope* outer, std::string file) {
    Scope& s = scopes_.emplace_back();
    s.outer = outer;
    s.file = std::move(file);
    return s;
}

std::vector<std::unique_ptr<GameObject>> SceneBuilder::build_scene() {
    json j = read_file(file_);
    if (!j.contains("objects") || !j["objects"].is_array()) throw SceneError(file_ + ": expected \"objects\": [...]");
    Scope& scope = new_scope(nullptr, file_);
    // Owns the roots while the load runs. If anything below throws, unwinding destroys the objects
    // built so far.
    Objects roots;
    for (const auto& o : j["objects"]) build_entry(o, nullptr, "", scope, roots);
    resolve();
    return roots;
}

std::unique_ptr<GameObject> SceneBuilder::build_template(const json& placement) {
    // Set before any look-up, because it widens what lookup may find in the world.
    is_template_ = true;
    json j = read_file(file_);
    if (!j.contains("object") || !j["object"].is_object()) throw SceneError(file_ + ": expected \"object\": {...}");
    Scope& scope = new_scope(nullptr, file_);
    Objects roots;
    build_entry(j["object"], nullptr, "", scope, roots);
    // The single "object" may itself be a template placement, and that can yield any number of
    // roots, so the count is checked after building.
    if (roots.size() != 1) throw SceneError(file_ + ": expected a template of one object");
    if (!placement.is_null()) {
        if (!placement.is_object()) throw SceneError(file_ + ": a placement must be {\"name\": ..., \"set\": {...}}");
        for (const auto& [key, v] : placement.items())
            if (key != "name" && key != "set") fail(scope, "placed", "unknown key \"" + key + "\"");
        // The file's own scope serves as both inside and placing: there is no surrounding file, so
        // paths in the overrides are looked up among the template's own roots first. It has to
        // come before resolve, which reads the references that overrides queue.
        apply_placement(placement, roots, scope, scope, "placed");
    }
    resolve();
    return std::move(roots.front());
}

// The object goes into out before adopt files it, so it has an owner if adopt throws. An empty
// parent_path marks a root of the current file, even where parent is not null, as for the roots of
// a placed template.
void SceneBuilder::build_entry(const json& j, GameObject* parent, const std::string& parent_path, Scope& scope,
                               Objects& out) {
    if (j.is_object() && j.contains("template")) {
        place_template(j, parent, parent_path, scope, out);
        return;
    }
    out.push_back(build_object(j, parent, parent_path, scope));
    adopt(parent, parent_path, scope, *out.back(), parent_path.empty() ? "top" : "object '" + parent_path + "'");
}

void SceneBuilder::adopt(GameObject* parent, const std::string& parent_path, Scope& scope, GameObject& o,
                         const std::string& where) {
    // The roots of a file (or of a placed template) are found through its scope.
    bool fresh = parent_path.empty() ? scope.roots.emplace(o.name(), &o).second
                                     : children_.emplace(ChildKey{parent, o.name()}, &o).second;
    if (!fresh) fail(scope, where, "two objects named \"" + o.name() + "\"");
}

std::unique_ptr<GameObject> SceneBuilder::build_object(const json& j, GameObject* parent, const std::string& parent_path,
                                                       Scope& scope) {
    if (!j.is_object() || !j.contains("name") || !j["name"].is_string())
        fail(scope, "under '" + parent_path + "'", "an object needs a \"name\"");
    std::string name = j["name"].get<std::string>();
    // A slash separates the steps of a path, so a name holding one could not be reached, nor could
    // an empty name.
    if (name.empty() || name.find('/') != std::string::npos)
        fail(scope, "under '" + parent_path + "'", "bad object name \"" + name + "\"");
    std::string path = parent_path.empty() ? name : parent_path + "/" + name;
    std::string where = "object '" + path + "'";
    auto o = std::make_unique<GameObject>(world_, name);
    o->set_parent(parent);

    // The ordered JSON type keeps the file's key order, so components and children are built in
    // the order they are written.
    for (const auto& [key, v] : j.items()) {
        if (key == "name") continue;
        if (key == "components") {
            if (!v.is_array()) fail(scope, where, "\"components\" must be an array");
            for (const auto& c : v) build_component(*o, c, scope, where);
        } else if (key == "children") {
            if (!v.is_array()) fail(scope, where, "\"children\" must be an array");
            // Children are built with this object's path, which files them in the child index
            // instead of the scope's roots. Moving the owning pointers into children_ leaves the
            // objects in place, so the addresses in the index stay valid.
            Objects built;
            for (const auto& c : v) build_entry(c, o.get(), path, scope, built);
            for (auto& child : built) o->children_.push_back(std::move(child));
        } else if (is_property(key)) {
            apply_property(*o, key, v, scope, where);
        } else {
            fail(scope, where, "unknown key \"" + key + "\"");
        }
    }
    return o;
}

// Both callers of apply_property ask this first. A name added here needs a branch there too, or it
// falls into the three-number case and sets the scale.
bool SceneBuilder::is_property(const std::string& key) const {
    static const std::set<std::string> kProperties{"tag", "active", "position", "euler", "scale", "rect"};
    return kProperties.count(key) > 0;
}

void SceneBuilder::apply_property(GameObject& o, const std::string& key, const json& v, const Scope& scope,
                                  const std::string& where) {
    if (key == "tag") {
        if (!v.is_string()) fail(scope, where, "\"tag\" must be a string");
        o.set_tag(v.get<std::string>());
    } else if (key == "active") {
        if (!v.is_boolean()) fail(scope, where, "\"active\" must be true or false");
        // Written straight to the member, so loading the flag triggers nothing.
        o.active_ = v.get<bool>();
    } else if (key == "rect") {
        auto n = numbers(v, 4);
        if (n.empty()) fail(scope, where, "\"rect\" must be [x, y, width, height]");
        // Shorthand for the object's ScreenRect: where a front end shows it.
        auto* place = o.get_component<ScreenRect>();
        // A ScreenRect already on the object is reused, so a placement that sets "rect" again
        // changes the same component.
        if (!place) {
            auto added = std::make_unique<ScreenRect>();
            added->attach(o);
            place = added.get();
            o.components_.push_back(std::move(added));
        }
        // The casts drop the fraction: 10.9 becomes 10 and -10.9 becomes -10.
        place->x = static_cast<int32_t>(n[0]);
        place->y = static_cast<int32_t>(n[1]);
        place->width = static_cast<int32_t>(n[2]);
        place->height = static_cast<int32_t>(n[3]);
    } else {
        // Only position, euler and scale get this far, given the test in is_property.
        auto n = numbers(v, 3);
        if (n.empty()) fail(scope, where, "\"" + key + "\" must be [x, y, z]");
        Vec3 vec{n[0], n[1], n[2]};
        if (key == "position") o.set_local_position(vec);
        else if (key == "euler") o.set_local_euler(vec);
        else o.set_local_scale(vec);
    }
}

void SceneBuilder::build_component(GameObject& o, const json& j, const Scope& scope, const std::string& where) {
    if (!j.is_object() || !j.contains("type") || !j["type"].is_string()) fail(scope, where, "a component needs a \"type\"");
    std::string type = j["type"].get<std::string>();
    const ClassInfo* cls = ClassTable::instance().find(type);
    if (!cls) fail(scope, where, "unknown class \"" + type + "\"");
    // A class can be known to the table and still have no create function; such a class is refused
    // by name here.
    if (!cls->create) fail(scope, where, "class \"" + type + "\" cannot be placed in a scene");
    auto c = cls->create();
    c->attach(o);
    if (j.contains("enabled")) {
        if (!j["enabled"].is_boolean()) fail(scope, where + ": " + type, "\"enabled\" must be true or false");
        c->enabled_ = j["enabled"].get<bool>();
    }
    // The class visits its own fields on the new component, and whatever it did not claim is then
    // refused. "type" and "enabled" are dealt with above and so are skipped.
    FieldsReader reader(*this, scope, j, where + ": " + type + ": ", {"type", "enabled"});
    cls->visit_fields(*c, reader);
    reader.refuse_unknown(type);
    // The check waits for resolve because a placement may still override these fields. The raw
    // pointer stays good when the component is moved into the object's list, since only its owner
    // changes.
    if (cls->check) checks_.push_back({c.get(), cls, where + ": " + type, &scope});
    o.components_.push_back(std::move(c));
}

// ---- templates placed in scene data -------------------------------------------------

void SceneBuilder::place_template(const json& j, GameObject* parent, const std::string& parent_path, Scope& scope,
                                  Objects& out) {
    std::string under = parent_path.empty() ? "" : " under '" + parent_path + "'";
    if (!j["template"].is_string()) fail(scope, "a template" + under, "\"template\" must be a template's name");
    std::string name = j["template"].get<std::string>();
    std::string where = "template '" + name + "'" + under;
    for (const auto& [key, v] : j.items())
        if (key != "template" && key != "name" && key != "set") fail(scope, where, "unknown key \"" + key + "\"");
    if (j.contains("name") && !j["name"].is_string()) fail(scope, where, "\"name\" must be a string");
    if (j.contains("set") && !j["set"].is_object()) fail(scope, where, "\"set\" must be {\"path\": {...}, ...}");
    // placing_ holds the chain of templates now being expanded, so this also catches a loop
    // through others: A placing B placing A stops at the second A. Without it the recursion would
    // not end.
    if (std::find(placing_.begin(), placing_.end(), name) != placing_.end())
        fail(scope, where, "the template places itself");

    std::string file = world_.catalog().resource_path(name);
    if (file.empty() || !std::filesystem::is_regular_file(file)) fail(scope, where, "no such template");
    json t = read_file(file);
    // Points either into t or at the one-element array, so both file forms share the loop below.
    // Both outlive it.
    const json* entries = nullptr;
    json single = json::array();
    if (t.contains("objects") && t["objects"].is_array()) {
        entries = &t["objects"];
    } else if (t.contains("object") && t["object"].is_object()) {
        single.push_back(t["object"]);
        entries = &single;
    } else {
        throw SceneError(file + ": expected \"object\": {...} or \"objects\": [...]");
    }

    // The outer link lets the template's own references fall back to objects of the file around
    // it. Its file text tells two placements of one template apart in errors.
    Scope& inside = new_scope(&scope, file + " (placed in " + scope.file + under + ")");
    placing_.push_back(name);
    Objects built;
    // Inside the template, paths start at its own roots, by the names it gives them.
    for (const auto& e : *entries) build_entry(e, parent, "", inside, built);
    // Taken off again so that the same template can be placed beside this one. A throw skips this,
    // but it also ends the load.
    placing_.pop_back();

    // Renaming comes before adopt, so the clash test sees the final name: one template can be
    // placed twice under a parent if the placements are named differently. Each root is thus filed
    // twice, inside under the template's name and here under the final one.
    apply_placement(j, built, inside, scope, where);
    for (auto& o : built) {
        adopt(parent, parent_path, scope, *o, where);
        out.push_back(std::move(o));
    }
}

void SceneBuilder::apply_placement(const json& j, Objects& built, const Scope& inside, const Scope& placing,
                                   const std::string& where) {
    if (j.contains("name")) {
        if (!j["name"].is_string()) fail(placing, where, "\"name\" must be a string");
        if (built.size() != 1) fail(placing, where, "only a template of one object can be renamed");
        std::string rename = j["name"].get<std::string>();
        if (rename.empty() || rename.find('/') != std::string::npos) fail(placing, where, "bad object name \"" + rename + "\"");
        // The inside scope keeps the old name as its key. With a root "Card" renamed "Gold", both
        // the template's references and the "set" paths still say "Card/Icon", while the placing
        // file says "Gold/Icon".
        built.front()->set_name(rename);
    }
    if (j.contains("set")) {
        if (!j["set"].is_object()) fail(placing, where, "\"set\" must be {\"path\": {...}, ...}");
        apply_overrides(j["set"], inside, placing, where);
    }
}

// "set": {"PATH": {"active": false, "TYPE": {"FIELD": VALUE, "FIELD[2].PART": VALUE}}}: objects by
// their path inside the template, their own properties by name, and fields by
// their component's type and their name (or a path into arrays and records).
void SceneBuilder::apply_overrides(const json& set, const Scope& inside, const Scope& placing, const std::string& where) {
    for (const auto& [path, changes] : set.items()) {
        std::string at = where + ": object '" + path + "'";
        GameObject* o = nullptr;
        // Only the template's own roots are searched, so an override cannot reach outside it. With
        // no slash, find gives npos and substr returns the whole path.
        if (auto it = inside.roots.find(path.substr(0, path.find('/'))); it != inside.roots.end())
            o = lookup_below(*it->second, path);
        if (!o) fail(placing, at, "no object at that path in the template");
        if (!changes.is_object()) fail(placing, at, "expected {\"property\": value, \"Type\": {...}}");
        for (const auto& [key, v] : changes.items()) {
            if (is_property(key)) {
                apply_property(*o, key, v, placing, at);
                continue;
            }
            const ClassInfo* cls = ClassTable::instance().find(key);
            if (!cls) fail(placing, at, "unknown property or class \"" + key + "\"");
            // An override changes components that are there and does not add any.
            Component* c = o->find_component(*cls);
            if (!c) fail(placing, at, "no " + key + " on it");
            if (!v.is_object()) fail(placing, at + ": " + key, "expected {\"field\": value, ...}");
            for (const auto& [field, value] : v.items()) {
                std::string place = at + ": " + key + ": field '" + field + "'";
                if (field == "enabled") {
                    if (!value.is_boolean()) fail(placing, place, "expected true or false");
                    c->enabled_ = value.get<bool>();
                    continue;
                }
                // The reader gets the placing scope, so an object path given as an override means
                // what it would mean elsewhere in the placing file, not inside the template.
                ValueReader reader(*this, placing, value, place);
                std::string why;
                if (!visit_path(*c, split_field_path(field), reader, why, false)) fail(placing, place, why);
            }
        }
    }
}

// ---- references -------------------------------------------------------------------

GameObject* SceneBuilder::child(GameObject& parent, std::string_view name) const {
    // The index covers objects built by this load. The fallback serves paths that start at an
    // object already in the world.
    auto it = children_.find(ChildKey{&parent, std::string(name)});
    if (it != children_.end()) return it->second;
    return parent.find_child(name);  // an object this load did not build
}

// The first step is skipped without comparing it to root's name, which is what lets a renamed root
// answer to its old one. For "A/B/C" the loop takes "B", then "C", and stops when no slash is
// left; a missing child ends it early with null.
GameObject* SceneBuilder::lookup_below(GameObject& root, const std::string& path) const {
    GameObject* o = &root;
    size_t slash = path.find('/');
    while (o && slash != std::string::npos) {
        size_t next = path.find('/', slash + 1);
        o = child(*o, std::string_view(path).substr(slash + 1, next == std::string::npos ? std::string::npos
                                                                                          : next - slash - 1));
        slash = next;
    }
    return o;
}

GameObject* SceneBuilder::lookup(const Scope& scope, const std::string& path) const {
    std::string head = path.substr(0, path.find('/'));
    // The nearest scope with a root of that name decides. If the rest of the path fails below it,
    // the answer is null and outer scopes are not tried, so an inner root hides an outer one of
    // the same name.
    for (const Scope* s = &scope; s; s = s->outer)
        if (auto it = s->roots.find(head); it != s->roots.end()) return lookup_below(*it->second, path);
    // A scene may also name objects that survive loads (the ad controllers),
    // never one of the scene it replaces; a template placed at run time may
    // name any object of the world.
    GameObject* o = world_.find(head);
    if (!o || (!is_template_ && !o->survives_loads())) return nullptr;
    return lookup_below(*o, path);
}

// Checks come first and see the final plain values, but the queued references and bindings are not
// yet filled in, so a class check cannot rely on them.
void SceneBuilder::resolve() {
    for (const auto& c : checks_)
        if (std::string fault = c.cls->check(*c.component); !fault.empty()) fail(*c.scope, c.where, fault);
    // Runs in queue order. Where a template and its placement both give a path for one field, the
    // placement's was queued later and is the one that stays.
    for (const auto& r : refs_) {
        GameObject* o = lookup(*r.scope, r.path);
        if (!o) fail(*r.scope, r.where, "no object at path \"" + r.path + "\"");
        // The kind of the slot picks what is stored from the object found, and null means the
        // object has nothing of that kind.
        Object* target = r.kind->from_object(*o);
        if (!target) fail(*r.scope, r.where, "\"" + r.path + "\" has no " + r.kind->type_name);
        *r.ref = RefBase(target);
    }
    for (const auto& b : bindings_) {
        const Scope& scope = *b.scope;
        GameObject* o = lookup(scope, b.target);
        if (!o) fail(scope, b.where, "no object at path \"" + b.target + "\"");
        const ClassInfo* want = nullptr;
        if (!b.component.empty()) {
            want = ClassTable::instance().find(b.component);
            if (!want) fail(scope, b.where, "unknown class \"" + b.component + "\"");
        }
        Component* target = nullptr;
        const OpInfo* op = nullptr;
        // The first component in list order that has the operation wins, so "component" is needed
        // to reach a later one with the same operation. is_a also accepts classes derived from the
        // named one.
        for (const auto& c : o->components()) {
            if (want && !c->class_info().is_a(*want)) continue;
            if (const OpInfo* found = c->class_info().find_op(b.op)) {
                target = c.get();
                op = found;
                break;
            }
        }
        if (!op) fail(scope, b.where, "\"" + b.target + "\" has no operation \"" + b.op + "\"");
        Arg arg;
        // Object paths inside the argument use the binding's own scope, the same as its target.
        auto find = [&](const std::string& path, std::string& why) -> Object* {
            GameObject* t = lookup(scope, path);
            if (!t) why = "no object at path \"" + path + "\"";
            return t;
        };
        std::string why;
        if (!arg_from_json(*op, b.arg, find, arg, why)) fail(scope, b.where, "argument of \"" + b.op + "\": " + why);
        // Filled only after target, operation and argument have all been found valid.
        b.binding->target = Ref<Component>(target);
        b.binding->op = op;
        b.binding->arg = std::move(arg);
    }
}

}  // namespace engine
