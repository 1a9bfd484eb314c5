#include "menu/character_manager.h"

#include <algorithm>
#include <string>

#include "audio/sound_handler.h"
#include "menu/player_profile_handler.h"
#include "menu/zelk_menu.h"
#include "platform/engine/errors.h"
#include "platform/engine/events.h"
#include "platform/engine/world_api.h"
#include "progress/keys.h"

namespace menu {

namespace {
constexpr int32_t kLastRider = 4;  // the screen is built for five riders
constexpr int32_t kCareerLadderScreen = 6;
constexpr int32_t kHomeScreen = 0;
}  // namespace

void CharacterManager::describe(engine::ClassBuilder<CharacterManager>& b) {
    using C = CharacterManager;
    b.field("_CharacteSpecification", &C::character_specification);
    b.field("_Scroller", &C::scroller);
    b.field("playerProfileHandler", &C::player_profile_handler);
    b.field("NotEnoughCoins", &C::not_enough_coins);
    b.field("CurrentCharacter", &C::current_character);
    b.field("SelectButton", &C::select_button);
    b.field("PurchaseButton", &C::purchase_button);
    b.field("PriceText", &C::price_text);
    b.field("PlayerName", &C::player_name);
    b.field("Previousid", &C::previous_id_);
    b.op("LeftBtn", &C::left_button);
    b.op("RightBtn", &C::right_button);
    b.op("OnMovementEnd", &C::on_movement_end);
    b.op("UnlockWeapon", &C::unlock_rider);
    b.op("NextButton", &C::next_button);
    b.op("LoadCharaacterDataFromPrefrences", &C::load_character_data_from_preferences);
}

void CharacterManager::on_start() {
    world().set_time_scale(1);
    load_character_data_from_preferences();
}

// Each showing of the screen starts the list on its first entry; the shown
// rider is left as it was.
void CharacterManager::on_enable() {
    if (scroller) scroller->move_to(0);
}

void CharacterManager::load_character_data_from_preferences() {
    const auto& prefs = world().store();
    for (size_t n = 0; n < character_specification.size(); ++n) {
        auto& rider = character_specification[n];
        rider.lock_status = progress::keys::CharacterLock.read(prefs, static_cast<int32_t>(n), rider.lock_status);
    }
    auto& rider = engine::at(character_specification, current_character);
    rider.character_model->set_active(true);
    player_name->text = rider.character_name;
    show_lock(rider);
}

void CharacterManager::show_lock(const CharacterSpecifications& rider) {
    const bool owned = rider.lock_status != 0;
    select_button->interactable = owned;
    purchase_button->game_object().set_active(!owned);
    if (!owned) price_text->text = std::to_string(rider.price);
    rider.lock_image->set_active(!owned);
}

void CharacterManager::left_button() {
    previous_id_ = current_character;
    current_character = static_cast<int32_t>(std::max<int64_t>(int64_t{current_character} - 1, 0));
}

void CharacterManager::right_button() {
    previous_id_ = current_character;
    current_character = static_cast<int32_t>(std::min<int64_t>(int64_t{current_character} + 1, kLastRider));
}

// Previousid is kept, so a second notification without a step redraws again.
void CharacterManager::on_movement_end() {
    if (!scroller->has_centred()) return;
    const auto riders = static_cast<int32_t>(character_specification.size());
    if (previous_id_ == current_character || current_character >= riders) return;
    auto& previous = engine::at(character_specification, previous_id_);
    auto& rider = engine::at(character_specification, current_character);
    audio::play_menu_sound(world(), "CrossButtonSound");
    previous.disabled_image->set_active(true);
    previous.character_model->set_active(false);
    previous.lock_image->set_active(false);
    rider.character_model->set_active(true);
    player_name->text = rider.character_name;
    show_lock(rider);
    rider.disabled_image->set_active(false);
}

void CharacterManager::unlock_rider() {
    auto& rider = engine::at(character_specification, current_character);
    PlayerProfileHandler& wallet = *player_profile_handler;
    // A step moves the rider at once but the screen only once the list stops:
    // a press in between may name a rider the player owns. Nothing is charged.
    auto& events = world().events();
    if (rider.lock_status != 0) {
        show_lock(rider);
        events.push(engine::refused(engine::Item::Rider, rider.character_name, "owned already"));
        return;
    }
    if (wallet.total_coins < rider.price) {
        not_enough_coins->set_active(true);
        audio::play_menu_sound(world(), "NotEnoughCoinsSound");
        events.push(engine::refused(engine::Item::Rider, rider.character_name, "not enough coins", rider.price - wallet.total_coins));
        return;
    }
    progress::keys::CharacterLock.write(world().store(), current_character, 1);
    rider.lock_image->set_active(false);
    select_button->interactable = true;
    purchase_button->game_object().set_active(false);
    rider.lock_status = 1;
    wallet.charge(rider.price, "purchase");
    audio::play_menu_sound(world(), "BuySuccessSound");
    events.push(engine::bought(engine::Item::Rider, rider.character_name, rider.price));
}

// Of the two hub screens, the one left last decides: the garage leads on to
// the career ladder with the rider stored, home leads back home.
void CharacterManager::next_button() {
    ZelkMenu& menu = *player_profile_handler->zelk_menu;
    if (menu.previous_screen != kHomeScreen) {
        // Only a rider of the line-up is ever stored.
        const auto& rider = engine::at(character_specification, current_character);
        audio::play_menu_sound(world(), "Button");
        progress::keys::CurrentCharacter.write(world().store(), current_character);
        world().events().push(engine::selected(engine::Item::Rider, rider.character_name));
        menu.set_screen(kCareerLadderScreen);
    } else {
        audio::play_menu_sound(world(), "BackButtonSound");
        menu.set_screen(kHomeScreen);
    }
}

THROTTLE_COMPONENT(CharacterManager)

}  // namespace menu
