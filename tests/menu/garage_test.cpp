/*
 * Plays the garage screen of the main menu by pressing its buttons, then checks the sounds heard,
 * the widgets shown and the keys stored. A test seeds coins or saved stats before the menu opens,
 * since the menu reads them while starting. Draining heard() and log() between steps matters,
 * because each call returns what has gathered since the last one. Refusals are proved by comparing
 * whole-store snapshots from before and after the press. The later tests call the garage's methods
 * directly, to reach cases its buttons hide, and compare the stat bars with the roster.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <string>
#include <vector>

#include "menu/garage_manager.h"
#include "menu_world.h"

namespace {

using menu_test::MenuWorld;

const std::string G = "Menu/Garage";
const std::string U = "Menu/Garage/UpgradePnl";

// Coins must be stored before open(), which is when the menu loads them. Marking the player as
// returning keeps the first-start name panel away, and the closing heard() drops the sounds of
// getting here, so a test hears only its own presses.
void open_garage(MenuWorld& m, int coins) {
    m.returning_player();
    m.store().set_int("TotalCoins", coins);
    m.open();
    m.press("Menu/Home/PlayButton");
    m.heard();
}

// The slider holds the stat in its own units, not a fraction, so a bar can be compared directly
// with stored values.
float bar(MenuWorld& m, const std::string& path) { return m.obj(path).get_component<engine::Slider>()->value(); }

// Bike 1 (Street 250) costs 900.
TEST(Garage, BuyingWithExactlyThePriceOwnsTheBike) {
    MenuWorld m;
    open_garage(m, 900);
    m.press(G + "/Bike1Button");
    EXPECT_EQ(m.heard(), std::vector<std::string>{"CrossButtonSound"});
    EXPECT_EQ(m.text(G + "/LockStatus"), "Locked");
    EXPECT_EQ(m.text(G + "/Price"), "900");
    EXPECT_FALSE(m.pressable(G + "/SelectButton"));

    m.press(G + "/BuyButton");
    // Hearing the earlier click at the first check emptied the list, so both sounds here come from
    // the purchase, in this order.
    EXPECT_EQ(m.heard(), (std::vector<std::string>{"BuySuccessSound", "CrossButtonSound"}));
    // The fallback of -1 keeps a missing key from passing for an empty purse.
    EXPECT_EQ(m.store().get_int("TotalCoins", -1), 0);
    EXPECT_EQ(m.text(G + "/Coins"), "0");
    EXPECT_EQ(m.store().get_int("LockStatus1"), 1);
    // Owning is not selecting: the purchase writes the lock key, and the chosen bike waits for the
    // Select button.
    EXPECT_FALSE(m.store().has_key("CurrentBike"));
    EXPECT_EQ(m.text(G + "/LockStatus"), "UnLocked");
    EXPECT_TRUE(m.pressable(G + "/SelectButton"));
    EXPECT_FALSE(m.active(G + "/BuyButton"));
    EXPECT_TRUE(m.active(G + "/UpgradeButton"));
    EXPECT_FALSE(m.active(G + "/Bike1Lock"));
    EXPECT_TRUE(m.active(G + "/Showcase/BikeModel1"));
}

TEST(Garage, OneCoinShortRefusesAndChangesNothing) {
    MenuWorld m;
    open_garage(m, 899);
    m.press(G + "/Bike1Button");
    m.heard();
    // Taken once the locked bike is on show, so any difference later can only come from the
    // refused purchase.
    const auto before = m.snapshot();
    m.press(G + "/BuyButton");
    EXPECT_EQ(m.heard(), std::vector<std::string>{"NotEnoughCoinsSound"});
    EXPECT_TRUE(m.active(G + "/NotEnoughCoinsPnl"));
    EXPECT_EQ(m.snapshot(), before);
    EXPECT_EQ(m.text(G + "/Coins"), "899");
    EXPECT_EQ(m.text(G + "/LockStatus"), "Locked");
    m.press(G + "/NotEnoughCoinsPnl/CloseButton");
    EXPECT_FALSE(m.active(G + "/NotEnoughCoinsPnl"));
}

TEST(Garage, SelectingANeverUpgradedBikeStoresItsRosterValues) {
    MenuWorld m;
    open_garage(m, 0);
    // Expected values come from the live roster, so retuning the bike's braking, handling or
    // torque does not break this test; only the 70 in the label is fixed.
    const auto& bike = m.component<menu::GarageManager>().bike_attributes.at(0);
    m.press(G + "/SelectButton");
    EXPECT_EQ(m.store().get_int("CurrentBike", -1), 0);
    EXPECT_EQ(m.store().get_int("Speed0"), bike.speed_value);
    // The stored key is spelled "Breaking" while the field says braking; the key has to match
    // letter for letter.
    EXPECT_EQ(m.store().get_int("Breaking0"), bike.braking_value);
    EXPECT_EQ(m.store().get_int("Handling0"), bike.handling_value);
    EXPECT_EQ(m.store().get_int("Torque0"), bike.torque_value);
    EXPECT_EQ(m.text(G + "/SpeedText"), "Max 70Km/h");
}

TEST(Garage, EmptyStoreShowsTheRosterAndWritesNothing) {
    MenuWorld m;
    m.open();
    auto& garage = m.component<menu::GarageManager>();
    for (size_t i = 0; i < garage.bike_attributes.size(); ++i) {
        const auto& b = garage.bike_attributes[i];
        EXPECT_EQ(m.active(G + "/Bike" + std::to_string(i) + "Lock"), b.locked_status == 0) << i;
        // Four stats at level 1 each add up to 4.
        EXPECT_EQ(b.speed_level + b.braking_level + b.handling_level + b.torque_level, 4) << i;
    }
    // Loading falls back to the roster without saving it; these keys appear only once the player
    // acts.
    EXPECT_FALSE(m.store().has_key("Speed0"));
    EXPECT_FALSE(m.store().has_key("LockStatus0"));
}

TEST(Garage, UpgradePriceIsLevelTimesAHundredthOfThePriceTimesTen) {
    struct Case {
        int32_t level, bike_price, expect;
    };
    // The division comes first and drops the remainder: 2550 / 100 is 25, so level 1 costs 1 * 25
    // * 10 = 250, not 255. A price below 100 gives 0, which is why even level 40 of a 99-coin bike
    // is free.
    const Case cases[] = {
        {1, 5000, 500}, {2, 5000, 1000}, {3, 5000, 1500},
        {1, 2550, 250}, {2, 2550, 500},  {3, 2550, 750},
        {1, 99, 0},     {40, 99, 0},
        {INT_MAX, INT_MAX, INT_MAX},     // saturates instead of wrapping
        {INT_MAX, -INT_MAX, INT_MIN},
    };
    for (const Case& c : cases) EXPECT_EQ(menu::upgrade_price(c.level, c.bike_price), c.expect) << c.level << " x " << c.bike_price;
}

// Bike 0 (Rookie 125, price 300) upgrades for 30, 60, 90, ...
TEST(Garage, EachAttributeRisesByItsStepUnderItsOwnKeys) {
    // Each row ties one button to the label, keys and bar it must change. The key spellings,
    // "BreakingLevel0" and "TorqueLvel0" included, are the ones saves use.
    struct Case {
        const char* button;
        const char* price_label;
        const char* level_key;
        const char* value_key;
        const char* bar;
        int step;
    };
    const Case cases[] = {
        {"SpeedUpgradeButton", "SpeedPrice", "SpeedLevel0", "Speed0", "SpeedBar", 3},
        {"BrakingUpgradeButton", "BrakingPrice", "BreakingLevel0", "Breaking0", "BrakingBar", 2},
        {"HandlingUpgradeButton", "HandlingPrice", "HandlingLevel0", "Handling0", "HandlingBar", 2},
        {"TorqueUpgradeButton", "TorquePrice", "TorqueLvel0", "Torque0", "TorqueBar", 2},
    };
    for (const Case& c : cases) {
        MenuWorld m;
        // A fresh world with 30 coins affords exactly one first upgrade, so no row can lean on the
        // one before.
        open_garage(m, 30);
        const float start = bar(m, G + "/" + c.bar);
        m.press(G + "/UpgradeButton");
        EXPECT_EQ(m.heard(), std::vector<std::string>{"Button"});
        EXPECT_TRUE(m.active(U));
        EXPECT_FALSE(m.active(G + "/Showcase/BikeModel0"));
        EXPECT_EQ(m.text(U + "/" + c.price_label), "30");

        m.press(U + "/" + c.button);
        EXPECT_EQ(m.heard(), (std::vector<std::string>{"BuySuccessSound", "Button"})) << c.button;
        EXPECT_EQ(m.store().get_int("TotalCoins", -1), 0);
        EXPECT_EQ(m.store().get_int(c.level_key), 2) << c.level_key;
        // For speed this is 70 + 3 = 73.
        EXPECT_EQ(m.store().get_int(c.value_key), static_cast<int>(start) + c.step) << c.value_key;
        EXPECT_EQ(bar(m, G + "/" + c.bar), start + static_cast<float>(c.step));
        // Now at level 2, the next one costs 2 * (300 / 100) * 10 = 60.
        EXPECT_EQ(m.text(U + "/" + c.price_label), "60");
    }
    MenuWorld m;
    open_garage(m, 30);
    m.press(G + "/UpgradeButton");
    m.press(U + "/SpeedUpgradeButton");
    EXPECT_EQ(m.text(G + "/SpeedText"), "Max 73Km/h");
    EXPECT_FALSE(m.store().has_key("TorqueLevel0"));
}

TEST(Garage, LastLevelMayPassTheCapByOneStep) {
    MenuWorld m;
    // The stored speed replaces the roster's 70, one step of 3 below the cap. No level is stored,
    // so the level is still 1 and the first price 30.
    m.store().set_int("Speed0", 73);  // the cap of bike 0 is 76
    open_garage(m, 1000);
    m.press(G + "/UpgradeButton");
    m.press(U + "/SpeedUpgradeButton");
    EXPECT_EQ(m.store().get_int("Speed0"), 76);
    // Sitting exactly on the cap still allows a purchase; only a value above it, 79 against 76,
    // closes the button.
    EXPECT_TRUE(m.pressable(U + "/SpeedUpgradeButton"));
    m.press(U + "/SpeedUpgradeButton");
    EXPECT_EQ(m.store().get_int("Speed0"), 79);
    EXPECT_FALSE(m.pressable(U + "/SpeedUpgradeButton"));
    EXPECT_EQ(m.text(U + "/SpeedPrice"), "60");  // the price just paid stays
    EXPECT_EQ(m.store().get_int("TotalCoins"), 1000 - 30 - 60);
    // Reopening redraws the panel, and the label must still not move on to 90, the price level 3
    // would have.
    m.press(U + "/CloseButton");
    m.press(G + "/UpgradeButton");
    EXPECT_EQ(m.text(U + "/SpeedPrice"), "60");
}

TEST(Garage, UpgradeShortOfCoinsIsRefused) {
    MenuWorld m;
    open_garage(m, 29);
    m.press(G + "/UpgradeButton");
    m.heard();
    // The log is emptied too, so the refusal's message has to be the only line found below.
    m.log();
    const auto before = m.snapshot();
    m.press(U + "/SpeedUpgradeButton");
    EXPECT_EQ(m.heard(), std::vector<std::string>{"NotEnoughCoinsSound"});
    EXPECT_EQ(m.log(), std::vector<std::string>{"Not Enough Coins"});
    EXPECT_TRUE(m.active(G + "/NotEnoughCoinsPnl"));
    EXPECT_EQ(m.snapshot(), before);
}

// What the race reads: "CurrentBike" and "Speed" + that number.
TEST(Garage, BoughtTopSpeedOfTheSelectedBikeIsWhatTheRaceReads) {
    MenuWorld m;
    // Bike 1 costs 900 and its first speed level 1 * (900 / 100) * 10 = 90, which leaves nothing
    // over.
    open_garage(m, 900 + 90);
    m.press(G + "/Bike1Button");
    m.press(G + "/BuyButton");
    // Selecting first stores the roster speed under "Speed1", so the upgrade has to overwrite that
    // same key for the race to see it.
    m.press(G + "/SelectButton");
    m.press(G + "/UpgradeButton");
    m.press(U + "/SpeedUpgradeButton");
    EXPECT_EQ(m.store().get_int("CurrentBike"), 1);
    EXPECT_EQ(m.store().get_int("Speed1"), 143);
    EXPECT_EQ(m.store().get_int("TotalCoins", -1), 0);

    // A new world on the same store shows what was really saved rather than what the old garage
    // held in memory.
    m.restart();
    m.open();
    EXPECT_EQ(m.component<menu::GarageManager>().current_bike, 0) << "the garage opens on its starting bike";
    EXPECT_EQ(m.component<menu::GarageManager>().bike_attributes.at(1).speed_value, 143);
    // Opening on bike 0 must not overwrite the player's choice.
    EXPECT_EQ(m.store().get_int("CurrentBike"), 1);
}

TEST(Garage, BikeNumberOutsideTheRosterIsRefused) {
    MenuWorld m;
    open_garage(m, 0);
    auto& garage = m.component<menu::GarageManager>();
    engine::Arg arg;
    arg.kind = engine::ArgKind::Int;
    arg.i = 5;
    // Invoking the operation by name allows a number that no bike button passes. The name must
    // match the registered spelling, since the lookup result is dereferenced unchecked.
    m.world().invoke(garage, *garage.class_info().find_op("ChangeCurrntBike"), arg);
    EXPECT_EQ(m.log().size(), 1u);
    EXPECT_EQ(garage.current_bike, 0);
    EXPECT_TRUE(m.active(G + "/Showcase/BikeModel0"));
    EXPECT_EQ(m.heard(), std::vector<std::string>{});
}

}  // namespace

namespace {

// However the operation is reached, what is owned is not sold again.
TEST(Garage, NothingOwnedIsChargedForAgain) {
    MenuWorld m;
    open_garage(m, 100000);
    auto& garage = m.component<menu::GarageManager>();
    m.press(G + "/Bike1Button");
    m.press(G + "/BuyButton");
    const int32_t after_buying = m.store().get_int("TotalCoins");
    // The Buy button is hidden once the bike is owned, so the method is called directly to test
    // its own guard.
    garage.unlock_bike();
    EXPECT_EQ(m.store().get_int("TotalCoins"), after_buying);

    menu::BikeAttributes& bike = garage.bike_attributes.at(1);
    bike.speed_value = bike.max_speed + 1;  // every speed level bought
    const auto before = m.snapshot();
    garage.speed_upgrade();
    EXPECT_EQ(m.snapshot(), before);
    EXPECT_EQ(m.store().get_int("TotalCoins"), after_buying);
}

}  // namespace

namespace {

// The four bars compare across bikes: each on the range its own stat spans
// over the whole roster, the most an upgrade can reach included, so no bar is
// ever clamped, and the bike lowest in every stat reads alike on all four.
TEST(GarageBars, EachStatsBarSpansItsRangeOverEveryBike) {
    MenuWorld m;
    open_garage(m, 0);
    const menu::GarageManager& g = m.component<menu::GarageManager>();
    // Member pointers let one loop check all four stats: value is where a bike stands now, cap the
    // limit its upgrades are measured against.
    struct Stat {
        const char* bar;
        int32_t menu::BikeAttributes::*value;
        int32_t menu::BikeAttributes::*cap;
        int32_t step;  // an upgrade's: the last one may pass the cap by it
    } stats[] = {{"SpeedBar", &menu::BikeAttributes::speed_value, &menu::BikeAttributes::max_speed, 3},
                 {"BrakingBar", &menu::BikeAttributes::braking_value, &menu::BikeAttributes::max_braking, 2},
                 {"HandlingBar", &menu::BikeAttributes::handling_value, &menu::BikeAttributes::max_handling, 2},
                 {"TorqueBar", &menu::BikeAttributes::torque_value, &menu::BikeAttributes::max_torque, 2}};
    std::vector<float> lowest;
    for (const Stat& s : stats) {
        const engine::Slider& bar = *m.obj(G + "/" + s.bar).get_component<engine::Slider>();
        int32_t low = INT32_MAX, high = INT32_MIN;
        for (const menu::BikeAttributes& b : g.bike_attributes) {
            low = std::min(low, b.*s.value);
            // The cap plus one step is the most a stat can reach: bike 0's speed cap of 76 allows
            // 79.
            high = std::max(high, b.*s.cap + s.step);
        }
        // Strictly below, because a minimum equal to the lowest value would draw an empty bar.
        EXPECT_LT(bar.min_value, static_cast<float>(low)) << s.bar << ": the lowest still shows a bar";
        EXPECT_GE(bar.max_value, static_cast<float>(high)) << s.bar << ": the highest fits";
        EXPECT_LE(bar.max_value, static_cast<float>(high) * 1.05f) << s.bar << ": the highest fills it";
        // The share of the bar that the roster's lowest value fills, from 0 to 1.
        lowest.push_back((static_cast<float>(low) - bar.min_value) / (bar.max_value - bar.min_value));
    }
    // The starting bike's 70 km/h as long a bar as its braking's 30: both the roster's lowest.
    for (size_t i = 1; i < lowest.size(); ++i) EXPECT_NEAR(lowest[i], lowest[0], 0.02f) << stats[i].bar;
}

}  // namespace
