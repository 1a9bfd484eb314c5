/*
 * Each frame turns the camera to its target, eases its field of view and glides it towards a fixed
 * point. Without a target it first looks for the tagged player.
 */
#include "race/starting_cam.h"

#include "platform/engine/camera.h"
#include "platform/engine/world_api.h"

namespace race {

void zoom_on_target(engine::GameObject& camera, const engine::GameObject& target) {
    engine::Vec3 to_target = target.position() - camera.position();
    camera.set_rotation(engine::Quat::look_rotation(to_target));
    if (auto* cam = camera.get_component<engine::Camera>()) {
        float d = to_target.length();
        // Within 30 units closeness is 1 and the wanted view 30; at 60 units it is 0.5, giving 45.
        // A distance of zero skips the division.
        float closeness = engine::clamp01(d > 0 ? 30.0f / d : 1.0f);
        float wanted = 60.0f + (30.0f - 60.0f) * closeness;
        // Capped at 1, so a frame longer than a second lands on the wanted view without
        // overshooting.
        float step = engine::clamp01(camera.world().unscaled_delta_time());
        cam->field_of_view += (wanted - cam->field_of_view) * step;
    }
}

void StartingCam::describe(engine::ClassBuilder<StartingCam>& b) {
    b.field("target", &StartingCam::target);
    b.field("Startanim", &StartingCam::start_anim);
    b.field("newpos", &StartingCam::new_pos);
}

void StartingCam::on_update() {
    if (!target) {
        if (engine::GameObject* player = world().find_with_tag("Player")) {
            target = player;
            // Fixed when first found, so the glide ends at one point while the player rides on.
            new_pos = player->position() + engine::Vec3{-2, 1, 4};
        }
    }
    if (!target) return;
    zoom_on_target(game_object(), *target);
    // Covers a fifth of the remaining way: from 10 units off, 8 remain, then 6.4.
    game_object().set_position(engine::lerp(game_object().position(), new_pos, 0.2f));
}

THROTTLE_COMPONENT(StartingCam)

}  // namespace race
