#include "menu/player_profile_handler.h"

#include "platform/engine/saturating.h"


#include "menu/zelk_menu.h"
#include "platform/engine/errors.h"
#include "platform/engine/events.h"
#include "platform/engine/world_api.h"
#include "progress/keys.h"

void PlayerProfileHandler::describe(engine::ClassBuilder<PlayerProfileHandler>& b) {
    using P = PlayerProfileHandler;
    b.field("_zelkMenu", &P::_zelkMenu);
    b.field("AvatarChoosePnl", &P::AvatarChoosePnl);
    b.field("ProfilePnl", &P::ProfilePnl);
    b.field("NameInput", &P::NameInput);
    b.field("PlayerNameText", &P::PlayerNameText);
    b.field("TotalAvatarImages", &P::TotalAvatarImages);
    b.field("AvatarSprites", &P::AvatarSprites);
    b.field("PlayerName", &P::PlayerName);
    b.field("CurrentAvataar", &P::CurrentAvataar);
    b.field("FirstLogIn", &P::FirstLogIn);
    b.field("CurrentAvataarIcon", &P::CurrentAvataarIcon);
    b.field("SignUpRewardPnl", &P::SignUpRewardPnl);
    b.field("TotalCoins", &P::TotalCoins);
    b.field("CoinsText", &P::CoinsText);
    b.op("AddCoins", &P::AddCoins);
    b.op("DeductCoins", &P::DeductCoins);
    b.op("ResetCoins", &P::ResetCoins);
    b.op("GetPlayerName", &P::GetPlayerName);
    b.op("SetPlayerName", &P::SetPlayerName);
    b.op("SetPlayerAvatar", &P::SetPlayerAvatar);
    b.op("OpenProfile", &P::OpenProfile);
    b.op("OpenAvatarPnl", &P::OpenAvatarPnl);
}

void PlayerProfileHandler::on_start() {
    auto& prefs = world().store();
    // Only the exact text counts: a closed-before-naming first run starts normally next time.
    if (progress::keys::FirstInstall.read(prefs) == progress::kFirstInstallYes) {
        ProfilePnl->set_active(true);
        progress::keys::FirstInstall.write(prefs, progress::kFirstInstallDone);
        FirstLogIn = true;
    } else {
        _zelkMenu->SetScreen(0);
        // A bad stored avatar must not keep the balance from loading.
        world().guard(*this, "GetPlayerName", [this] { GetPlayerName(); });
    }
    log().info("Setting UnlimitedCoins");
    TotalCoins = progress::keys::TotalCoins.read(prefs);
    ResetCoins();
}

void PlayerProfileHandler::set_balance(int64_t balance, std::string_view why) {
    const int32_t before = TotalCoins;
    TotalCoins = engine::saturate_i32(balance);
    progress::keys::TotalCoins.write(world().store(), TotalCoins);
    ResetCoins();
    if (TotalCoins != before) world().events().push(engine::coins_changed(before, TotalCoins, why));
}

void PlayerProfileHandler::pay(int32_t amount, std::string_view why) { set_balance(int64_t{TotalCoins} + amount, why); }
void PlayerProfileHandler::charge(int32_t amount, std::string_view why) { set_balance(int64_t{TotalCoins} - amount, why); }
void PlayerProfileHandler::AddCoins(int32_t amount) { pay(amount, "added"); }
void PlayerProfileHandler::DeductCoins(int32_t amount) { charge(amount, "deducted"); }

void PlayerProfileHandler::ResetCoins() {
    const std::string text = std::to_string(TotalCoins);
    for (auto& label : CoinsText) label->text = text;
}

void PlayerProfileHandler::show_name() {
    for (auto& label : PlayerNameText) label->text = PlayerName;
}

void PlayerProfileHandler::show_avatar(const std::string& sprite) {
    for (auto& image : TotalAvatarImages) image->sprite = sprite;
}

void PlayerProfileHandler::GetPlayerName() {
    auto& prefs = world().store();
    PlayerName = progress::keys::PlayerName.read(prefs);
    const int32_t stored = progress::keys::CurrentAvataar.read(prefs);
    show_name();
    // A stored avatar outside the pictures is refused before it is taken.
    const std::string& sprite = engine::at(AvatarSprites, stored);
    CurrentAvataar = stored;
    show_avatar(sprite);
}

void PlayerProfileHandler::SetPlayerName() {
    PlayerName = NameInput->text;
    show_name();
    progress::keys::PlayerName.write(world().store(), PlayerName);
    world().events().push(engine::changed(engine::Item::Name, PlayerName));
    if (FirstLogIn) {
        FirstLogIn = false;
        SignUpRewardPnl->set_active(true);
    }
}

void PlayerProfileHandler::SetPlayerAvatar(int32_t _currentavatar) {
    const std::string& sprite = engine::at(AvatarSprites, _currentavatar);
    CurrentAvataar = _currentavatar;
    progress::keys::CurrentAvataar.write(world().store(), CurrentAvataar);
    show_avatar(sprite);
    world().events().push(engine::selected(engine::Item::Avatar, sprite));
}

void PlayerProfileHandler::OpenProfile(bool active) { ProfilePnl->set_active(active); }
void PlayerProfileHandler::OpenAvatarPnl(bool active) { AvatarChoosePnl->set_active(active); }

THROTTLE_COMPONENT(PlayerProfileHandler)
