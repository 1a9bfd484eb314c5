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

namespace {
constexpr int32_t kLastRider = 4;  // the screen is built for five riders
constexpr int32_t kCareerLadderScreen = 6;
constexpr int32_t kHomeScreen = 0;
}  // namespace

void CharacterManager::describe(engine::ClassBuilder<CharacterManager>& b) {
    using C = CharacterManager;
    b.field("_CharacteSpecification", &C::_CharacteSpecification);
    b.field("_Scroller", &C::_Scroller);
    b.field("playerProfileHandler", &C::playerProfileHandler);
    b.field("NotEnoughCoins", &C::NotEnoughCoins);
    b.field("CurrentCharacter", &C::CurrentCharacter);
    b.field("SelectButton", &C::SelectButton);
    b.field("PurchaseButton", &C::PurchaseButton);
    b.field("PriceText", &C::PriceText);
    b.field("PlayerName", &C::PlayerName);
    b.field("Previousid", &C::Previousid);
    b.op("LeftBtn", &C::LeftBtn);
    b.op("RightBtn", &C::RightBtn);
    b.op("OnMovementEnd", &C::OnMovementEnd);
    b.op("UnlockWeapon", &C::UnlockWeapon);
    b.op("NextButton", &C::NextButton);
    b.op("LoadCharaacterDataFromPrefrences", &C::LoadCharaacterDataFromPrefrences);
}

void CharacterManager::on_start() {
    world().set_time_scale(1);
    LoadCharaacterDataFromPrefrences();
}

// Each showing of the screen starts the list on its first entry; the shown
// rider is left as it was.
void CharacterManager::on_enable() {
    if (_Scroller) _Scroller->MoveTo(0);
}

void CharacterManager::LoadCharaacterDataFromPrefrences() {
    const auto& prefs = world().store();
    for (size_t n = 0; n < _CharacteSpecification.size(); ++n) {
        auto& rider = _CharacteSpecification[n];
        rider.LockStatus = progress::keys::CharacterLock.read(prefs, static_cast<int32_t>(n), rider.LockStatus);
    }
    auto& rider = engine::at(_CharacteSpecification, CurrentCharacter);
    rider.CharacterModel->set_active(true);
    PlayerName->text = rider.CharacterName;
    show_lock(rider);
}

void CharacterManager::show_lock(const CharacterSpecifications& rider) {
    const bool owned = rider.LockStatus != 0;
    SelectButton->interactable = owned;
    PurchaseButton->game_object().set_active(!owned);
    if (!owned) PriceText->text = std::to_string(rider.Price);
    rider.LockImage->set_active(!owned);
}

void CharacterManager::LeftBtn() {
    Previousid = CurrentCharacter;
    CurrentCharacter = static_cast<int32_t>(std::max<int64_t>(int64_t{CurrentCharacter} - 1, 0));
}

void CharacterManager::RightBtn() {
    Previousid = CurrentCharacter;
    CurrentCharacter = static_cast<int32_t>(std::min<int64_t>(int64_t{CurrentCharacter} + 1, kLastRider));
}

// Previousid is kept, so a second notification without a step redraws again.
void CharacterManager::OnMovementEnd() {
    if (!_Scroller->has_centred()) return;
    const auto riders = static_cast<int32_t>(_CharacteSpecification.size());
    if (Previousid == CurrentCharacter || CurrentCharacter >= riders) return;
    auto& previous = engine::at(_CharacteSpecification, Previousid);
    auto& rider = engine::at(_CharacteSpecification, CurrentCharacter);
    play_menu_sound(world(), "CrossButtonSound");
    previous.DisabledImage->set_active(true);
    previous.CharacterModel->set_active(false);
    previous.LockImage->set_active(false);
    rider.CharacterModel->set_active(true);
    PlayerName->text = rider.CharacterName;
    show_lock(rider);
    rider.DisabledImage->set_active(false);
}

void CharacterManager::UnlockWeapon() {
    auto& rider = engine::at(_CharacteSpecification, CurrentCharacter);
    PlayerProfileHandler& wallet = *playerProfileHandler;
    // A step moves the rider at once but the screen only once the list stops:
    // a press in between may name a rider the player owns. Nothing is charged.
    auto& events = world().events();
    if (rider.LockStatus != 0) {
        show_lock(rider);
        events.push(engine::refused(engine::Item::Rider, rider.CharacterName, "owned already"));
        return;
    }
    if (wallet.TotalCoins < rider.Price) {
        NotEnoughCoins->set_active(true);
        play_menu_sound(world(), "NotEnoughCoinsSound");
        events.push(engine::refused(engine::Item::Rider, rider.CharacterName, "not enough coins", rider.Price - wallet.TotalCoins));
        return;
    }
    progress::keys::CharacterLock.write(world().store(), CurrentCharacter, 1);
    rider.LockImage->set_active(false);
    SelectButton->interactable = true;
    PurchaseButton->game_object().set_active(false);
    rider.LockStatus = 1;
    wallet.charge(rider.Price, "purchase");
    play_menu_sound(world(), "BuySuccessSound");
    events.push(engine::bought(engine::Item::Rider, rider.CharacterName, rider.Price));
}

// Of the two hub screens, the one left last decides: the garage leads on to
// the career ladder with the rider stored, home leads back home.
void CharacterManager::NextButton() {
    ZelkMenu& menu = *playerProfileHandler->_zelkMenu;
    if (menu.PreviousScreen != kHomeScreen) {
        // Only a rider of the line-up is ever stored.
        const auto& rider = engine::at(_CharacteSpecification, CurrentCharacter);
        play_menu_sound(world(), "Button");
        progress::keys::CurrentCharacter.write(world().store(), CurrentCharacter);
        world().events().push(engine::selected(engine::Item::Rider, rider.CharacterName));
        menu.SetScreen(kCareerLadderScreen);
    } else {
        play_menu_sound(world(), "BackButtonSound");
        menu.SetScreen(kHomeScreen);
    }
}

THROTTLE_COMPONENT(CharacterManager)
