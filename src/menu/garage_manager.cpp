#include "menu/garage_manager.h"

#include <algorithm>
#include <array>
#include <exception>
#include <string>
#include <string_view>

#include "audio/sound_handler.h"
#include "menu/player_profile_handler.h"
#include "platform/engine/errors.h"
#include "platform/engine/events.h"
#include "platform/engine/saturating.h"
#include "platform/engine/world_api.h"
#include "platform/racing/bike_roster.h"
#include "progress/keys.h"

namespace k = progress::keys;
using G = GarageManager;
using A = BikeAttributes;

// What differs between the four upgradable attributes.
struct GarageManager::Upgrade {
    const char* name;  // as the player reads it
    int32_t A::*value;
    int32_t A::*cap;
    int32_t A::*level;
    int32_t racing::RosterBike::*step;  // what a level adds, the bike's own
    store::IndexedKey<int32_t> level_key;
    store::RosterKey<int32_t> value_key;
    engine::Ref<engine::Label> G::*price_label;
    engine::Ref<engine::Button> G::*button;
    engine::Ref<engine::Slider> G::*bar;
};

namespace {

const std::array<G::Upgrade, 4> kUpgrades{{
    {"Speed", &A::SpeedValue, &A::MaxSpeed, &A::SpeedLevel, &racing::RosterBike::speed_step, k::SpeedLevel, k::Speed, &G::SpeedPriceText,
     &G::SpeedUpgradeButton, &G::speedBar},
    {"Braking", &A::BreakingValue, &A::MaxBreaking, &A::BreakingLevel, &racing::RosterBike::braking_step, k::BreakingLevel, k::Breaking, &G::breakingpriceText,
     &G::BrakingUpgrade, &G::breakingBar},
    {"Handling", &A::HandlingValue, &A::MaxHandling, &A::handlingLevel, &racing::RosterBike::handling_step, k::HandlingLevel, k::Handling, &G::HandlingPriceText,
     &G::handlingUpgrade, &G::handlingBar},
    {"Torque", &A::TorqueValue, &A::MaxTorque, &A::TorqueLevel, &racing::RosterBike::torque_step, k::TorqueLvel, k::Torque, &G::torquePriceText,
     &G::torqueUpgrade, &G::torqueBar},
}};

engine::GameEvent upgrade_event(engine::GameEvent e, const BikeAttributes& bike) {
    e.bike = bike.BikeName;
    return e;
}

std::string speed_caption(int32_t speed) { return "Max " + std::to_string(speed) + "Km/h"; }

}  // namespace

int32_t upgrade_price(int32_t level, int32_t bike_price) {
    return engine::saturate_i32(int64_t{level} * (bike_price / 100) * 10);
}

const char* upgrade_name(int kind) { return kUpgrades.at(static_cast<size_t>(kind)).name; }

bool GarageManager::upgraded(int32_t number, int kind, BikeAttributes& out) const {
    const G::Upgrade& u = kUpgrades.at(static_cast<size_t>(kind));
    if (number < 0 || static_cast<size_t>(number) >= bikeAttributes.size() || static_cast<size_t>(number) >= roster_.size())
        return false;
    const BikeAttributes& bike = bikeAttributes[static_cast<size_t>(number)];
    if (bike.*u.value > bike.*u.cap) return false;  // as the garage's own purchase
    out = bike;
    out.*u.level = engine::saturating_add(bike.*u.level, 1);
    out.*u.value = engine::saturating_add(bike.*u.value, roster_[static_cast<size_t>(number)].*u.step);
    return true;
}

void GarageManager::describe(engine::ClassBuilder<GarageManager>& b) {
    b.field("bikes", &G::bikes);
    b.field("_playerProfileHandler", &G::_playerProfileHandler);
    b.field("speedBar", &G::speedBar);
    b.field("handlingBar", &G::handlingBar);
    b.field("breakingBar", &G::breakingBar);
    b.field("torqueBar", &G::torqueBar);
    b.field("bikeAttributes", &G::bikeAttributes);
    b.field("SelectBikeButton", &G::SelectBikeButton);
    b.field("UnlockBikeButton", &G::UnlockBikeButton);
    b.field("UpgradeBikeButton", &G::UpgradeBikeButton);
    b.field("BikeName", &G::BikeName);
    b.field("LockStatus", &G::LockStatus);
    b.field("PriceText", &G::PriceText);
    b.field("currentBike", &G::currentBike);
    b.field("NotEnoughCoinsPnl", &G::NotEnoughCoinsPnl);
    b.field("selectedBike", &G::selectedBike);
    b.field("UpgradePnll", &G::UpgradePnll);
    b.field("SpeedPriceText", &G::SpeedPriceText);
    b.field("HandlingPriceText", &G::HandlingPriceText);
    b.field("breakingpriceText", &G::breakingpriceText);
    b.field("torquePriceText", &G::torquePriceText);
    b.field("BikeImage", &G::BikeImage);
    b.field("speedText", &G::speedText);
    b.field("SpeedUpgradeButton", &G::SpeedUpgradeButton);
    b.field("BrakingUpgrade", &G::BrakingUpgrade);
    b.field("torqueUpgrade", &G::torqueUpgrade);
    b.field("handlingUpgrade", &G::handlingUpgrade);
    b.op("ChangeCurrntBike", &G::ChangeCurrntBike);
    b.op("UnlockBike", &G::UnlockBike);
    b.op("SelectBike", &G::SelectBike);
    b.op("GetAllBIkeDataFromPrefrences", &G::GetAllBIkeDataFromPrefrences);
    b.op("UpgradeButton", &G::UpgradeButton);
    b.op("DeactiveUpgradePnl", &G::DeactiveUpgradePnl);
    b.op("SpeedUpgrade", &G::SpeedUpgrade);
    b.op("BreakingUpgrade", &G::BreakingUpgrade);
    b.op("HandlingUpgrade", &G::HandlingUpgrade);
    b.op("TorqueUpgrade", &G::TorqueUpgrade);
}

void GarageManager::on_start() {
    try {
        roster_ = racing::read_bike_roster(world().catalog());
    } catch (const std::exception& e) {
        log().error(std::string("GarageManager: ") + e.what());
    }
    GetAllBIkeDataFromPrefrences();
}

BikeAttributes& GarageManager::current() { return engine::at(bikeAttributes, currentBike); }

void GarageManager::GetAllBIkeDataFromPrefrences() {
    const auto& prefs = world().store();
    for (size_t n = 0; n < bikeAttributes.size(); ++n) {
        BikeAttributes& bike = bikeAttributes[n];
        const auto i = static_cast<int32_t>(n);
        for (const auto& u : kUpgrades) {
            bike.*u.value = u.value_key.read(prefs, i, bike.*u.value);
            bike.*u.level = u.level_key.read(prefs, i);
        }
        bike.LockedStatus = k::LockStatus.read(prefs, i, bike.LockedStatus);
        bike.LockImage->set_active(bike.LockedStatus == 0);
    }
    BikeAttributes& bike = current();
    show_stats(bike);
    bike.BikeModel->set_active(true);
    bike.SelectedBikeImage->set_active(true);
    BikeName->text = bike.BikeName;
    show_lock(bike);
}

void GarageManager::show_stats(const BikeAttributes& bike) {
    speedBar->set_value(static_cast<float>(bike.SpeedValue));
    speedText->text = speed_caption(bike.SpeedValue);
    handlingBar->set_value(static_cast<float>(bike.HandlingValue));
    breakingBar->set_value(static_cast<float>(bike.BreakingValue));
    torqueBar->set_value(static_cast<float>(bike.TorqueValue));
}

void GarageManager::show_lock(const BikeAttributes& bike) {
    const bool owned = bike.LockedStatus != 0;
    bike.LockImage->set_active(!owned);
    SelectBikeButton->interactable = owned;
    UnlockBikeButton->game_object().set_active(!owned);
    UpgradeBikeButton->game_object().set_active(owned);
    LockStatus->text = owned ? "UnLocked" : "Locked";
    if (!owned) PriceText->text = std::to_string(bike.BikePrice);
}

void GarageManager::ChangeCurrntBike(int32_t BikeNo) {
    BikeAttributes& next = engine::at(bikeAttributes, BikeNo);  // refused before anything changes
    play_menu_sound(world(), "CrossButtonSound");
    BikeAttributes& shown = current();
    shown.SelectedBikeImage->set_active(false);
    shown.BikeModel->set_active(false);
    currentBike = BikeNo;
    next.SelectedBikeImage->set_active(true);
    show_stats(next);
    next.BikeModel->set_active(true);
    BikeName->text = next.BikeName;
    show_lock(next);
}

void GarageManager::UnlockBike() {
    BikeAttributes& bike = current();
    PlayerProfileHandler& wallet = *_playerProfileHandler;
    auto& events = world().events();
    if (bike.LockedStatus != 0) {  // nothing is charged twice
        events.push(engine::refused(engine::Item::Bike, bike.BikeName, "owned already"));
        return;
    }
    if (wallet.TotalCoins < bike.BikePrice) {
        NotEnoughCoinsPnl->set_active(true);
        play_menu_sound(world(), "NotEnoughCoinsSound");
        events.push(engine::refused(engine::Item::Bike, bike.BikeName, "not enough coins", bike.BikePrice - wallet.TotalCoins));
        return;
    }
    play_menu_sound(world(), "BuySuccessSound");
    wallet.charge(bike.BikePrice, "purchase");
    bike.LockedStatus = 1;
    k::LockStatus.write(world().store(), currentBike, 1);
    events.push(engine::bought(engine::Item::Bike, bike.BikeName, bike.BikePrice));
    ChangeCurrntBike(currentBike);
}

// Writes the values even for a never-upgraded bike, so the race reads the
// roster's speed rather than its own fallback.
void GarageManager::SelectBike() {
    const BikeAttributes& bike = current();
    selectedBike = currentBike;
    auto& prefs = world().store();
    k::CurrentBike.write(prefs, currentBike);
    k::Speed.write(prefs, selectedBike, bike.SpeedValue);
    k::Breaking.write(prefs, selectedBike, bike.BreakingValue);
    k::Handling.write(prefs, selectedBike, bike.HandlingValue);
    k::Torque.write(prefs, selectedBike, bike.TorqueValue);
    world().events().push(engine::selected(engine::Item::Bike, bike.BikeName));
}

void GarageManager::UpgradeButton() {
    BikeAttributes& bike = current();
    play_menu_sound(world(), "Button");
    bike.BikeModel->set_active(false);
    UpgradePnll->set_active(true);
    BikeImage->sprite = bike.BikeSprite;
    for (const auto& u : kUpgrades) {
        // The step is added after this test, so the last level may pass the cap by one step.
        const bool offered = bike.*u.value <= bike.*u.cap;
        if (offered) (this->*u.price_label)->text = std::to_string(upgrade_price(bike.*u.level, bike.BikePrice));
        (this->*u.button)->interactable = offered;
    }
}

void GarageManager::DeactiveUpgradePnl() {
    BikeAttributes& bike = current();
    play_menu_sound(world(), "BackButtonSound");
    bike.BikeModel->set_active(true);
    UpgradePnll->set_active(false);
}

void GarageManager::buy_level(const Upgrade& u) {
    BikeAttributes& bike = current();
    PlayerProfileHandler& wallet = *_playerProfileHandler;
    auto& events = world().events();
    if (bike.*u.value > bike.*u.cap) {  // past the cap: no level is for sale, whatever pressed
        events.push(upgrade_event(engine::refused(engine::Item::Upgrade, u.name, "at its cap"), bike));
        return;
    }
    if (static_cast<size_t>(currentBike) >= roster_.size()) {  // no row to say what a level adds: nothing is sold
        log().error("GarageManager: bike " + std::to_string(currentBike) + " has no row in the roster");
        return;
    }
    const int32_t price = upgrade_price(bike.*u.level, bike.BikePrice);
    if (wallet.TotalCoins < price) {
        NotEnoughCoinsPnl->set_active(true);
        log().info("Not Enough Coins");
        play_menu_sound(world(), "NotEnoughCoinsSound");
        events.push(upgrade_event(engine::refused(engine::Item::Upgrade, u.name, "not enough coins", price - wallet.TotalCoins), bike));
        return;
    }
    play_menu_sound(world(), "BuySuccessSound");
    wallet.charge(price, "upgrade");
    const int32_t was = bike.*u.value;
    bike.*u.level = engine::saturating_add(bike.*u.level, 1);
    (this->*u.price_label)->text = std::to_string(price);
    auto& prefs = world().store();
    u.level_key.write(prefs, currentBike, bike.*u.level);
    bike.*u.value = engine::saturating_add(bike.*u.value, roster_[static_cast<size_t>(currentBike)].*u.step);
    u.value_key.write(prefs, currentBike, bike.*u.value);
    engine::GameEvent e = upgrade_event(engine::bought(engine::Item::Upgrade, u.name, price), bike);
    e.before = was;
    e.after = bike.*u.value;
    events.push(e);
    UpgradeButton();
    (this->*u.bar)->set_value(static_cast<float>(bike.*u.value));
    if (u.value == &A::SpeedValue) speedText->text = speed_caption(bike.SpeedValue);
}

void GarageManager::SpeedUpgrade() { buy_level(kUpgrades[0]); }
void GarageManager::BreakingUpgrade() { buy_level(kUpgrades[1]); }
void GarageManager::HandlingUpgrade() { buy_level(kUpgrades[2]); }
void GarageManager::TorqueUpgrade() { buy_level(kUpgrades[3]); }

THROTTLE_COMPONENT(GarageManager)
