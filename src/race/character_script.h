#pragma once
// Dresses the race scene's rider model in the outfit of the rider chosen in
// the career menu. The model is the same for every rider; only the material changes.

#include "platform/engine/component.h"

namespace race {

class CharacterScript : public engine::Component {
    THROTTLE_CLASS(CharacterScript)
public:
    static void describe(engine::ClassBuilder<CharacterScript>& b);

    int32_t current_character = 0;

    void on_start() override;
};

}  // namespace race
