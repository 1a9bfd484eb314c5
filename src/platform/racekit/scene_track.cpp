#include "platform/racekit/scene_track.h"

#include <exception>

#include "platform/engine/scene_builder.h"
#include "platform/engine/scene_catalog.h"
#include "platform/engine/world_api.h"

namespace racekit {

std::optional<SceneTrack> SceneTrack::read(engine::WorldApi& world, std::string_view scene) {
    if (!world.catalog().has_scene(scene)) return std::nullopt;
    SceneTrack out;
    try {
        out.objects_ = engine::SceneBuilder(world, world.catalog().scene_path(scene)).build_scene();
    } catch (const std::exception&) {
        return std::nullopt;  // the scene's own load says what is wrong with it
    }
    for (const auto& o : out.objects_)
        if (RaceTrack* t = o->get_component_in_children<RaceTrack>()) {
            out.track_ = t;
            break;
        }
    if (!out.track_) return std::nullopt;
    out.track_->on_create();  // the track works out its lap as it does when its scene loads
    if (!out.track_->valid()) return std::nullopt;
    return out;
}

}  // namespace racekit
