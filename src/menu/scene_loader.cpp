/*
 * Loads the scene named in its field, after setting the time scale to 1 so that a pause does not
 * carry over.
 */
#include "menu/scene_loader.h"

#include "platform/engine/world_api.h"

namespace menu {

void SceneLoader::describe(engine::ClassBuilder<SceneLoader>& b) {
    b.field("SceneName", &SceneLoader::scene_name);
    b.op("LoadScene", &SceneLoader::load_scene);
}

void SceneLoader::load_scene() {
    world().set_time_scale(1);
    world().load_scene(scene_name);
}

THROTTLE_COMPONENT(SceneLoader)

}  // namespace menu
