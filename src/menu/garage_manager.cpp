/*
 * Drives the garage screen over one list of bikes, with current_bike as the index that browsing
 * moves and the other actions work on. Start reads the roster, then lays stored values, levels and
 * ownership over the bikes and shows the current one. Buying a bike or a level checks the wallet
 * first, then charges it, updates the record and the store, and pushes an event. The four upgrades
 * share one purchase routine, driven by a table of member pointers that says which value, cap, key
 * and widget each one uses.
 */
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
#include "platform/racekit/bike_roster.h"
#include "progress/keys.h"

namespace menu {

namespace k = progress::keys;
using G = GarageManager;
using A = BikeAttributes;

// What differs between the four upgradable attributes.
struct GarageManager::Upgrade {
    const char* name;  // as the player reads it
    // Pointers to members rather than to values, so one table row serves whichever bike is
    // current.
    int32_t A::*value;
    int32_t A::*cap;
    int32_t A::*level;
    int32_t racekit::RosterBike::*step;  // what a level adds, the bike's own
    store::IndexedKey<int32_t> level_key;
    // Read with the bike's present value as the fallback, while the level key is read by bike
    // index alone.
    store::RosterKey<int32_t> value_key;
    // These three point into the garage itself and are applied with this->*, so the table holds no
    // widget of its own.
    engine::Ref<engine::Label> G::*price_label;
    engine::Ref<engine::Button> G::*button;
    engine::Ref<engine::Slider> G::*bar;
};

namespace {

// The order is relied on: the four upgrade operations pick their row by position, and the kind
// passed to upgrade_name and upgraded is the same position.
const std::array<G::Upgrade, 4> kUpgrades{{
    {"Speed", &A::speed_value, &A::max_speed, &A::speed_level, &racekit::RosterBike::speed_step, k::SpeedLevel, k::Speed, &G::speed_price_text,
     &G::speed_upgrade_button, &G::speed_bar},
    {"Braking", &A::braking_value, &A::max_braking, &A::braking_level, &racekit::RosterBike::braking_step, k::BrakingLevel, k::Braking, &G::braking_price_text,
     &G::braking_upgrade_button, &G::braking_bar},
    {"Handling", &A::handling_value, &A::max_handling, &A::handling_level, &racekit::RosterBike::handling_step, k::HandlingLevel, k::Handling, &G::handling_price_text,
     &G::handling_upgrade_button, &G::handling_bar},
    {"Torque", &A::torque_value, &A::max_torque, &A::torque_level, &racekit::RosterBike::torque_step, k::TorqueLevel, k::Torque, &G::torque_price_text,
     &G::torque_upgrade_button, &G::torque_bar},
}};

// For an upgrade the event's item name is the attribute, so the bike's name has to be added
// separately. The event is taken by value and the changed copy returned.
engine::GameEvent upgrade_event(engine::GameEvent e, const BikeAttributes& bike) {
    e.bike = bike.bike_name;
    return e;
}

std::string speed_caption(int32_t speed) { return "Max " + std::to_string(speed) + "Km/h"; }

}  // namespace

// The division comes first and drops the remainder: level 3 of a bike priced 2550 costs 3 × 25 ×
// 10 = 750, and a bike priced below 100 gives 0. The product is formed in 64 bits before it is
// clamped.
int32_t upgrade_price(int32_t level, int32_t bike_price) {
    return engine::saturate_i32(int64_t{level} * (bike_price / 100) * 10);
}

// A kind outside 0 to 3 makes at() throw; a negative one turns into a huge index and is caught the
// same way.
const char* upgrade_name(int kind) { return kUpgrades.at(static_cast<size_t>(kind)).name; }

// A preview only: neither the bike, the wallet nor the store is changed, and ownership and coins
// are not looked at. When the answer is false, out is left untouched.
bool GarageManager::upgraded(int32_t number, int kind, BikeAttributes& out) const {
    const G::Upgrade& u = kUpgrades.at(static_cast<size_t>(kind));
    if (number < 0 || static_cast<size_t>(number) >= bike_attributes.size() || static_cast<size_t>(number) >= roster_.size())
        return false;
    const BikeAttributes& bike = bike_attributes[static_cast<size_t>(number)];
    // With a cap of 80 and a step of 5, a value of 80 still passes and comes out as 85; at 85
    // nothing more is offered.
    if (bike.*u.value > bike.*u.cap) return false;  // as the garage's own purchase
    out = bike;
    out.*u.level = engine::saturating_add(bike.*u.level, 1);
    out.*u.value = engine::saturating_add(bike.*u.value, roster_[static_cast<size_t>(number)].*u.step);
    return true;
}

void GarageManager::describe(engine::ClassBuilder<GarageManager>& b) {
    b.field("bikes", &G::bikes);
    b.field("_playerProfileHandler", &G::player_profile_handler);
    b.field("speedBar", &G::speed_bar);
    b.field("handlingBar", &G::handling_bar);
    b.field("breakingBar", &G::braking_bar);
    b.field("torqueBar", &G::torque_bar);
    b.field("bikeAttributes", &G::bike_attributes);
    b.field("SelectBikeButton", &G::select_bike_button);
    b.field("UnlockBikeButton", &G::unlock_bike_button);
    b.field("UpgradeBikeButton", &G::upgrade_bike_button);
    b.field("BikeName", &G::bike_name);
    b.field("LockStatus", &G::lock_status);
    b.field("PriceText", &G::price_text);
    b.field("currentBike", &G::current_bike);
    b.field("NotEnoughCoinsPnl", &G::not_enough_coins_panel);
    b.field("selectedBike", &G::selected_bike);
    b.field("UpgradePnll", &G::upgrade_panel);
    b.field("SpeedPriceText", &G::speed_price_text);
    b.field("HandlingPriceText", &G::handling_price_text);
    b.field("breakingpriceText", &G::braking_price_text);
    b.field("torquePriceText", &G::torque_price_text);
    b.field("BikeImage", &G::bike_image);
    b.field("speedText", &G::speed_text);
    b.field("SpeedUpgradeButton", &G::speed_upgrade_button);
    b.field("BrakingUpgrade", &G::braking_upgrade_button);
    b.field("torqueUpgrade", &G::torque_upgrade_button);
    b.field("handlingUpgrade", &G::handling_upgrade_button);
    b.op("ChangeCurrntBike", &G::change_current_bike);
    b.op("UnlockBike", &G::unlock_bike);
    b.op("SelectBike", &G::select_bike);
    b.op("GetAllBIkeDataFromPrefrences", &G::get_all_bike_data_from_preferences);
    b.op("UpgradeButton", &G::upgrade_button);
    b.op("DeactiveUpgradePnl", &G::deactivate_upgrade_panel);
    b.op("SpeedUpgrade", &G::speed_upgrade);
    b.op("BreakingUpgrade", &G::braking_upgrade);
    b.op("HandlingUpgrade", &G::handling_upgrade);
    b.op("TorqueUpgrade", &G::torque_upgrade);
}

void GarageManager::on_start() {
    try {
        // If the read throws, roster_ stays empty and the garage still opens for browsing, but
        // buy_level and upgraded then find no row and offer nothing.
        roster_ = racekit::read_bike_roster(world().catalog());
    } catch (const std::exception& e) {
        log().error(std::string("GarageManager: ") + e.what());
    }
    get_all_bike_data_from_preferences();
}

BikeAttributes& GarageManager::current() { return engine::at(bike_attributes, current_bike); }

// Also registered as an operation, so it can run again after start; values already in memory then
// serve as the fallbacks.
void GarageManager::get_all_bike_data_from_preferences() {
    const auto& prefs = world().store();
    for (size_t n = 0; n < bike_attributes.size(); ++n) {
        BikeAttributes& bike = bike_attributes[n];
        const auto i = static_cast<int32_t>(n);
        for (const auto& u : kUpgrades) {
            bike.*u.value = u.value_key.read(prefs, i, bike.*u.value);
            bike.*u.level = u.level_key.read(prefs, i);
        }
        bike.locked_status = k::LockStatus.read(prefs, i, bike.locked_status);
        bike.lock_image->set_active(bike.locked_status == 0);
    }
    // Shown only after the loop, because the bars and buttons depend on the values and ownership
    // just read.
    BikeAttributes& bike = current();
    show_stats(bike);
    bike.bike_model->set_active(true);
    bike.selected_bike_image->set_active(true);
    bike_name->text = bike.bike_name;
    show_lock(bike);
}

// The bars get the raw values, so their scale is whatever range the sliders have. Speed alone has
// a caption to keep in step as well.
void GarageManager::show_stats(const BikeAttributes& bike) {
    speed_bar->set_value(static_cast<float>(bike.speed_value));
    speed_text->text = speed_caption(bike.speed_value);
    handling_bar->set_value(static_cast<float>(bike.handling_value));
    braking_bar->set_value(static_cast<float>(bike.braking_value));
    torque_bar->set_value(static_cast<float>(bike.torque_value));
}

void GarageManager::show_lock(const BikeAttributes& bike) {
    const bool owned = bike.locked_status != 0;
    bike.lock_image->set_active(!owned);
    select_bike_button->interactable = owned;
    // Unlock and upgrade are opposites: exactly one of the two buttons is active for a bike. The
    // price text is left as it was when the bike is owned.
    unlock_bike_button->game_object().set_active(!owned);
    upgrade_bike_button->game_object().set_active(owned);
    lock_status->text = owned ? "UnLocked" : "Locked";
    if (!owned) price_text->text = std::to_string(bike.bike_price);
}

void GarageManager::change_current_bike(int32_t BikeNo) {
    BikeAttributes& next = engine::at(bike_attributes, BikeNo);  // refused before anything changes
    audio::play_menu_sound(world(), "CrossButtonSound");
    BikeAttributes& shown = current();
    // The old bike is turned off before the new one is turned on. unlock_bike calls this with the
    // bike already shown, so both references name the same record, and the reverse order would
    // leave it hidden.
    shown.selected_bike_image->set_active(false);
    shown.bike_model->set_active(false);
    current_bike = BikeNo;
    next.selected_bike_image->set_active(true);
    show_stats(next);
    next.bike_model->set_active(true);
    bike_name->text = next.bike_name;
    show_lock(next);
}

// Both refusals return before the wallet, the record or the store is touched.
void GarageManager::unlock_bike() {
    BikeAttributes& bike = current();
    PlayerProfileHandler& wallet = *player_profile_handler;
    auto& events = world().events();
    if (bike.locked_status != 0) {  // nothing is charged twice
        events.push(engine::refused(engine::Item::Bike, bike.bike_name, "owned already"));
        return;
    }
    if (wallet.total_coins < bike.bike_price) {
        not_enough_coins_panel->set_active(true);
        audio::play_menu_sound(world(), "NotEnoughCoinsSound");
        // The last argument is the shortfall: a price of 500 against 380 coins reports 120.
        events.push(engine::refused(engine::Item::Bike, bike.bike_name, "not enough coins", bike.bike_price - wallet.total_coins));
        return;
    }
    audio::play_menu_sound(world(), "BuySuccessSound");
    wallet.charge(bike.bike_price, "purchase");
    bike.locked_status = 1;
    k::LockStatus.write(world().store(), current_bike, 1);
    events.push(engine::bought(engine::Item::Bike, bike.bike_name, bike.bike_price));
    // Shows the same bike again to refresh its lock image and buttons; locked_status must already
    // be 1 by now, since show_lock reads it.
    change_current_bike(current_bike);
}

// Writes the values even for a never-upgraded bike, so the race reads the
// roster's speed rather than its own fallback.
void GarageManager::select_bike() {
    const BikeAttributes& bike = current();
    // Browsing moves current_bike and leaves selected_bike alone, so the two may differ until the
    // next selection.
    selected_bike = current_bike;
    auto& prefs = world().store();
    k::CurrentBike.write(prefs, current_bike);
    k::Speed.write(prefs, selected_bike, bike.speed_value);
    k::Braking.write(prefs, selected_bike, bike.braking_value);
    k::Handling.write(prefs, selected_bike, bike.handling_value);
    k::Torque.write(prefs, selected_bike, bike.torque_value);
    world().events().push(engine::selected(engine::Item::Bike, bike.bike_name));
}

// Opens the panel and also serves as its refresh: buy_level calls it after a sale to work out
// prices and buttons again.
void GarageManager::upgrade_button() {
    BikeAttributes& bike = current();
    audio::play_menu_sound(world(), "Button");
    bike.bike_model->set_active(false);
    upgrade_panel->set_active(true);
    bike_image->sprite = bike.bike_sprite;
    for (const auto& u : kUpgrades) {
        // The step is added after this test, so the last level may pass the cap by one step.
        const bool offered = bike.*u.value <= bike.*u.cap;
        // A price is written only while a level is offered; otherwise the label keeps its last
        // text.
        if (offered) (this->*u.price_label)->text = std::to_string(upgrade_price(bike.*u.level, bike.bike_price));
        (this->*u.button)->interactable = offered;
    }
}

void GarageManager::deactivate_upgrade_panel() {
    BikeAttributes& bike = current();
    audio::play_menu_sound(world(), "BackButtonSound");
    bike.bike_model->set_active(true);
    upgrade_panel->set_active(false);
}

// The cap, the roster row and the coins are checked in that order before anything is charged, so a
// refused press changes neither the bike nor the store.
void GarageManager::buy_level(const Upgrade& u) {
    BikeAttributes& bike = current();
    PlayerProfileHandler& wallet = *player_profile_handler;
    auto& events = world().events();
    if (bike.*u.value > bike.*u.cap) {  // past the cap: no level is for sale, whatever pressed
        events.push(upgrade_event(engine::refused(engine::Item::Upgrade, u.name, "at its cap"), bike));
        return;
    }
    if (static_cast<size_t>(current_bike) >= roster_.size()) {  // no row to say what a level adds: nothing is sold
        log().error("GarageManager: bike " + std::to_string(current_bike) + " has no row in the roster");
        return;
    }
    // Taken from the level before it is raised: a bike priced 2000 at level 2 pays 2 × 20 × 10 =
    // 400, and the next level is then quoted at 600.
    const int32_t price = upgrade_price(bike.*u.level, bike.bike_price);
    if (wallet.total_coins < price) {
        not_enough_coins_panel->set_active(true);
        log().info("Not Enough Coins");
        audio::play_menu_sound(world(), "NotEnoughCoinsSound");
        events.push(upgrade_event(engine::refused(engine::Item::Upgrade, u.name, "not enough coins", price - wallet.total_coins), bike));
        return;
    }
    audio::play_menu_sound(world(), "BuySuccessSound");
    wallet.charge(price, "upgrade");
    // Kept because the value is overwritten below and the event reports it from before and after
    // the sale.
    const int32_t was = bike.*u.value;
    bike.*u.level = engine::saturating_add(bike.*u.level, 1);
    (this->*u.price_label)->text = std::to_string(price);
    auto& prefs = world().store();
    u.level_key.write(prefs, current_bike, bike.*u.level);
    // The step comes from this bike's own roster row, so the same upgrade can add different
    // amounts on different bikes. The sum saturates instead of overflowing.
    bike.*u.value = engine::saturating_add(bike.*u.value, roster_[static_cast<size_t>(current_bike)].*u.step);
    u.value_key.write(prefs, current_bike, bike.*u.value);
    engine::GameEvent e = upgrade_event(engine::bought(engine::Item::Upgrade, u.name, price), bike);
    e.before = was;
    e.after = bike.*u.value;
    events.push(e);
    // Runs after the level and value are raised, so it quotes the next price over the one just
    // paid. If the cap has now been passed, it disables the button and the paid price stays on the
    // label.
    upgrade_button();
    (this->*u.bar)->set_value(static_cast<float>(bike.*u.value));
    // Comparing the member pointer picks out the speed row, the only one with a caption beside its
    // bar.
    if (u.value == &A::speed_value) speed_text->text = speed_caption(bike.speed_value);
}

// Each of these four names its row of kUpgrades by position, so a reordered table would sell the
// wrong attribute.
void GarageManager::speed_upgrade() { buy_level(kUpgrades[0]); }
void GarageManager::braking_upgrade() { buy_level(kUpgrades[1]); }
void GarageManager::handling_upgrade() { buy_level(kUpgrades[2]); }
void GarageManager::torque_upgrade() { buy_level(kUpgrades[3]); }

THROTTLE_COMPONENT(GarageManager)

}  // namespace menu
