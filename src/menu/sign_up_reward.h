#pragma once
// The welcome gift of the first start: its claim control pays a fixed
// amount once and closes the panel.

#include <cstdint>

#include "platform/engine/component.h"

namespace menu {

class PlayerProfileHandler;

class SignUpReward : public engine::Component {
    THROTTLE_CLASS(SignUpReward)
public:
    static void describe(engine::ClassBuilder<SignUpReward>& b);

    engine::Ref<PlayerProfileHandler> player_profile_handler;
    engine::Ref<engine::GameObject> panel;
    int32_t amount = 0;
    bool claimed = false;

    void claim();
};

}  // namespace menu
