#pragma once
// The free-play menu: panels, the bike and rider showcases, bike 2's purchase,
// the three-level upgrade displays, the profile picture and name, and the
// choices the free-play scene reads back (bike, environment, level, control).
// Lock and upgrade states live in the showcase objects' tags, not in the store.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/audio.h"
#include "platform/engine/component.h"
#include "platform/engine/widgets.h"

namespace freeplay {

class UIManager : public engine::Component {
    THROTTLE_CLASS(UIManager)
public:
    using Object = engine::Ref<engine::GameObject>;
    using Objects = std::vector<Object>;

    static void describe(engine::ClassBuilder<UIManager>& b);

    static constexpr size_t kShowcaseBikes = 5;

    Object profile_canvas, character_canvas, garage_canvas, setting_canvas, main_menu_canvas, store_canvas, quit_canvas,
        environment_canvas, mission_complete_canvas, bike_upgrade_canvas, career_mode_canvas;
    Object braking_canvas, torque_canvas, handling_canvas, speed_canvas;
    Object gallery_canvas, control_canvas;
    Object loading_image;
    Objects players, bikes, bikes_stats;
    // Per showcase bike, by bike index: its upgrade levels as the garage shows
    // them, the upgrade panel's previews of them, and whether the upgrade panel
    // works on it.
    std::array<Objects, kShowcaseBikes> bike_upgrade_stats_garage;
    std::array<Objects, kShowcaseBikes> bike_upgrade_stats;
    std::array<bool, kShowcaseBikes> upgrading{};
    Objects levels;
    engine::Ref<engine::InputField> player_input;
    engine::Ref<engine::Label> player_name;
    Object purchase_button, upgrade_button, select_button;
    Objects bikes_images, player_images;
    Object player_purchase;
    std::vector<std::string> player_profile_images;
    engine::Ref<engine::Image> player_profile_main, player_profile_panel;
    int32_t check = 0;
    bool confirm = false;
    // Per showcase bike: its upgrade level, and the garage's level display the
    // next upgrade past the second retires.
    std::array<int32_t, kShowcaseBikes> bike_level_count{};
    std::array<int32_t, kShowcaseBikes> retire_index{};
    Objects upgrade_panel_model;
    engine::Ref<engine::Label> bike_name_text, bike_status_text, selected_text, coin_text;
    int32_t coins = 0;
    engine::Ref<engine::Label> upgrade_text;
    int32_t upgrade_price = 50;
    int32_t addition_after_upgrade = 50;
    int32_t bike_purchase_price = 100;
    Object purchase_button_bike;
    int32_t environment_select = 0;
    int32_t level_select = 0;

    void on_start() override;

    // Each panel has an Enable<Panel> and a Disable<Panel> operation.
    template <Object UIManager::*Panel> void enable() { (this->*Panel)->set_active(true); }
    template <Object UIManager::*Panel> void disable() { (this->*Panel)->set_active(false); }

    // The scene's numbered operations (ShowBike1 ... ShowBike5, sprite1 ...,
    // Environment1 ..., Level1 ...), each an instance of one of these.
    template <int Index> void show_bike() { show_bike(Index); }
    template <int Index> void show_player() { show_player(Index); }
    template <int Index> void choose_sprite() { choose_sprite(Index); }
    template <int32_t Index> void select_environment() { environment_select = Index; }
    template <int32_t Index> void select_level() { level_select = Index; }

    void check_for_lock(int32_t index, Objects& array);
    void player_check_for_lock(int32_t index, Objects& array);
    void purchase_bike();

    void bike_selection();
    void store_environment();
    void store_level();
    void device_control();
    void button_control();
    void player_name_manager();
    void play_audio(engine::AudioSource* button_audio);
    void load_game_scene();
    void load_menu_scene();
    void quit_application();

    void upgrade_bike();
    void confirm_upgrade_bike();

private:
    void show_bike(int i);
    void show_player(int i);
    void choose_sprite(int i);
    void preview_upgrade(int i);
    void spend(int32_t price);  // from this menu's own count of coins
    void confirm_upgrade(int i);
};

}  // namespace freeplay
