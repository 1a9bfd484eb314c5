#pragma once
// The rider screen: step through five riders, buy a locked one, and leave
// forward (rider stored, on to the career ladder) or back home.

#include <cstdint>
#include <vector>

#include "menu/character_entry.h"
#include "platform/engine/component.h"
#include "platform/engine/widgets.h"
#include "platform/kits/circular_scroll_list.h"

namespace menu {

class PlayerProfileHandler;

class CharacterManager : public engine::Component {
    THROTTLE_CLASS(CharacterManager)
public:
    static void describe(engine::ClassBuilder<CharacterManager>& b);

    std::vector<CharacterSpecifications> character_specification;
    engine::Ref<kits::CircularScrollList> scroller;
    engine::Ref<PlayerProfileHandler> player_profile_handler;
    engine::Ref<engine::GameObject> not_enough_coins;
    int32_t current_character = 0;
    engine::Ref<engine::Button> select_button;
    engine::Ref<engine::Button> purchase_button;
    engine::Ref<engine::Label> price_text;
    engine::Ref<engine::Label> player_name;

    void on_start() override;
    void on_enable() override;

    void left_button();
    void right_button();
    void on_movement_end();
    void unlock_rider();
    void next_button();
    void load_character_data_from_preferences();

private:
    void show_lock(const CharacterSpecifications& rider);
    int32_t previous_id_ = 0;
};

}  // namespace menu
