#pragma once
// The scenes the game has: scenes/build.json lists the build scenes in order;
// every scenes/<Name>.json is a scene; templates and tables live under scenes/resources/.

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/data_table.h"

namespace engine {

class SceneCatalog {
public:
    explicit SceneCatalog(std::string dir = {});
    const std::string& dir() const { return dir_; }
    const std::vector<std::string>& build() const { return build_; }
    std::vector<std::string> all_scenes() const;  // build scenes first, then the rest by name
    std::optional<int> build_index(std::string_view name) const;
    std::optional<std::string> build_scene(int index) const;
    bool has_scene(std::string_view name) const;
    std::string scene_path(std::string_view name) const;
    std::string resource_path(std::string_view resource) const;
    // A table of scene data under resources/, read on first use; throws SceneError.
    const DataTable& table(std::string_view name) const;

private:
    std::string dir_;
    std::vector<std::string> build_;
    mutable std::map<std::string, DataTable, std::less<>> tables_;
};

// The scenes folder: $THROTTLE_SCENES, else the one the build was made from.
std::string default_scenes_dir();

}  // namespace engine
