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

class UIManager : public engine::Component {
    THROTTLE_CLASS(UIManager)
public:
    using Object = engine::Ref<engine::GameObject>;
    using Objects = std::vector<Object>;

    static void describe(engine::ClassBuilder<UIManager>& b);

    static constexpr size_t kShowcaseBikes = 5;

    Object ProfileCanvas, CharacterCanvas, GarageCanvas, SettingCanvas, MainMenuCanvas, StoreCanvas, QuitCanvas,
        EnvironmentCanvas, MissioncompleteCanvas, BikeUpgradeCanvas, CarrerModeCanvas;
    Object BrakingCanvas, TorqueCanvas, HandlingCanvas, SpeedCanvas;
    Object Gallarycanvas, ControlCanvas;
    Object LoadingImage;
    Objects Players, Bikes, BikesStats;
    // Per showcase bike, by bike index: its upgrade levels as the garage shows
    // them, the upgrade panel's previews of them, and whether the upgrade panel
    // works on it.
    std::array<Objects, kShowcaseBikes> bike_upgrade_stats_garage;
    std::array<Objects, kShowcaseBikes> bike_upgrade_stats;
    std::array<bool, kShowcaseBikes> upgrading{};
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
    // Per showcase bike: its upgrade level, and the garage's level display the
    // next upgrade past the second retires.
    std::array<int32_t, kShowcaseBikes> bike_level_count{};
    std::array<int32_t, kShowcaseBikes> retire_index{};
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

    // The scene's numbered operations (ShowBike1 ... ShowBike5, sprite1 ...,
    // Environment1 ..., Level1 ...), each an instance of one of these.
    template <int Index> void show_bike() { ShowBike(Index); }
    template <int Index> void show_player() { ShowPlayer(Index); }
    template <int Index> void choose_sprite() { ChooseSprite(Index); }
    template <int32_t Index> void select_environment() { Environmentselect = Index; }
    template <int32_t Index> void select_level() { LevelSelect = Index; }

    void CheckForLock(int32_t index, Objects& array);
    void PlayerCheckForLock(int32_t index, Objects& array);
    void PurchaseBike();

    void BikeSelection();
    void storeEnvironment();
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
