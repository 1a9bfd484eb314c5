#pragma once
// Which scene is loaded, the load that is due, and templates placed at run
// time. Only one scene is loaded at a time; objects marked to survive loads
// stay. A load asked for in a frame (or from game code between frames) takes
// effect at the start of the next frame; a background load a frame later.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/scene_catalog.h"

namespace engine {

class Clock;
class GameCode;
class GameObject;
class Lifecycle;
class Log;
class WorldApi;


class Scenes {
public:
    Scenes(WorldApi& world, const Clock& clock, GameCode& code, Lifecycle& lifecycle, Log& log, std::string dir);

    const SceneCatalog& catalog() const { return catalog_; }
    const std::string& scene_name() const { return scene_name_; }
    void load(std::string_view name);
    void load(int build_index);
    void load_async(std::string_view name);
    // Switches now, between frames. Throws SceneError when the scene cannot be
    // built; the current scene then stays. Asked for from game code, it waits
    // for the next frame's start as load() does.
    void switch_now(const std::string& name);
    // Frame step 1.
    void run_due_switch();
    std::vector<std::string> take_loads();
    // Scenes loaded since the world began; a front end watching for a new
    // scene (the same one loaded again too) compares it with what it saw.
    uint64_t load_count() const { return load_count_; }
    bool load_pending() const { return pending_.has_value(); }

    GameObject* instantiate(std::string_view resource, GameObject* parent, const nlohmann::ordered_json& placement);

private:
    struct PendingLoad {
        std::string name;
        int64_t ready_frame;
    };

    WorldApi& world_;
    const Clock& clock_;
    GameCode& code_;
    Lifecycle& lifecycle_;
    Log& log_;
    SceneCatalog catalog_;
    std::string scene_name_;
    std::optional<PendingLoad> pending_;
    std::vector<std::string> loads_;
    uint64_t load_count_ = 0;
};

}  // namespace engine
