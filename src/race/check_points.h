#pragma once
// Leads the player through a ring of checkpoints: only the current one is on,
// and riding through it switches it off and makes the next one current.
// Sits on the player's riding object.

#include <vector>

#include "platform/engine/component.h"

namespace race {

class CheckPoints : public engine::Component {
    THROTTLE_CLASS(CheckPoints)
public:
    static void describe(engine::ClassBuilder<CheckPoints>& b);

    std::vector<engine::Ref<engine::GameObject>> check_points_array;
    int32_t index = 0;
    int32_t count = 0;  // keeps growing across laps

    void on_update() override;
    void on_trigger_enter(engine::GameObject& other) override;
};

}  // namespace race
