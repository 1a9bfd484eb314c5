#pragma once
// The free-play scene's controller: sets the ride up from the choices the
// free-play menu stored, and offers pause, restart, exit, the control switch
// and the scene's panels.

#include <cstdint>
#include <vector>

#include "platform/engine/component.h"

namespace freeplay {

class MainMenuController : public engine::Component {
    THROTTLE_CLASS(MainMenuController)
public:
    using Object = engine::Ref<engine::GameObject>;
    using Objects = std::vector<Object>;

    static void describe(engine::ClassBuilder<MainMenuController>& b);

    Object setting_canvas, game_play_canvas, pause_canvas, store_canvas;
    Object control_buttons;
    Object bike_upgrade_canvas;
    Object braking_canvas, torque_canvas, handling_canvas, speed_canvas;
    Object control_canvas;
    Object selected_bike, selected_player, selected_environment, selected_level;
    int32_t bike = 0;
    int32_t player = 0;
    int32_t environment = 0;
    int32_t level = 0;
    int32_t control = 0;
    Objects players;
    Objects bikes;
    Objects environments;
    Objects levels;
    Objects level_transform;  // start pose per level
    int32_t setting = 0;

    void on_create() override;

    void active_level(int32_t environment, int32_t level_index, int32_t bike_index, int32_t rider);
    void display_level(int32_t level_index, int32_t bike_index, int32_t rider_index);

    void pause_game();
    void release_game();
    void restart_game();
    void load_menu_scene();
    void device_control();
    void button_control();

    template <Object MainMenuController::*Panel> void enable() { (this->*Panel)->set_active(true); }
    template <Object MainMenuController::*Panel> void disable() { (this->*Panel)->set_active(false); }
};

}  // namespace freeplay
