#include "race/mini_map_camera.h"

#include "platform/engine/world_api.h"

void MiniMapCamera::describe(engine::ClassBuilder<MiniMapCamera>& b) { b.field("MyPlayer", &MiniMapCamera::MyPlayer); }

// Looked for once: a scene without a player keeps its minimap where it is.
void MiniMapCamera::on_start() { MyPlayer = world().find_with_tag("Player"); }

void MiniMapCamera::on_update() {
    if (MyPlayer) game_object().set_position(MyPlayer->position());
}

THROTTLE_COMPONENT(MiniMapCamera)
