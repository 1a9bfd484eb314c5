#pragma once
// Fields as JSON: reading scene data into fields, showing fields to the
// console, and walking a field path such as "bikeAttributes[2].SpeedValue".

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/engine/bindings.h"

namespace engine {

class GameObject;
class Component;

// A float as the shortest decimal that reads back as it (0.4f shows as 0.4,
// 70.0f as 70).
nlohmann::ordered_json float_json(float f);
nlohmann::ordered_json double_json(double d);
nlohmann::ordered_json vec3_json(const Vec3& v);

// The text as a JSON string literal, for quoting a name in a message: the
// message stays one line whatever the name holds (newlines, control bytes, bad UTF-8).
std::string json_quoted(std::string_view text);

// The JSON the console shows for a scene object.
nlohmann::ordered_json describe_object(const GameObject& o);
// The JSON for what a reference names (null when empty).
nlohmann::ordered_json describe_target(Object* target);

// Shows whatever field it visits as JSON.
class JsonWriter : public FieldVisitor {
public:
    nlohmann::ordered_json result;
    void on_int(std::string_view, int32_t& v) override { result = v; }
    void on_float(std::string_view, float& v) override { result = float_json(v); }
    void on_bool(std::string_view, bool& v) override { result = v; }
    void on_string(std::string_view, std::string& v) override { result = v; }
    void on_vec3(std::string_view, Vec3& v) override { result = {float_json(v.x), float_json(v.y), float_json(v.z)}; }
    void on_ref(std::string_view, RefSlot slot) override { result = describe_target(slot.ref.object()); }
    void on_array(std::string_view, ArrayAccess& a) override;
    void on_record(std::string_view, RecordAccess& r) override;
    void on_bindings(std::string_view, std::vector<Binding>& b) override;
};

// All of a component's fields as one JSON object.
nlohmann::ordered_json fields_to_json(Component& c);

// Splits "a[2].b" into "a", "[2]", "b"; empty when malformed.
std::vector<std::string> split_field_path(std::string_view path);

// Visits the field at the end of `steps` in component c with `final`.
// Returns false (with a reason) when the path names no field.
bool visit_path(Component& c, const std::vector<std::string>& steps, FieldVisitor& final, std::string& why,
                bool include_static = true);

// ---- values from JSON --------------------------------------------------------------
// Scene data and the console give values the same way, and these read them.
// Each reads v into out, or says why it does not fit ("expected a 32-bit
// integer, found a string") and leaves out as it was.
bool value_from_json(const nlohmann::ordered_json& v, int32_t& out, std::string& why);
// "an integer", "a string", ...: what a value is, for those reasons.
const char* json_kind(const nlohmann::ordered_json& v);
bool value_from_json(const nlohmann::ordered_json& v, float& out, std::string& why);
bool value_from_json(const nlohmann::ordered_json& v, bool& out, std::string& why);
bool value_from_json(const nlohmann::ordered_json& v, std::string& out, std::string& why);
bool value_from_json(const nlohmann::ordered_json& v, Vec3& out, std::string& why);

// What a path names, for an operation's object argument: the object or component, or nullptr and why.
using FindObject = std::function<Object*(const std::string& path, std::string& why)>;
// An operation's argument: none (null), an integer, a number, true or false, a
// string, or for an object argument a path that `find` names it by.
bool arg_from_json(const OpInfo& op, const nlohmann::ordered_json& v, const FindObject& find, Arg& out,
                   std::string& why);

// The scene object or component a visited reference field names.
class RefCapture : public FieldVisitor {
public:
    Object* target = nullptr;
    bool was_ref = false;
    void on_int(std::string_view, int32_t&) override {}
    void on_float(std::string_view, float&) override {}
    void on_bool(std::string_view, bool&) override {}
    void on_string(std::string_view, std::string&) override {}
    void on_vec3(std::string_view, Vec3&) override {}
    void on_ref(std::string_view, RefSlot slot) override {
        was_ref = true;
        target = slot.ref.object();
    }
    void on_array(std::string_view, ArrayAccess&) override {}
    void on_record(std::string_view, RecordAccess&) override {}
    void on_bindings(std::string_view, std::vector<Binding>&) override {}
};

}  // namespace engine
