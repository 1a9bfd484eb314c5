#pragma once
// The coin wallet the player's profile shows. Screens outside the main menu's
// folder pay into it through this (the store's free-coins offer) and need know
// nothing of the profile screen; PlayerProfileHandler is the wallet.

#include <cstdint>
#include <string_view>

#include "platform/engine/component.h"

namespace progress {

class CoinWallet : public engine::Component {
public:
    static const char* static_class_name() { return "CoinWallet"; }

    // Adds to the balance, stores it and repaints every coin label. Named as
    // the profile's own operation, which is what implements it.
    virtual void add_coins(int32_t amount) = 0;
    // The same, saying what the coins are for ("free coins", "welcome gift").
    virtual void pay(int32_t amount, std::string_view why) = 0;
};

}  // namespace progress
