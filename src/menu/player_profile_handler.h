#pragma once
// The coin wallet and player profile of the main menu. (Placeholder: the menu work fills it in.)

#include <cstdint>

#include "platform/engine/component.h"

class PlayerProfileHandler : public engine::Component {
    THROTTLE_CLASS(PlayerProfileHandler)
public:
    static void describe(engine::ClassBuilder<PlayerProfileHandler>& b);

    int32_t TotalCoins = 0;
    void AddCoins(int32_t amount);
    void DeductCoins(int32_t amount);
};
