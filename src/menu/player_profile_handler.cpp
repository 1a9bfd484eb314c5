#include "menu/player_profile_handler.h"

void PlayerProfileHandler::describe(engine::ClassBuilder<PlayerProfileHandler>& b) {
    b.field("TotalCoins", &PlayerProfileHandler::TotalCoins);
    b.op("AddCoins", &PlayerProfileHandler::AddCoins);
    b.op("DeductCoins", &PlayerProfileHandler::DeductCoins);
}

void PlayerProfileHandler::AddCoins(int32_t amount) { TotalCoins += amount; }
void PlayerProfileHandler::DeductCoins(int32_t amount) { TotalCoins -= amount; }

THROTTLE_COMPONENT(PlayerProfileHandler)
