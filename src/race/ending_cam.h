#pragma once
// The finish shot: stays put, looks at the player and narrows its view.

#include "platform/engine/component.h"

namespace race {

class EndingCam : public engine::Component {
    THROTTLE_CLASS(EndingCam)
public:
    static void describe(engine::ClassBuilder<EndingCam>& b);

    engine::Ref<engine::GameObject> target;

    void on_update() override;
};

}  // namespace race
