#pragma once
// Builds scene objects from a scene or template file, placing the templates it
// names (with their overrides) as it goes. Every reference is resolved after
// every object exists, through indexes of the objects built, so a load costs
// the same per object however many there are. Any fault (unknown class, field
// or path, a value of the wrong type, two siblings of one name) throws
// SceneError naming the file, the object and the field, and nothing built so
// far is kept. A class may look its fields over once every override is in.

#include <deque>
#include <memory>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/engine/bindings.h"

namespace engine {

class GameObject;
class SceneCatalog;
class WorldApi;

class SceneError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class SceneBuilder {
public:
    SceneBuilder(WorldApi& world, std::string file);
    // A scene: {"objects": [...]}. No hooks have run on what it returns.
    std::vector<std::unique_ptr<GameObject>> build_scene();
    // A template of one object: {"object": {...}}, renamed and overridden by a
    // placement's "name" and "set" when one is given.
    std::unique_ptr<GameObject> build_template(const nlohmann::ordered_json& placement = nullptr);

    // The objects a file (or a placed template) names by path: its own root
    // objects by the names that file gives them, then those of the file around it.
    struct Scope {
        const Scope* outer = nullptr;
        std::string file;  // what errors name, with where a template was placed
        std::unordered_map<std::string, GameObject*> roots;
    };
    struct PendingRef {
        RefBase* ref;
        const RefKind* kind;
        std::string path;
        std::string where;
        const Scope* scope;
    };
    struct PendingCheck {
        const Component* component;
        const ClassInfo* cls;
        std::string where;
        const Scope* scope;
    };
    struct PendingBinding {
        Binding* binding;
        std::string target, component, op;
        nlohmann::ordered_json arg;
        std::string where;
        const Scope* scope;
    };

    [[noreturn]] void fail(const Scope& scope, const std::string& where, const std::string& what) const;
    void add_ref(PendingRef r) { refs_.push_back(std::move(r)); }
    void add_binding(PendingBinding b) { bindings_.push_back(std::move(b)); }

private:
    using Objects = std::vector<std::unique_ptr<GameObject>>;
    nlohmann::ordered_json read_file(const std::string& file) const;
    // An entry of "objects" or "children": an object, or a template placed there.
    void build_entry(const nlohmann::ordered_json& j, GameObject* parent, const std::string& parent_path, Scope& scope,
                     Objects& out);
    std::unique_ptr<GameObject> build_object(const nlohmann::ordered_json& j, GameObject* parent,
                                             const std::string& parent_path, Scope& scope);
    void place_template(const nlohmann::ordered_json& j, GameObject* parent, const std::string& parent_path,
                        Scope& scope, Objects& out);
    void apply_placement(const nlohmann::ordered_json& j, Objects& built, const Scope& inside, const Scope& placing,
                         const std::string& where);
    void apply_overrides(const nlohmann::ordered_json& set, const Scope& inside, const Scope& placing,
                         const std::string& where);
    void apply_property(GameObject& o, const std::string& key, const nlohmann::ordered_json& v, const Scope& scope,
                        const std::string& where);
    bool is_property(const std::string& key) const;
    void build_component(GameObject& o, const nlohmann::ordered_json& j, const Scope& scope, const std::string& where);
    // Files o among its siblings for look-ups; two of one name is a fault.
    void adopt(GameObject* parent, const std::string& parent_path, Scope& scope, GameObject& o, const std::string& where);
    void resolve();
    GameObject* lookup(const Scope& scope, const std::string& path) const;
    GameObject* lookup_below(GameObject& root, const std::string& path) const;  // path starts with root's name
    GameObject* child(GameObject& parent, std::string_view name) const;
    Scope& new_scope(const Scope* outer, std::string file);

    struct ChildKey {
        const GameObject* parent;
        std::string name;
        bool operator==(const ChildKey&) const = default;
    };
    struct ChildKeyHash {
        size_t operator()(const ChildKey& k) const;
    };

    WorldApi& world_;
    std::string file_;
    bool is_template_ = false;
    std::deque<Scope> scopes_;
    std::vector<std::string> placing_;  // templates being placed, innermost last
    std::unordered_map<ChildKey, GameObject*, ChildKeyHash> children_;
    std::vector<PendingRef> refs_;
    std::vector<PendingBinding> bindings_;
    std::vector<PendingCheck> checks_;
};

}  // namespace engine
