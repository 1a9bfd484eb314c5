#pragma once
// The intro shot: glides once towards a point beside and ahead of the player,
// looking at the player and narrowing its view as the player gets close.

#include "platform/engine/component.h"

namespace race {

// Turns `camera` to look at `target` and eases its field of view, on real time,
// from 60 degrees far away towards 30 at 30 units or closer.
void zoom_on_target(engine::GameObject& camera, const engine::GameObject& target);

class StartingCam : public engine::Component {
    THROTTLE_CLASS(StartingCam)
public:
    static void describe(engine::ClassBuilder<StartingCam>& b);

    engine::Ref<engine::GameObject> target;
    bool start_anim = false;
    engine::Vec3 new_pos;

    void on_update() override;
};

}  // namespace race
