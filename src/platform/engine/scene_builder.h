#pragma once
// Builds scene objects from a scene or template file. Every reference is
// resolved after every object exists; any fault (unknown class, field or path,
// a value of the wrong type) throws SceneError naming the file, the object and
// the field, and nothing built so far is kept.

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/engine/bindings.h"

namespace engine {

class GameObject;
class World;

class SceneError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class SceneBuilder {
public:
    SceneBuilder(World& world, std::string file);
    // A scene: {"objects": [...]}. No hooks have run on what it returns.
    std::vector<std::unique_ptr<GameObject>> build_scene();
    // A template: {"object": {...}}.
    std::unique_ptr<GameObject> build_template();

    struct PendingRef {
        RefBase* ref;
        const RefKind* kind;
        std::string path;
        std::string where;
    };
    struct PendingBinding {
        Binding* binding;
        std::string target, component, op;
        nlohmann::ordered_json arg;
        std::string where;
    };

    [[noreturn]] void fail(const std::string& where, const std::string& what) const;
    void add_ref(PendingRef r) { refs_.push_back(std::move(r)); }
    void add_binding(PendingBinding b) { bindings_.push_back(std::move(b)); }

private:
    nlohmann::ordered_json read_file() const;
    std::unique_ptr<GameObject> build_object(const nlohmann::ordered_json& j, GameObject* parent, const std::string& parent_path);
    void build_component(GameObject& o, const nlohmann::ordered_json& j, const std::string& where);
    void resolve(const std::vector<std::unique_ptr<GameObject>>& roots);
    GameObject* lookup(const std::vector<std::unique_ptr<GameObject>>& roots, const std::string& path) const;

    World& world_;
    std::string file_;
    bool is_template_ = false;
    std::vector<PendingRef> refs_;
    std::vector<PendingBinding> bindings_;
};

}  // namespace engine
