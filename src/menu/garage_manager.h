#pragma once
// The garage: browse the bike roster, buy a locked bike, select an owned one
// for racing, and the upgrade panel that raises a bike's four values.

#include <cstdint>
#include <vector>

#include "menu/bike_attributes.h"
#include "platform/engine/component.h"
#include "platform/engine/widgets.h"
#include "platform/racing/bike_roster.h"

class PlayerProfileHandler;

class GarageManager : public engine::Component {
    THROTTLE_CLASS(GarageManager)
public:
    static void describe(engine::ClassBuilder<GarageManager>& b);

    std::vector<engine::Ref<engine::GameObject>> bikes;
    engine::Ref<PlayerProfileHandler> _playerProfileHandler;
    engine::Ref<engine::Slider> speedBar;
    engine::Ref<engine::Slider> handlingBar;
    engine::Ref<engine::Slider> breakingBar;
    engine::Ref<engine::Slider> torqueBar;
    std::vector<BikeAttributes> bikeAttributes;
    engine::Ref<engine::Button> SelectBikeButton;
    engine::Ref<engine::Button> UnlockBikeButton;
    engine::Ref<engine::Button> UpgradeBikeButton;
    engine::Ref<engine::Label> BikeName;
    engine::Ref<engine::Label> LockStatus;
    engine::Ref<engine::Label> PriceText;
    int32_t currentBike = 0;
    engine::Ref<engine::GameObject> NotEnoughCoinsPnl;
    int32_t selectedBike = 0;
    engine::Ref<engine::GameObject> UpgradePnll;
    engine::Ref<engine::Label> SpeedPriceText;
    engine::Ref<engine::Label> HandlingPriceText;
    engine::Ref<engine::Label> breakingpriceText;
    engine::Ref<engine::Label> torquePriceText;
    engine::Ref<engine::Image> BikeImage;
    engine::Ref<engine::Label> speedText;
    engine::Ref<engine::Button> SpeedUpgradeButton;
    engine::Ref<engine::Button> BrakingUpgrade;
    engine::Ref<engine::Button> torqueUpgrade;
    engine::Ref<engine::Button> handlingUpgrade;

    void on_start() override;

    void ChangeCurrntBike(int32_t BikeNo);
    void UnlockBike();
    void SelectBike();
    void GetAllBIkeDataFromPrefrences();

    void UpgradeButton();
    void DeactiveUpgradePnl();
    void SpeedUpgrade();
    void BreakingUpgrade();
    void HandlingUpgrade();
    void TorqueUpgrade();

    struct Upgrade;
    // Bike `number` as it would be after buying one level of upgrade `kind`
    // (of kUpgradeKinds); false when none is for sale.
    bool upgraded(int32_t number, int kind, BikeAttributes& out) const;

private:
    BikeAttributes& current();
    void show_stats(const BikeAttributes& bike);
    void show_lock(const BikeAttributes& bike);
    void buy_level(const Upgrade& u);

    std::vector<racing::RosterBike> roster_;  // what each level of an upgrade adds
};

// The next level's price: level × (price ÷ 100) × 10, kept within 32 bits.
int32_t upgrade_price(int32_t level, int32_t bike_price);

// The upgrades the garage sells, in its order: "Speed", "Braking", "Handling", "Torque".
inline constexpr int kUpgradeKinds = 4;
const char* upgrade_name(int kind);
