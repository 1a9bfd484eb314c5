#pragma once
// The free-play scene's controller: sets the ride up from the choices the
// free-play menu stored, and offers pause, restart, exit, the control switch
// and the scene's panels.

#include <cstdint>
#include <vector>

#include "platform/engine/component.h"

class MainMenuController : public engine::Component {
    THROTTLE_CLASS(MainMenuController)
public:
    using Object = engine::Ref<engine::GameObject>;
    using Objects = std::vector<Object>;

    static void describe(engine::ClassBuilder<MainMenuController>& b);

    Object SettingCanvas, GamePlayCanvas, PauseCanvas, StoreCanvas;
    Object ControlButtons;
    Object BikeUpgradeCanvas;
    Object BrakingCanvas, TorqueCanvas, HandlingCanvas, SpeedCanvas;
    Object ControlCanvas;
    Object SelectedBike, SelectedPlayer, SelectedEnvironment, SelectedLevel;
    int32_t bike = 0;
    int32_t player = 0;
    int32_t Environ = 0;
    int32_t level = 0;
    int32_t Control = 0;
    Objects Players;
    Objects Bikes;
    Objects Environments;
    Objects Levels;
    Objects LevelTransform;  // start pose per level
    int32_t setting = 0;

    void on_create() override;

    void ActiveLevel(int32_t environment, int32_t levelIndex, int32_t bikeIndex, int32_t rider);
    void DisplayLevel(int32_t L, int32_t B, int32_t R);

    void PauseGame();
    void ReleaseGame();
    void ReStartGame();
    void LoadMenuScene();
    void DeviceControl();
    void Buttoncontrol();

    template <Object MainMenuController::*Panel> void Enable() { (this->*Panel)->set_active(true); }
    template <Object MainMenuController::*Panel> void Disable() { (this->*Panel)->set_active(false); }
};
