/*
 * Turns scene and table names into files under one folder. The constructor reads the ordered build
 * list once, while has_scene() and all_scenes() look at the disk on each call, so a scene file
 * added later is found without a new catalog. has_scene() and resource_path() check a name before
 * making a path of it; scene_path() joins what it is given, so has_scene() comes first. Tables are
 * read on first use and then kept as long as the catalog.
 */
#include "platform/engine/scene_catalog.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include <nlohmann/json.hpp>

#include "platform/engine/json_file.h"
#include "platform/engine/scene_builder.h"

namespace engine {

namespace fs = std::filesystem;

std::string default_scenes_dir() {
    // A variable set to an empty string counts as not set.
    if (const char* env = std::getenv("THROTTLE_SCENES"); env && *env) return env;
    return THROTTLE_SCENES_DIR;
}

SceneCatalog::SceneCatalog(std::string dir) : dir_(dir.empty() ? default_scenes_dir() : std::move(dir)) {
    std::optional<nlohmann::ordered_json> read = read_json_file(fs::path(dir_) / "build.json");
    // With nothing read the build list stays empty: no index resolves, and scenes are listed by
    // name alone.
    if (!read) return;
    const nlohmann::ordered_json& j = *read;
    if (j.is_object() && j.contains("build") && j["build"].is_array())
        for (const auto& name : j["build"])
            if (name.is_string()) build_.push_back(name.get<std::string>());
}

std::vector<std::string> SceneCatalog::all_scenes() const {
    // A build name without a file is left out of this list but keeps its place in build_index().
    std::vector<std::string> out;
    for (const auto& name : build_)
        if (has_scene(name)) out.push_back(name);
    std::vector<std::string> rest;
    // With the error code, a folder that can't be opened gives an empty listing instead of an
    // exception.
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(dir_, ec)) {
        if (!e.is_regular_file() || e.path().extension() != ".json") continue;
        std::string name = e.path().stem().string();
        if (name == "build") continue;
        if (std::find(build_.begin(), build_.end(), name) == build_.end()) rest.push_back(name);
    }
    // A directory is read in no particular order, so the names are sorted to give the same list on
    // each run.
    std::sort(rest.begin(), rest.end());
    out.insert(out.end(), rest.begin(), rest.end());
    return out;
}

std::optional<int> SceneCatalog::build_index(std::string_view name) const {
    for (size_t i = 0; i < build_.size(); ++i)
        if (build_[i] == name) return static_cast<int>(i);
    return std::nullopt;
}

std::optional<std::string> SceneCatalog::build_scene(int index) const {
    if (index < 0 || static_cast<size_t>(index) >= build_.size()) return std::nullopt;
    return build_[static_cast<size_t>(index)];
}

static bool plain_name(std::string_view name) {
    // Scene and resource names come from scene data and the console: keep them
    // inside the scenes folder.
    return !name.empty() && name.find("..") == std::string_view::npos && name.front() != '/' &&
           name.find('\\') == std::string_view::npos;
}

bool SceneCatalog::has_scene(std::string_view name) const {
    // A slash is allowed in resource names, such as "Career/Levels", but not in scene names;
    // build.json is the list itself, not a scene.
    if (!plain_name(name) || name.find('/') != std::string_view::npos || name == "build") return false;
    return fs::is_regular_file(scene_path(name));
}

std::string SceneCatalog::scene_path(std::string_view name) const {
    return (fs::path(dir_) / (std::string(name) + ".json")).string();
}

std::string SceneCatalog::resource_path(std::string_view resource) const {
    if (!plain_name(resource)) return {};
    return (fs::path(dir_) / "resources" / (std::string(resource) + ".json")).string();
}

const DataTable& SceneCatalog::table(std::string_view name) const {
    if (auto it = tables_.find(name); it != tables_.end()) return it->second;
    std::string file = resource_path(name);
    if (file.empty() || !fs::is_regular_file(file)) throw SceneError("no table named \"" + std::string(name) + "\"");
    // A map's entries don't move when others are added, so references handed out earlier stay
    // valid.
    return tables_.emplace(std::string(name), DataTable::read(file)).first->second;
}

}  // namespace engine
