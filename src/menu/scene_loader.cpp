/*
 * Sets the time scale to 1 before loading SceneName, so a slowed or stopped clock is not kept.
 */
#include "menu/scene_loader.h"

#include "platform/engine/world_api.h"

void SceneLoader::describe(engine::ClassBuilder<SceneLoader>& b) {
    b.field("SceneName", &SceneLoader::SceneName);
    b.op("LoadScene", &SceneLoader::LoadScene);
}

void SceneLoader::LoadScene() {
    world().set_time_scale(1);
    world().load_scene(SceneName);
}

THROTTLE_COMPONENT(SceneLoader)
