/*
 * Holds the player's name, avatar and coin balance, copies them to the store and draws them on the
 * bound labels and images. At start the first-install key picks between opening the profile panel
 * and showing screen 0 with the saved name and avatar; the balance is loaded on both paths. Coin
 * changes meet in set_balance, which clamps, saves, redraws and reports them. The name and avatar
 * setters likewise save, redraw and push an event.
 */
#include "menu/player_profile_handler.h"

#include "platform/engine/saturating.h"

#include "menu/zelk_menu.h"
#include "platform/engine/errors.h"
#include "platform/engine/events.h"
#include "platform/engine/world_api.h"
#include "progress/keys.h"

namespace menu {

void PlayerProfileHandler::describe(engine::ClassBuilder<PlayerProfileHandler>& b) {
    using P = PlayerProfileHandler;
    b.field("_zelkMenu", &P::zelk_menu);
    b.field("AvatarChoosePnl", &P::avatar_choose_panel);
    b.field("ProfilePnl", &P::profile_panel);
    b.field("NameInput", &P::name_input);
    b.field("PlayerNameText", &P::player_name_text);
    b.field("TotalAvatarImages", &P::total_avatar_images);
    b.field("AvatarSprites", &P::avatar_sprites);
    b.field("PlayerName", &P::player_name);
    b.field("CurrentAvataar", &P::current_avatar);
    b.field("FirstLogIn", &P::first_log_in);
    b.field("CurrentAvataarIcon", &P::current_avatar_icon);
    b.field("SignUpRewardPnl", &P::sign_up_reward_panel);
    b.field("TotalCoins", &P::total_coins);
    b.field("CoinsText", &P::coins_text);
    b.op("AddCoins", &P::add_coins);
    b.op("DeductCoins", &P::deduct_coins);
    b.op("ResetCoins", &P::reset_coins);
    b.op("GetPlayerName", &P::get_player_name);
    b.op("SetPlayerName", &P::set_player_name);
    b.op("SetPlayerAvatar", &P::set_player_avatar);
    b.op("OpenProfile", &P::open_profile);
    b.op("OpenAvatarPnl", &P::open_avatar_panel);
}

void PlayerProfileHandler::on_start() {
    auto& prefs = world().store();
    // Only the exact text counts: a closed-before-naming first run starts normally next time.
    if (progress::keys::FirstInstall.read(prefs) == progress::kFirstInstallYes) {
        profile_panel->set_active(true);
        progress::keys::FirstInstall.write(prefs, progress::kFirstInstallDone);
        // set_player_name uses this flag up: the reward panel opens once the first name has been
        // saved.
        first_log_in = true;
    } else {
        zelk_menu->set_screen(0);
        // A bad stored avatar must not keep the balance from loading.
        world().guard(*this, "GetPlayerName", [this] { get_player_name(); });
    }
    log().info("Setting UnlimitedCoins");
    // Read straight into the field instead of through set_balance, so starting up reports no coin
    // change.
    total_coins = progress::keys::TotalCoins.read(prefs);
    reset_coins();
}

// The balance arrives in 64 bits, so the callers' sum cannot overflow before the clamp: 2147483000
// plus 1000 comes in as 2147484000 and is kept as 2147483647.
void PlayerProfileHandler::set_balance(int64_t balance, std::string_view why) {
    const int32_t before = total_coins;
    total_coins = engine::saturate_i32(balance);
    progress::keys::TotalCoins.write(world().store(), total_coins);
    reset_coins();
    // Compares the clamped result, so a zero amount, or a payment when already at the ceiling, is
    // saved and redrawn but sends no event.
    if (total_coins != before) world().events().push(engine::coins_changed(before, total_coins, why));
}

void PlayerProfileHandler::pay(int32_t amount, std::string_view why) { set_balance(int64_t{total_coins} + amount, why); }
void PlayerProfileHandler::charge(int32_t amount, std::string_view why) { set_balance(int64_t{total_coins} - amount, why); }
void PlayerProfileHandler::add_coins(int32_t amount) { pay(amount, "added"); }
void PlayerProfileHandler::deduct_coins(int32_t amount) { charge(amount, "deducted"); }

// Redraws the labels from total_coins; the balance itself is not changed.
void PlayerProfileHandler::reset_coins() {
    const std::string text = std::to_string(total_coins);
    for (auto& label : coins_text) label->text = text;
}

void PlayerProfileHandler::show_name() {
    for (auto& label : player_name_text) label->text = player_name;
}

void PlayerProfileHandler::show_avatar(const std::string& sprite) {
    for (auto& image : total_avatar_images) image->sprite = sprite;
}

// Loads the stored name and avatar into the fields and returns nothing. The name is drawn before
// the avatar index is checked, so a refused index still leaves the right name on screen and
// current_avatar as it was.
void PlayerProfileHandler::get_player_name() {
    auto& prefs = world().store();
    player_name = progress::keys::PlayerName.read(prefs);
    const int32_t stored = progress::keys::CurrentAvatar.read(prefs);
    show_name();
    // A stored avatar outside the pictures is refused before it is taken.
    const std::string& sprite = engine::at(avatar_sprites, stored);
    current_avatar = stored;
    show_avatar(sprite);
}

void PlayerProfileHandler::set_player_name() {
    player_name = name_input->text;
    show_name();
    progress::keys::PlayerName.write(world().store(), player_name);
    world().events().push(engine::changed(engine::Item::Name, player_name));
    if (first_log_in) {
        // Cleared here so that later renames do not open the reward panel again.
        first_log_in = false;
        sign_up_reward_panel->set_active(true);
    }
}

// The sprite is looked up first, so an index outside avatar_sprites is refused before the field,
// the store or the images change.
void PlayerProfileHandler::set_player_avatar(int32_t avatar) {
    const std::string& sprite = engine::at(avatar_sprites, avatar);
    current_avatar = avatar;
    progress::keys::CurrentAvatar.write(world().store(), current_avatar);
    show_avatar(sprite);
    world().events().push(engine::selected(engine::Item::Avatar, sprite));
}

void PlayerProfileHandler::open_profile(bool active) { profile_panel->set_active(active); }
void PlayerProfileHandler::open_avatar_panel(bool active) { avatar_choose_panel->set_active(active); }

THROTTLE_COMPONENT(PlayerProfileHandler)

}  // namespace menu
