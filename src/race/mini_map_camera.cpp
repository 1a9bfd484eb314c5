#include "race/mini_map_camera.h"

#include "platform/engine/hot.h"
#include "platform/engine/world_api.h"

namespace race {

void MiniMapCamera::describe(engine::ClassBuilder<MiniMapCamera>& b) { b.field("MyPlayer", &MiniMapCamera::my_player); }

// Looked for once: a scene without a player keeps its minimap where it is.
void MiniMapCamera::on_start() { my_player = world().find_with_tag("Player"); }

THROTTLE_HOT void MiniMapCamera::on_update() {
    if (my_player) game_object().set_position(my_player->position());
}

THROTTLE_COMPONENT(MiniMapCamera)

}  // namespace race
