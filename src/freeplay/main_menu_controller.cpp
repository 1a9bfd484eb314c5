/*
 * Sets the scene up from stored choices when the controller is created, then serves its buttons.
 * on_create loads the choices into members and passes them through ActiveLevel to DisplayLevel,
 * which turns on the level root and, past level 0, places and shows the bike. The reads must come
 * first, because DisplayLevel looks the bike up through the member. The operations registered in
 * describe then switch objects, change the time scale or load a scene.
 */
#include "freeplay/main_menu_controller.h"

#include <string>

#include "platform/engine/errors.h"
#include "platform/engine/math.h"
#include "platform/engine/world_api.h"
#include "platform/store/preference_store.h"
#include "progress/keys.h"

namespace {
// Valid levels are 0 to 4; DisplayLevel drops any other index before it touches a list.
constexpr int kLevelCount = 5;
// How far the bike turns towards the start pose, per second of the previous frame.
constexpr float kTurnRate = 35;
}  // namespace

void MainMenuController::describe(engine::ClassBuilder<MainMenuController>& b) {
    using C = MainMenuController;
    b.field("SettingCanvas", &C::SettingCanvas);
    b.field("GamePlayCanvas", &C::GamePlayCanvas);
    b.field("PauseCanvas", &C::PauseCanvas);
    b.field("StoreCanvas", &C::StoreCanvas);
    b.field("ControlButtons", &C::ControlButtons);
    b.field("BikeUpgradeCanvas", &C::BikeUpgradeCanvas);
    b.field("BrakingCanvas", &C::BrakingCanvas);
    b.field("TorqueCanvas", &C::TorqueCanvas);
    b.field("HandlingCanvas", &C::HandlingCanvas);
    b.field("SpeedCanvas", &C::SpeedCanvas);
    b.field("ControlCanvas", &C::ControlCanvas);
    b.field("SelectedBike", &C::SelectedBike);
    b.field("SelectedPlayer", &C::SelectedPlayer);
    b.field("SelectedEnvironment", &C::SelectedEnvironment);
    b.field("SelectedLevel", &C::SelectedLevel);
    b.field("bike", &C::bike);
    b.field("player", &C::player);
    b.field("Environ", &C::Environ);
    b.field("level", &C::level);
    b.field("Control", &C::Control);
    b.field("Players", &C::Players);
    b.field("Bikes", &C::Bikes);
    b.field("Environments", &C::Environments);
    b.field("Levels", &C::Levels);
    b.field("LevelTransform", &C::LevelTransform);
    b.field("setting", &C::setting);

    b.op("PauseGame", &C::PauseGame);
    b.op("ReleaseGame", &C::ReleaseGame);
    b.op("ReStartGame", &C::ReStartGame);
    b.op("LoadMenuScene", &C::LoadMenuScene);
    b.op("DeviceControl", &C::DeviceControl);
    b.op("Buttoncontrol", &C::Buttoncontrol);

// Each use registers a show and a hide operation for one canvas. The member pointer is a template
// argument, so each canvas gets its own pair of functions without parameters.
#define THROTTLE_PANEL(Show, Hide, Field)                     \
    b.op(Show, &C::Enable<&C::Field>);                        \
    b.op(Hide, &C::Disable<&C::Field>);
    THROTTLE_PANEL("EnableSetting", "DisableSetting", SettingCanvas)
    THROTTLE_PANEL("Enablegameplay", "DisablegamePlay", GamePlayCanvas)
    THROTTLE_PANEL("EnablePausepanel", "Disablepausepanel", PauseCanvas)
    THROTTLE_PANEL("EnableStore", "DisableStore", StoreCanvas)
    THROTTLE_PANEL("EnableBikeUpgradepanel", "DisableBikeUpgradepanel", BikeUpgradeCanvas)
    THROTTLE_PANEL("EnableBrakingpanel", "DisableBrakingpanel", BrakingCanvas)
    THROTTLE_PANEL("EnableTorquepanel", "DisableTorquepanel", TorqueCanvas)
    THROTTLE_PANEL("EnableHandlingpanel", "DisableHandlingpanel", HandlingCanvas)
    THROTTLE_PANEL("EnableSpeedpanel", "DisableSpeedpanel", SpeedCanvas)
    THROTTLE_PANEL("EnableControlPanel", "DisableControlPanel", ControlCanvas)
#undef THROTTLE_PANEL
}

void MainMenuController::on_create() {
    const auto& store = world().store();
    bike = progress::keys::selectedBike.read(store);
    Environ = progress::keys::selectedEnvironment.read(store);
    level = progress::keys::selectedLevel.read(store);
    Control = progress::keys::Control.read(store);
    log().info("cONTROL :" + std::to_string(Control));
    ActiveLevel(Environ, level, bike, player);
}

// Only the first environment has the level roots.
void MainMenuController::ActiveLevel(int32_t environment, int32_t levelIndex, int32_t bikeIndex, int32_t rider) {
    // For any other environment no root, level or bike is switched on here.
    if (environment != 0) return;
    engine::at(Environments, 0)->set_active(true);
    DisplayLevel(levelIndex, bikeIndex, rider);
}

// The bike comes from the stored choice, not from B. Level 0 uses the bikes as
// the scene places them; levels 2 to 4 also turn the bike towards the start pose.
void MainMenuController::DisplayLevel(int32_t L, int32_t /*B*/, int32_t /*R*/) {
    // ActiveLevel has turned the environment root on by now, so an index out of range leaves it
    // showing without a level.
    if (L < 0 || L >= kLevelCount) return;
    engine::at(Levels, L)->set_active(true);
    if (L == 0) return;
    engine::GameObject& ride = engine::at(Bikes, bike).deref();
    const engine::GameObject& start = engine::at(LevelTransform, L).deref();
    // Level 1 takes only this position and leaves the bike's rotation alone.
    ride.set_position(start.position());
    if (L >= 2) {
        // A frame of 0.01 seconds gives 0.35 of the turn; from about 0.029 seconds on, the clamp
        // makes it the whole turn.
        const float fraction = engine::clamp01(world().delta_time() * kTurnRate);
        // The blend starts from the rotation of this controller's own object, so turning that
        // object changes the pose the bike gets.
        ride.set_rotation(engine::slerp(game_object().rotation(), start.rotation(), fraction));
    }
    // Switched on last, once the bike has been placed.
    ride.set_active(true);
}

// The time scale belongs to the world and not to the pause panel, so hiding the panel does not
// resume the ride; ReleaseGame or one of the scene loads below does.
void MainMenuController::PauseGame() { world().set_time_scale(0); }
void MainMenuController::ReleaseGame() { world().set_time_scale(1); }

// Leaving the ride never carries its pause into the next scene.
void MainMenuController::ReStartGame() {
    world().load_scene("Completeplayer");
    world().set_time_scale(1);
}

void MainMenuController::LoadMenuScene() {
    world().load_scene("MainMenu");
    world().set_time_scale(1);
}

// Only toggles the ControlButtons object; UIManager's operation of the same name is the one that
// stores the choice.
void MainMenuController::DeviceControl() { ControlButtons->set_active(false); }
void MainMenuController::Buttoncontrol() { ControlButtons->set_active(true); }

THROTTLE_COMPONENT(MainMenuController)
