#pragma once
// The garage: browse the bike roster, buy a locked bike, select an owned one
// for racing, and the upgrade panel that raises a bike's four values.

#include <cstdint>
#include <vector>

#include "menu/bike_attributes.h"
#include "platform/engine/component.h"
#include "platform/engine/widgets.h"
#include "platform/racekit/bike_roster.h"

namespace menu {

// A forward declaration is enough because only a Ref to the class is held here; the source file
// includes the full header to use the wallet.
class PlayerProfileHandler;

class GarageManager : public engine::Component {
    THROTTLE_CLASS(GarageManager)
public:
    static void describe(engine::ClassBuilder<GarageManager>& b);

    std::vector<engine::Ref<engine::GameObject>> bikes;
    engine::Ref<PlayerProfileHandler> player_profile_handler;
    engine::Ref<engine::Slider> speed_bar;
    engine::Ref<engine::Slider> handling_bar;
    engine::Ref<engine::Slider> braking_bar;
    engine::Ref<engine::Slider> torque_bar;
    std::vector<BikeAttributes> bike_attributes;
    engine::Ref<engine::Button> select_bike_button;
    engine::Ref<engine::Button> unlock_bike_button;
    engine::Ref<engine::Button> upgrade_bike_button;
    engine::Ref<engine::Label> bike_name;
    engine::Ref<engine::Label> lock_status;
    engine::Ref<engine::Label> price_text;
    int32_t current_bike = 0;
    engine::Ref<engine::GameObject> not_enough_coins_panel;
    int32_t selected_bike = 0;
    engine::Ref<engine::GameObject> upgrade_panel;
    engine::Ref<engine::Label> speed_price_text;
    engine::Ref<engine::Label> handling_price_text;
    engine::Ref<engine::Label> braking_price_text;
    engine::Ref<engine::Label> torque_price_text;
    engine::Ref<engine::Image> bike_image;
    engine::Ref<engine::Label> speed_text;
    engine::Ref<engine::Button> speed_upgrade_button;
    engine::Ref<engine::Button> braking_upgrade_button;
    engine::Ref<engine::Button> torque_upgrade_button;
    engine::Ref<engine::Button> handling_upgrade_button;

    void on_start() override;

    void change_current_bike(int32_t BikeNo);
    void unlock_bike();
    void select_bike();
    void get_all_bike_data_from_preferences();

    void upgrade_button();
    void deactivate_upgrade_panel();
    void speed_upgrade();
    void braking_upgrade();
    void handling_upgrade();
    void torque_upgrade();

    struct Upgrade;
    // Bike `number` as it would be after buying one level of upgrade `kind`
    // (of kUpgradeKinds); false when none is for sale.
    bool upgraded(int32_t number, int kind, BikeAttributes& out) const;

private:
    BikeAttributes& current();
    void show_stats(const BikeAttributes& bike);
    void show_lock(const BikeAttributes& bike);
    void buy_level(const Upgrade& u);

    std::vector<racekit::RosterBike> roster_;  // what each level of an upgrade adds
};

// The next level's price: level × (price ÷ 100) × 10, kept within 32 bits.
int32_t upgrade_price(int32_t level, int32_t bike_price);

// The upgrades the garage sells, in its order: "Speed", "Braking", "Handling", "Torque".
inline constexpr int kUpgradeKinds = 4;
const char* upgrade_name(int kind);

}  // namespace menu
