#pragma once
// The free-play menu: panels, the bike and rider showcases, bike 2's purchase,
// the three-level upgrade displays, the profile picture and name, and the
// choices the free-play scene reads back (bike, environment, level, control).
// Lock and upgrade states live in the showcase objects' tags, not in the store.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/audio.h"
#include "platform/engine/component.h"
#include "platform/engine/widgets.h"

class UIManager : public engine::Component {
    THROTTLE_CLASS(UIManager)
public:
    using Object = engine::Ref<engine::GameObject>;
    using Objects = std::vector<Object>;

    static void describe(engine::ClassBuilder<UIManager>& b);

    Object ProfileCanvas, CharacterCanvas, GarageCanvas, SettingCanvas, MainMenuCanvas, StoreCanvas, QuitCanvas,
        EnvironmentCanvas, MissioncompleteCanvas, BikeUpgradeCanvas, CarrerModeCanvas;
    Object BrakingCanvas, TorqueCanvas, HandlingCanvas, SpeedCanvas;
    Object Gallarycanvas, ControlCanvas;
    Object LoadingImage;
    Objects Players, Bikes, BikesStats;
    Objects Bike1UpgradeStatsGarage, Bike2UpgradeStatsGarage, Bike3UpgradeStatsGarage, Bike4UpgradeStatsGarage,
        Bike5UpgradeStatsGarage;
    Objects Bike1UpgradeStats, Bike2UpgradeStats, Bike3UpgradeStats, Bike4UpgradeStats, Bike5UpgradeStats;
    bool bike1Upgrade = false, bike2Upgrade = false, bike3Upgrade = false, bike4Upgrade = false, bike5Upgrade = false;
    Objects Levels;
    engine::Ref<engine::InputField> PlayerInput;
    engine::Ref<engine::Label> PlayerName;
    Object PurchaseButton, UpgradeButton, SelectButton;
    Objects BikesImages, PlayerImages;
    Object PlayerPurchase;
    std::vector<std::string> PLayerProfileImages;
    engine::Ref<engine::Image> playerProfileMain, playerProfilePanel;
    int32_t check = 0;
    bool Confirm = false;
    int32_t bike1LevelCount = 0, bike2LevelCount = 0, bike3LevelCount = 0, bike4LevelCount = 0, bike5LevelCount = 0;
    int32_t p = 0, p1 = 0, p2 = 0, p3 = 0, p4 = 0;
    Objects UpgradePanelModel;
    engine::Ref<engine::Label> BikeNameText, BikeStatusText, SelectedText, CoinText;
    int32_t Coins = 0;
    engine::Ref<engine::Label> UpgradeText;
    int32_t UpgradePrice = 50;
    int32_t AdditionAfterUpgrade = 50;
    int32_t bikePurchasePrice = 100;
    Object PurchaseButtonBike;
    int32_t Environmentselect = 0;
    int32_t LevelSelect = 0;

    void on_start() override;

    // Each panel has an Enable<Panel> and a Disable<Panel> operation.
    template <Object UIManager::*Panel> void Enable() { (this->*Panel)->set_active(true); }
    template <Object UIManager::*Panel> void Disable() { (this->*Panel)->set_active(false); }

    void ShowBike1() { ShowBike(0); }
    void ShowBike2() { ShowBike(1); }
    void ShowBike3() { ShowBike(2); }
    void ShowBike4() { ShowBike(3); }
    void ShowBike5() { ShowBike(4); }
    void ShowPlayer1() { ShowPlayer(0); }
    void ShowPlayer2() { ShowPlayer(1); }
    void ShowPlayer3() { ShowPlayer(2); }
    void ShowPlayer4() { ShowPlayer(3); }
    void ShowPlayer5() { ShowPlayer(4); }
    void CheckForLock(int32_t index, Objects& array);
    void PlayerCheckForLock(int32_t index, Objects& array);
    void PurchaseBike();

    void sprite1() { ChooseSprite(0); }
    void sprite2() { ChooseSprite(1); }
    void sprite3() { ChooseSprite(2); }
    void sprite4() { ChooseSprite(3); }
    void sprite5() { ChooseSprite(4); }

    void BikeSelection();
    void Environment1() { Environmentselect = 0; }
    void Environment2() { Environmentselect = 1; }
    void Environment3() { Environmentselect = 2; }
    void storeEnvironment();
    void Level1() { LevelSelect = 0; }
    void Level2() { LevelSelect = 1; }
    void Level3() { LevelSelect = 2; }
    void Level4() { LevelSelect = 3; }
    void Level5() { LevelSelect = 4; }
    void storeLevel();
    void DeviceControl();
    void Buttoncontrol();
    void PlayerNameManager();
    void PlayAudio(engine::AudioSource* buttonAudio);
    void LoadGameScene();
    void LoadMenuScene();
    void QuitApplication();

    void UpgradeBike();
    void ConfirmUpgradeBike();

private:
    void ShowBike(int i);
    void ShowPlayer(int i);
    void ChooseSprite(int i);
    void PreviewUpgrade(int i);
    void spend(int32_t price, std::string_view why);  // from this menu's own count of coins
    void ConfirmUpgrade(int i);
};
