#pragma once
// A rigid body. The engine's bodies are moved by the racing simulation; game
// code only asks a body to keep its rotation.

#include "platform/engine/component.h"

namespace engine {

class Rigidbody : public Component {
    THROTTLE_CLASS(Rigidbody)
public:
    static void describe(ClassBuilder<Rigidbody>& b);
    float mass = 1;
    bool is_kinematic = false;
    bool freeze_rotation = false;
};

}  // namespace engine
