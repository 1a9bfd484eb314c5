#pragma once
// Free rotation by touch: the kit's axes turn the object about its own x and y,
// faster with a faster swipe.

#include "platform/engine/component.h"

namespace decor {

// A screen-space 2-vector, for scene data.
struct ScreenVector {
    THROTTLE_RECORD(ScreenVector)
    static void describe(engine::RecordBuilder<ScreenVector>& b);
    float x = 0, y = 0;
};

class Scrollcontroller : public engine::Component {
    THROTTLE_CLASS(Scrollcontroller)
public:
    static void describe(engine::ClassBuilder<Scrollcontroller>& b);

    float starting_position = 0;
    ScreenVector start_pos;
    ScreenVector direction;
    float rotate_speed = 10;
    float sensitivity = 15;
    int32_t max_speed = 250;

    void on_update() override;

private:
    float starting_position_ = 0;
    float control_speed_ = 0;
};

}  // namespace decor
