/*
 * Turns component fields into JSON, finds one field by its path, and reads values back from JSON.
 * JsonWriter makes one value and RecordWriter gathers named values into an object; each uses the
 * other, so records and arrays nest to any depth. A path is split into steps, and visit_path walks
 * them with PathWalker, which hands the field it reaches to the caller's visitor. The readers
 * write their output only on success and otherwise leave a reason in why.
 */
#include "platform/engine/field_json.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "platform/engine/component.h"
#include "platform/engine/described.h"
#include "platform/engine/game_object.h"

namespace engine {

// Whole values become integers, so 3.0 prints as 3. The bound of 9e15 lies just under 2^53, below
// which a double holds every whole number exactly, and keeps the cast within int64_t. NaN and
// infinity fail the first test and pass through as doubles.
nlohmann::ordered_json double_json(double d) {
    if (std::isfinite(d) && d == std::trunc(d) && std::fabs(d) < 9e15) return static_cast<int64_t>(d);
    return d;
}

namespace {
#ifdef __EMSCRIPTEN__
// emscripten's library has no to_chars for floats: the fewest digits that
// read back as the same float, found by trying.
std::string shortest_text(float f) {
    char buf[32];
    // 0.1f is done at one digit. Nine digits are enough to bring back any float, so the fallback
    // below needs no check.
    for (int digits = 1; digits < 9; ++digits) {
        std::snprintf(buf, sizeof buf, "%.*g", digits, static_cast<double>(f));
        if (std::strtof(buf, nullptr) == f) return buf;
    }
    std::snprintf(buf, sizeof buf, "%.9g", static_cast<double>(f));
    return buf;
}
#else
std::string shortest_text(float f) {
    char buf[32];
    // Without a format, to_chars picks the shortest text that reads back as the same float. It
    // writes no terminator, so the string must end at r.ptr.
    auto r = std::to_chars(buf, buf + sizeof buf, f);
    return std::string(buf, r.ptr);
}
#endif
}  // namespace

nlohmann::ordered_json float_json(float f) {
    // JSON has no NaN or infinity, so they show as null.
    if (!std::isfinite(f)) return nullptr;
    // Going through text keeps the digits short: 0.1f widened directly would print as
    // 0.10000000149011612, while "0.1" read as a double prints as 0.1.
    return double_json(std::strtod(shortest_text(f).c_str(), nullptr));
}

std::string json_quoted(std::string_view text) {
    // With the replace handler, bytes that are not valid UTF-8 become the replacement character;
    // the default handler would throw.
    std::string out = nlohmann::json(std::string(text)).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    // JSON lets DEL through; a terminal would not show it.
    for (size_t at = out.find('\x7f'); at != std::string::npos; at = out.find('\x7f', at)) out.replace(at, 1, "\\u007f");
    return out;
}

nlohmann::ordered_json vec3_json(const Vec3& v) { return {float_json(v.x), float_json(v.y), float_json(v.z)}; }

nlohmann::ordered_json describe_object(const GameObject& o) {
    nlohmann::ordered_json j = {{"name", o.name()},
                        {"path", o.path()},
                        {"active", o.active_self()},
                        {"tag", o.tag()},
                        {"position", vec3_json(o.position())},
                        {"euler", vec3_json(o.euler())}};
    // The components come last, so they can add to the common keys or overwrite them. Disabled
    // ones are asked too.
    for (const auto& c : o.components()) c->describe_into(j);
    return j;
}

nlohmann::ordered_json describe_target(Object* target) {
    if (!target) return nullptr;
    if (auto* o = dynamic_cast<GameObject*>(target)) return describe_object(*o);
    if (auto* c = dynamic_cast<Component*>(target)) return c->describe();
    // Described has no base in common with Object, so this is a sideways cast that works only on
    // the object's real type. A target of no known kind gives null, the same as no target.
    if (auto* d = dynamic_cast<Described*>(target)) return d->describe_json();
    return nullptr;
}

void JsonWriter::on_array(std::string_view, ArrayAccess& a) {
    nlohmann::ordered_json out = nlohmann::ordered_json::array();
    for (size_t i = 0; i < a.size(); ++i) {
        // A writer holds a single result, so each element gets its own.
        JsonWriter w;
        a.visit(i, w);
        out.push_back(std::move(w.result));
    }
    result = std::move(out);
}

namespace {
class RecordWriter : public FieldVisitor {
public:
    nlohmann::ordered_json out = nlohmann::ordered_json::object();
    template <class F>
    void put(std::string_view name, F&& visit) {
        // The nested writer finishes its whole value, however deep, before it is stored under the
        // name. A name met twice keeps its first place and takes the later value.
        JsonWriter w;
        visit(w);
        out[std::string(name)] = std::move(w.result);
    }
    void on_int(std::string_view n, int32_t& v) override { put(n, [&](JsonWriter& w) { w.on_int(n, v); }); }
    void on_float(std::string_view n, float& v) override { put(n, [&](JsonWriter& w) { w.on_float(n, v); }); }
    void on_bool(std::string_view n, bool& v) override { put(n, [&](JsonWriter& w) { w.on_bool(n, v); }); }
    void on_string(std::string_view n, std::string& v) override { put(n, [&](JsonWriter& w) { w.on_string(n, v); }); }
    void on_vec3(std::string_view n, Vec3& v) override { put(n, [&](JsonWriter& w) { w.on_vec3(n, v); }); }
    void on_ref(std::string_view n, RefSlot s) override { put(n, [&](JsonWriter& w) { w.on_ref(n, s); }); }
    void on_array(std::string_view n, ArrayAccess& a) override { put(n, [&](JsonWriter& w) { w.on_array(n, a); }); }
    void on_record(std::string_view n, RecordAccess& r) override { put(n, [&](JsonWriter& w) { w.on_record(n, r); }); }
    void on_bindings(std::string_view n, std::vector<Binding>& b) override {
        put(n, [&](JsonWriter& w) { w.on_bindings(n, b); });
    }
};
}  // namespace

void JsonWriter::on_record(std::string_view, RecordAccess& r) {
    RecordWriter w;
    r.visit_fields(w);
    result = std::move(w.out);
}

void JsonWriter::on_bindings(std::string_view, std::vector<Binding>& bindings) {
    nlohmann::ordered_json out = nlohmann::ordered_json::array();
    for (const auto& b : bindings) {
        // The target is shown by the path of its scene object, not by its component class. An
        // empty target gives null and an unset operation an empty string.
        Component* c = b.target.get();
        out.push_back({{"target", c ? nlohmann::ordered_json(c->game_object().path()) : nlohmann::ordered_json(nullptr)},
                       {"op", b.op ? b.op->name : ""}});
    }
    result = std::move(out);
}

nlohmann::ordered_json fields_to_json(Component& c) {
    RecordWriter w;
    // true asks for the static fields as well, the choice visit_path leaves to its caller as
    // include_static.
    c.class_info().visit_fields(c, w, true);
    return w.out;
}

// Splits "wheels[2].radius" into "wheels", "[2]" and "radius". An empty result means a malformed
// path, as for "a..b", "a.", "a[]" or "a[x]", and visit_path reports it so; an empty path gives
// the same.
std::vector<std::string> split_field_path(std::string_view path) {
    std::vector<std::string> steps;
    size_t i = 0;
    while (i < path.size()) {
        if (path[i] == '[') {
            size_t close = path.find(']', i);
            if (close == std::string_view::npos || close == i + 1) return {};
            std::string_view digits = path.substr(i + 1, close - i - 1);
            for (char ch : digits)
                if (ch < '0' || ch > '9') return {};
            // The brackets stay on the step: on_array tells an index from a name by the first
            // character.
            steps.emplace_back(path.substr(i, close - i + 1));
            i = close + 1;
            if (i < path.size() && path[i] == '.') ++i;
            continue;
        }
        size_t end = path.find_first_of(".[", i);
        if (end == std::string_view::npos) end = path.size();
        if (end == i) return {};
        steps.emplace_back(path.substr(i, end - i));
        i = end;
        if (i < path.size() && path[i] == '.') {
            ++i;
            // A dot at the end after a name promises a part that is not there.
            if (i == path.size()) return {};
        }
    }
    return steps;
}

namespace {

// Follows the steps through the visiting of a component. Every field at a level is offered, and
// match lets through only the one named by steps_[pos]. For "wheels[2].radius", on_array takes
// "wheels" and moves to "[2]", the element comes back under that name to on_record, and leaf ends
// at "radius". The steps are held by reference and must outlive the walker.
class PathWalker : public FieldVisitor {
public:
    PathWalker(const std::vector<std::string>& steps, FieldVisitor& final) : steps_(steps), final_(final) {}
    bool found = false;
    std::string why;
    size_t pos = 0;

    // Once a field is found or a reason is set, everything still to be visited is refused. So the
    // final visitor is called at most once, and the first reason is the one kept.
    bool match(std::string_view name) const { return !found && why.empty() && pos < steps_.size() && steps_[pos] == name; }
    bool last() const { return pos + 1 == steps_.size(); }
    void leaf(std::string_view name, const std::function<void()>& f) {
        if (!match(name)) return;
        // Steps left over after a plain value are an error. A vector counts as plain here, so
        // "position.x" gives "'position' has no parts".
        if (!last()) {
            why = "'" + std::string(name) + "' has no parts";
            return;
        }
        found = true;
        f();
    }

    void on_int(std::string_view n, int32_t& v) override { leaf(n, [&] { final_.on_int(n, v); }); }
    void on_float(std::string_view n, float& v) override { leaf(n, [&] { final_.on_float(n, v); }); }
    void on_bool(std::string_view n, bool& v) override { leaf(n, [&] { final_.on_bool(n, v); }); }
    void on_string(std::string_view n, std::string& v) override { leaf(n, [&] { final_.on_string(n, v); }); }
    void on_vec3(std::string_view n, Vec3& v) override { leaf(n, [&] { final_.on_vec3(n, v); }); }
    void on_ref(std::string_view n, RefSlot s) override { leaf(n, [&] { final_.on_ref(n, s); }); }
    void on_bindings(std::string_view n, std::vector<Binding>& b) override { leaf(n, [&] { final_.on_bindings(n, b); }); }

    void on_array(std::string_view n, ArrayAccess& a) override {
        if (!match(n)) return;
        if (last()) {
            found = true;
            final_.on_array(n, a);
            return;
        }
        // Not the last step, so there is one after it to look at.
        const std::string& next = steps_[pos + 1];
        if (next.front() != '[') {
            why = "'" + std::string(n) + "' is an array";
            return;
        }
        size_t index = 0;
        // Reads only the digits between the brackets: for "[12]" the range runs from '1' up to the
        // ']'.
        std::from_chars(next.data() + 1, next.data() + next.size() - 1, index);
        if (index >= a.size()) {
            why = "index " + std::to_string(index) + " outside '" + std::string(n) + "' of " + std::to_string(a.size());
            return;
        }
        // Moved before going in, since the element is matched against its own step; it must be
        // announced under the bracketed text, such as "[2]".
        ++pos;
        a.visit(index, *this);
    }

    void on_record(std::string_view n, RecordAccess& r) override {
        if (!match(n)) return;
        if (last()) {
            found = true;
            final_.on_record(n, r);
            return;
        }
        ++pos;
        r.visit_fields(*this);
        // The fields went by with neither a match nor an error, so the name at pos is the missing
        // one. Without this, visit_path would blame the first step of the path.
        if (!found && why.empty()) why = "no field '" + steps_[pos] + "' in " + r.type_name();
    }

private:
    const std::vector<std::string>& steps_;
    FieldVisitor& final_;
};

}  // namespace

bool visit_path(Component& c, const std::vector<std::string>& steps, FieldVisitor& final, std::string& why,
                bool include_static) {
    if (steps.empty()) {
        why = "malformed field path";
        return false;
    }
    PathWalker w(steps, final);
    c.class_info().visit_fields(c, w, include_static);
    if (w.found) return true;
    // An empty reason here means that no field took even the first step, or that an array element
    // was not announced under its step.
    why = !w.why.empty() ? w.why : "no field '" + steps[0] + "' in " + c.class_name();
    return false;
}

// ---- values from JSON --------------------------------------------------------------

const char* json_kind(const nlohmann::ordered_json& v) {
    using T = nlohmann::ordered_json::value_t;
    switch (v.type()) {
        case T::null: return "null";
        case T::boolean: return "a boolean";
        case T::string: return "a string";
        case T::array: return "an array";
        case T::object: return "an object";
        case T::number_float: return "a number";
        // The parser stores whole numbers from 0 up as unsigned and negative ones as signed; a
        // reader of the message need not see the difference.
        case T::number_integer:
        case T::number_unsigned: return "an integer";
        default: return "no value";
    }
}

namespace {

// Gives ok back so that a caller can test and explain in one expression; why is touched only on
// failure.
bool expect(bool ok, const char* what, const nlohmann::ordered_json& v, std::string& why) {
    if (!ok) why = std::string("expected ") + what + ", found " + json_kind(v);
    return ok;
}

}  // namespace

bool value_from_json(const nlohmann::ordered_json& v, int32_t& out, std::string& why) {
    if (!expect(v.is_number_integer(), "an integer", v, why)) return false;
    // Unsigned values are compared unsigned: 18446744073709551615 read as int64_t would turn into
    // -1 and seem to fit.
    bool fits = v.is_number_unsigned() ? v.get<uint64_t>() <= uint64_t{std::numeric_limits<int32_t>::max()}
                                       : v.get<int64_t>() >= std::numeric_limits<int32_t>::min() &&
                                             v.get<int64_t>() <= std::numeric_limits<int32_t>::max();
    if (!expect(fits, "a 32-bit integer", v, why)) return false;
    out = static_cast<int32_t>(v.get<int64_t>());
    return true;
}

bool value_from_json(const nlohmann::ordered_json& v, float& out, std::string& why) {
    if (!expect(v.is_number(), "a number", v, why)) return false;
    // Checked as a double, before narrowing: 1e39 is a fine double but beyond any float, and
    // converting it would be undefined. Whole numbers are accepted too.
    if (!expect(std::fabs(v.get<double>()) <= std::numeric_limits<float>::max(), "a number within float range", v, why))
        return false;
    out = v.get<float>();
    return true;
}

bool value_from_json(const nlohmann::ordered_json& v, bool& out, std::string& why) {
    if (!expect(v.is_boolean(), "a boolean", v, why)) return false;
    out = v.get<bool>();
    return true;
}

bool value_from_json(const nlohmann::ordered_json& v, std::string& out, std::string& why) {
    if (!expect(v.is_string(), "a string", v, why)) return false;
    out = v.get<std::string>();
    return true;
}

bool value_from_json(const nlohmann::ordered_json& v, Vec3& out, std::string& why) {
    bool ok = v.is_array() && v.size() == 3;
    // Starting from ok keeps v[i] from being used on something that is not an array of three.
    for (size_t i = 0; ok && i < 3; ++i) ok = v[i].is_number();
    if (!expect(ok, "[x, y, z]", v, why)) return false;
    out = {v[0].get<float>(), v[1].get<float>(), v[2].get<float>()};
    return true;
}

// Builds the argument in a local and moves it out only at the end, so a failed call leaves out as
// it was. Each break inside the Object case before ok is set counts as a failure.
bool arg_from_json(const OpInfo& op, const nlohmann::ordered_json& v, const FindObject& find, Arg& out,
                   std::string& why) {
    Arg arg;
    arg.kind = op.arg;
    bool ok = false;
    switch (op.arg) {
        // An operation without an argument takes only null; even an empty string is refused.
        case ArgKind::None: ok = expect(v.is_null(), "no argument", v, why); break;
        case ArgKind::Int: ok = value_from_json(v, arg.i, why); break;
        case ArgKind::Float: ok = value_from_json(v, arg.f, why); break;
        case ArgKind::Bool: ok = value_from_json(v, arg.b, why); break;
        case ArgKind::String: ok = value_from_json(v, arg.s, why); break;
        case ArgKind::Object: {
            if (!expect(v.is_string(), "a path", v, why)) break;
            std::string path = v.get<std::string>();
            // find is handed why so that a failed lookup can give its own reason; nothing is added
            // to it here.
            Object* o = find(path, why);
            if (!o) break;
            // A component names its object, and an object the component of the wanted type on it.
            if (!op.object_arg->accepts(o)) {
                // Either way the search goes through a scene object: a path to one component can
                // serve an operation that wants another component beside it. Something that is
                // neither leaves g null, and the argument is refused.
                auto* g = dynamic_cast<GameObject*>(o);
                if (auto* c = dynamic_cast<Component*>(o)) g = &c->game_object();
                o = g ? op.object_arg->from_object(*g) : nullptr;
            }
            // The reason names the path as it was given and the type wanted.
            ok = o != nullptr;
            if (!ok) why = "\"" + path + "\" has no " + op.object_arg->type_name;
            else arg.object = RefBase(o);
            break;
        }
    }
    if (ok) out = std::move(arg);
    return ok;
}

}  // namespace engine
