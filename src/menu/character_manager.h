#pragma once
// The rider screen: step through five riders, buy a locked one, and leave
// forward (rider stored, on to the career ladder) or back home.

#include <cstdint>
#include <vector>

#include "menu/character_entry.h"
#include "platform/engine/component.h"
#include "platform/engine/widgets.h"
#include "platform/kits/circular_scroll_list.h"

class PlayerProfileHandler;

class CharacterManager : public engine::Component {
    THROTTLE_CLASS(CharacterManager)
public:
    static void describe(engine::ClassBuilder<CharacterManager>& b);

    std::vector<CharacterSpecifications> _CharacteSpecification;
    engine::Ref<kits::CircularScrollList> _Scroller;
    engine::Ref<PlayerProfileHandler> playerProfileHandler;
    engine::Ref<engine::GameObject> NotEnoughCoins;
    int32_t CurrentCharacter = 0;
    engine::Ref<engine::Button> SelectButton;
    engine::Ref<engine::Button> PurchaseButton;
    engine::Ref<engine::Label> PriceText;
    engine::Ref<engine::Label> PlayerName;

    void on_start() override;
    void on_enable() override;

    void LeftBtn();
    void RightBtn();
    void OnMovementEnd();
    void UnlockWeapon();
    void NextButton();
    void LoadCharaacterDataFromPrefrences();

private:
    void show_lock(const CharacterSpecifications& rider);
    int32_t Previousid = 0;
};
