/*
 * Sets up a free-play ride when the scene is created, then serves the scene's buttons. on_create
 * reads the stored choices into fields and passes them through active_level to display_level,
 * which shows the level root and, for levels above 0, places and activates the chosen bike. The
 * remaining operations are independent of that path: they change the time scale, load a scene or
 * switch one object on or off.
 */
#include "freeplay/main_menu_controller.h"

#include <string>

#include "platform/engine/errors.h"
#include "platform/engine/math.h"
#include "platform/engine/world_api.h"
#include "platform/store/preference_store.h"
#include "progress/keys.h"

namespace freeplay {

namespace {
constexpr int kLevelCount = 5;
// How far the bike turns towards the start pose, per second of the previous frame.
constexpr float kTurnRate = 35;
}  // namespace

void MainMenuController::describe(engine::ClassBuilder<MainMenuController>& b) {
    using C = MainMenuController;
    b.field("SettingCanvas", &C::setting_canvas);
    b.field("GamePlayCanvas", &C::game_play_canvas);
    b.field("PauseCanvas", &C::pause_canvas);
    b.field("StoreCanvas", &C::store_canvas);
    b.field("ControlButtons", &C::control_buttons);
    b.field("BikeUpgradeCanvas", &C::bike_upgrade_canvas);
    b.field("BrakingCanvas", &C::braking_canvas);
    b.field("TorqueCanvas", &C::torque_canvas);
    b.field("HandlingCanvas", &C::handling_canvas);
    b.field("SpeedCanvas", &C::speed_canvas);
    b.field("ControlCanvas", &C::control_canvas);
    b.field("SelectedBike", &C::selected_bike);
    b.field("SelectedPlayer", &C::selected_player);
    b.field("SelectedEnvironment", &C::selected_environment);
    b.field("SelectedLevel", &C::selected_level);
    b.field("bike", &C::bike);
    b.field("player", &C::player);
    b.field("Environ", &C::environment);
    b.field("level", &C::level);
    b.field("Control", &C::control);
    b.field("Players", &C::players);
    b.field("Bikes", &C::bikes);
    b.field("Environments", &C::environments);
    b.field("Levels", &C::levels);
    b.field("LevelTransform", &C::level_transform);
    b.field("setting", &C::setting);

    b.op("PauseGame", &C::pause_game);
    b.op("ReleaseGame", &C::release_game);
    b.op("ReStartGame", &C::restart_game);
    b.op("LoadMenuScene", &C::load_menu_scene);
    b.op("DeviceControl", &C::device_control);
    b.op("Buttoncontrol", &C::button_control);

// One row registers a show and a hide operation for a panel. The field is a template argument, so
// each panel gets its own pair of functions. The operation names are registered exactly as
// spelled, uneven capitals included.
#define THROTTLE_PANEL(Show, Hide, Field)                     \
    b.op(Show, &C::enable<&C::Field>);                        \
    b.op(Hide, &C::disable<&C::Field>);
    THROTTLE_PANEL("EnableSetting", "DisableSetting", setting_canvas)
    THROTTLE_PANEL("Enablegameplay", "DisablegamePlay", game_play_canvas)
    THROTTLE_PANEL("EnablePausepanel", "Disablepausepanel", pause_canvas)
    THROTTLE_PANEL("EnableStore", "DisableStore", store_canvas)
    THROTTLE_PANEL("EnableBikeUpgradepanel", "DisableBikeUpgradepanel", bike_upgrade_canvas)
    THROTTLE_PANEL("EnableBrakingpanel", "DisableBrakingpanel", braking_canvas)
    THROTTLE_PANEL("EnableTorquepanel", "DisableTorquepanel", torque_canvas)
    THROTTLE_PANEL("EnableHandlingpanel", "DisableHandlingpanel", handling_canvas)
    THROTTLE_PANEL("EnableSpeedpanel", "DisableSpeedpanel", speed_canvas)
    THROTTLE_PANEL("EnableControlPanel", "DisableControlPanel", control_canvas)
#undef THROTTLE_PANEL
}

void MainMenuController::on_create() {
    const auto& store = world().store();
    // The fields must be filled before active_level runs, because display_level takes the bike
    // from the field. The player number is not read from the store and keeps the value it already
    // has.
    bike = progress::keys::selectedBike.read(store);
    environment = progress::keys::selectedEnvironment.read(store);
    level = progress::keys::selectedLevel.read(store);
    control = progress::keys::Control.read(store);
    log().info("cONTROL :" + std::to_string(control));
    active_level(environment, level, bike, player);
}

// Only the first environment has the level roots.
void MainMenuController::active_level(int32_t environment, int32_t level_index, int32_t bike_index, int32_t rider) {
    if (environment != 0) return;
    engine::at(environments, 0)->set_active(true);
    display_level(level_index, bike_index, rider);
}

// The bike comes from the stored choice, not from bike_index. Level 0 uses the bikes as
// the scene places them; levels 2 to 4 also turn the bike towards the start pose.
void MainMenuController::display_level(int32_t level_index, int32_t /*bike_index*/, int32_t /*rider_index*/) {
    // The environment is already active by now, so a stored level of 5 or -1 shows the environment
    // with no level root and leaves the bikes as they are.
    if (level_index < 0 || level_index >= kLevelCount) return;
    engine::at(levels, level_index)->set_active(true);
    if (level_index == 0) return;
    engine::GameObject& ride = engine::at(bikes, bike).deref();
    // The list is indexed by the level itself, so it needs an entry at 0 even though level 0
    // returns before reading it.
    const engine::GameObject& start = engine::at(level_transform, level_index).deref();
    ride.set_position(start.position());
    if (level_index >= 2) {
        // A frame of 0.02 s gives a fraction of 0.7. From about 0.029 s upwards the clamp holds it
        // at 1, which is the start rotation itself.
        const float fraction = engine::clamp01(world().delta_time() * kTurnRate);
        ride.set_rotation(engine::slerp(game_object().rotation(), start.rotation(), fraction));
    }
    // Activated only once it is in place: FreeRide looks for the active bike in its on_start and
    // takes the starting distance and line from its position.
    ride.set_active(true);
}

// FreeRide reports a time scale of 0 as paused and does not advance on a frame whose time step is
// not positive.
void MainMenuController::pause_game() { world().set_time_scale(0); }
void MainMenuController::release_game() { world().set_time_scale(1); }

// Leaving the ride never carries its pause into the next scene.
void MainMenuController::restart_game() {
    world().load_scene("Completeplayer");
    world().set_time_scale(1);
}

void MainMenuController::load_menu_scene() {
    world().load_scene("MainMenu");
    world().set_time_scale(1);
}

// Neither this nor button_control changes the control field or the stored choice; they only hide
// or show the buttons.
void MainMenuController::device_control() { control_buttons->set_active(false); }
void MainMenuController::button_control() { control_buttons->set_active(true); }

THROTTLE_COMPONENT(MainMenuController)

}  // namespace freeplay
