#pragma once
// A constant spinner: 100 degrees per second about the vertical axis.

#include "platform/engine/component.h"

namespace decor {

class Rotate : public engine::Component {
    THROTTLE_CLASS(Rotate)
public:
    static void describe(engine::ClassBuilder<Rotate>& b);

    void on_start() override;
    void on_update() override;

private:
    engine::Vec3 angle_;
};

}  // namespace decor
