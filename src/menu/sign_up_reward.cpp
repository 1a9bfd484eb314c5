/*
 * Pays the gift through the profile handler on the first claim and hides the panel on every claim.
 */
#include "menu/sign_up_reward.h"

#include "menu/player_profile_handler.h"

namespace menu {

void SignUpReward::describe(engine::ClassBuilder<SignUpReward>& b) {
    b.field("_playerProfileHandler", &SignUpReward::player_profile_handler);
    b.field("Panel", &SignUpReward::panel);
    b.field("Amount", &SignUpReward::amount);
    b.field("Claimed", &SignUpReward::claimed);
    b.op("Claim", &SignUpReward::claim);
}

void SignUpReward::claim() {
    if (!claimed) {
        // Set before paying, so a second claim adds nothing, even one made while pay runs.
        claimed = true;
        player_profile_handler->pay(amount, "welcome gift");
    }
    panel->set_active(false);
}

THROTTLE_COMPONENT(SignUpReward)

}  // namespace menu
