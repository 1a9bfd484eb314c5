#include "menu/sign_up_reward.h"

#include "menu/player_profile_handler.h"

void SignUpReward::describe(engine::ClassBuilder<SignUpReward>& b) {
    b.field("_playerProfileHandler", &SignUpReward::_playerProfileHandler);
    b.field("Panel", &SignUpReward::Panel);
    b.field("Amount", &SignUpReward::Amount);
    b.field("Claimed", &SignUpReward::Claimed);
    b.op("Claim", &SignUpReward::Claim);
}

void SignUpReward::Claim() {
    if (!Claimed) {
        Claimed = true;
        _playerProfileHandler->pay(Amount, "welcome gift");
    }
    Panel->set_active(false);
}

THROTTLE_COMPONENT(SignUpReward)
