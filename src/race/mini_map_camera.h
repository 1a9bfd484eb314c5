#pragma once
// Keeps the minimap camera over the player.

#include "platform/engine/component.h"

namespace race {

class MiniMapCamera : public engine::Component {
    THROTTLE_CLASS(MiniMapCamera)
public:
    static void describe(engine::ClassBuilder<MiniMapCamera>& b);

    engine::Ref<engine::GameObject> my_player;

    void on_start() override;
    void on_update() override;
};

}  // namespace race
