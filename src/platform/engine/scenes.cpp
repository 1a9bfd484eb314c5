/*
 * Keeps at most one requested scene load until its frame comes, then replaces the running scene.
 * load() and load_async() only record the request, a later one overwriting an earlier;
 * run_due_switch() picks it up, and switch_now() builds, unloads and places. The load functions
 * log a bad name, while switch_now() throws to its caller.
 */
#include "platform/engine/scenes.h"

#include <filesystem>

#include "platform/engine/clock.h"
#include "platform/engine/field_json.h"
#include "platform/engine/game_code.h"
#include "platform/engine/hot.h"
#include "platform/engine/lifecycle.h"
#include "platform/engine/log.h"
#include "platform/engine/scene_builder.h"
#include "platform/engine/world_api.h"

namespace engine {

Scenes::Scenes(WorldApi& world, const Clock& clock, GameCode& code, Lifecycle& lifecycle, Log& log, std::string dir)
    : world_(world), clock_(clock), code_(code), lifecycle_(lifecycle), log_(log), catalog_(std::move(dir)) {}

void Scenes::load(std::string_view name) {
    // A refused name leaves a load that is already pending as it was.
    if (!catalog_.has_scene(name)) {
        log_.error("Scene '" + std::string(name) + "' couldn't be loaded: it is not in the game");
        return;
    }
    pending_ = PendingLoad{std::string(name), clock_.frame_count() + 1};
}

void Scenes::load(int build_index) {
    auto name = catalog_.build_scene(build_index);
    if (!name) {
        log_.error("Scene with build index " + std::to_string(build_index) + " couldn't be loaded");
        return;
    }
    // The name is checked again there, since the build list may name a scene that has no file.
    load(*name);
}

void Scenes::load_async(std::string_view name) {
    load(name);
    // load() may have refused this name and left another pending, which must keep its frame. Asked
    // for in frame 10, a background load is due in 12 and a plain one in 11.
    if (pending_ && pending_->name == name) pending_->ready_frame = clock_.frame_count() + 2;
}

std::vector<std::string> Scenes::take_loads() {
    std::vector<std::string> out;
    out.swap(loads_);
    return out;
}

THROTTLE_HOT void Scenes::run_due_switch() {
    if (!pending_ || clock_.frame_count() < pending_->ready_frame) return;
    std::string name = std::move(pending_->name);
    // Cleared before the switch, so a scene that fails to build is not tried again each frame.
    pending_.reset();
    try {
        switch_now(name);
    } catch (const std::exception& e) {
        log_.error(std::string("scene load: ") + e.what());
    }
}

void Scenes::switch_now(const std::string& name) {
    if (!catalog_.has_scene(name)) throw SceneError("no scene named " + json_quoted(name));
    // Game code is running and may belong to the scene that would go: switch
    // at the next frame's start instead.
    if (code_.running()) {
        load(name);
        return;
    }
    // Build the new scene first: a faulty file leaves the current one running.
    SceneBuilder builder(world_, catalog_.scene_path(name));
    std::vector<std::unique_ptr<GameObject>> fresh = builder.build_scene();

    world_.store().commit();
    // A switch made directly also drops any load still waiting.
    pending_.reset();
    lifecycle_.unload_scene();
    // Name and count are set before the new objects are placed, so their creation hooks already
    // see the new scene.
    scene_name_ = name;
    loads_.push_back(name);
    ++load_count_;
    lifecycle_.place(std::move(fresh), nullptr);
    // A second copy of a surviving object removes itself in its creation hook.
    lifecycle_.flush();
}

GameObject* Scenes::instantiate(std::string_view resource, GameObject* parent, const nlohmann::ordered_json& placement) {
    std::string path = catalog_.resource_path(resource);
    // An unknown template gives null instead of an exception.
    if (path.empty() || !std::filesystem::is_regular_file(path)) return nullptr;
    SceneBuilder builder(world_, path);
    std::vector<std::unique_ptr<GameObject>> built;
    built.push_back(builder.build_template(placement));
    std::vector<Ref<GameObject>> placed = lifecycle_.place(std::move(built), parent);
    lifecycle_.flush();
    // A creation hook may have removed the object during the flush, so the pointer is taken from
    // the Ref only now.
    return placed.front().get();
}

}  // namespace engine
