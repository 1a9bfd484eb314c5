/*
 * Steps through the five riders by button and by dragging the list, and checks buying, storing and
 * leaving the screen. The rider number and the list move separately: a press changes the number at
 * once, while the picture, name and price follow on a later frame when the list has stopped. Tests
 * therefore run frames between presses, except where the gap itself is under test. The way into
 * the screen matters as well, because Next leads back home or on to the career ladder depending on
 * it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "menu/character_manager.h"
#include "menu/player_profile_handler.h"
#include "menu/zelk_menu.h"
#include "menu_world.h"

namespace {

using menu_test::MenuWorld;

const std::string R = "Menu/Riders";

// Coming through the garage makes Next store the rider and go on; coming from Home makes it go
// back. The frame after the last press lets the screen finish its first drawing before its sounds
// are dropped.
void open_riders(MenuWorld& m, int coins, bool through_garage = false) {
    m.returning_player();
    m.store().set_int("TotalCoins", coins);
    m.open();
    if (through_garage) {
        m.press("Menu/Home/PlayButton");
        m.press("Menu/Garage/NextButton");
    } else {
        m.press("Menu/Home/RidersButton");
    }
    m.world().frame();
    m.heard();
}

// A step button steps the rider and the list; the redraw waits for the list to stop.
void step(MenuWorld& m, const char* button) {
    m.press(R + "/" + button);
    m.world().frame();
}

TEST(Riders, SteppingStopsAtTheEndsWithoutARedraw) {
    MenuWorld m;
    open_riders(m, 0);
    auto& riders = m.component<menu::CharacterManager>();
    // Rider 0 is the first, so the press is ignored, and silence shows that nothing was redrawn.
    step(m, "LeftButton");
    EXPECT_EQ(riders.current_character, 0);
    EXPECT_EQ(m.heard(), std::vector<std::string>{});

    for (int i = 0; i < 4; ++i) step(m, "RightButton");
    EXPECT_EQ(riders.current_character, 4);
    // One sound for each of the four steps from 0 to 4, so no step was skipped or drawn twice.
    EXPECT_EQ(m.heard(), std::vector<std::string>(4, "CrossButtonSound"));
    EXPECT_EQ(m.text(R + "/RiderName"), "Storm");
    EXPECT_TRUE(m.active(R + "/RiderModels/RiderModel4"));
    EXPECT_FALSE(m.active(R + "/RiderModels/RiderModel3"));
    // A dim cover lies on every rider but the current one.
    EXPECT_TRUE(m.active(R + "/Rider3Dim"));
    EXPECT_FALSE(m.active(R + "/Rider4Dim"));

    step(m, "RightButton");
    EXPECT_EQ(riders.current_character, 4);
    EXPECT_EQ(m.heard(), std::vector<std::string>{});
}

TEST(Riders, BuyingWithExactlyThePricePlaysOnlyTheBuySound) {
    MenuWorld m;
    open_riders(m, 800);  // Luna costs 800
    step(m, "RightButton");
    m.heard();
    EXPECT_FALSE(m.pressable(R + "/SelectButton"));
    EXPECT_EQ(m.text(R + "/Price"), "800");
    m.press(R + "/BuyButton");
    // Unlike the garage, this screen plays no second sound after a purchase.
    EXPECT_EQ(m.heard(), std::vector<std::string>{"BuySuccessSound"});
    EXPECT_EQ(m.store().get_int("CharacterLock1"), 1);
    EXPECT_EQ(m.store().get_int("TotalCoins", -1), 0);
    EXPECT_TRUE(m.pressable(R + "/SelectButton"));
    EXPECT_FALSE(m.active(R + "/BuyButton"));
}

TEST(Riders, OneCoinShortRefusesAndChangesNothing) {
    MenuWorld m;
    open_riders(m, 799);
    step(m, "RightButton");
    m.heard();
    const auto before = m.snapshot();
    m.press(R + "/BuyButton");
    EXPECT_EQ(m.heard(), std::vector<std::string>{"NotEnoughCoinsSound"});
    EXPECT_TRUE(m.active(R + "/NotEnoughCoinsPnl"));
    EXPECT_EQ(m.snapshot(), before);
}

TEST(Riders, NextFromHomeGoesBackWithoutStoring) {
    MenuWorld m;
    open_riders(m, 0);
    step(m, "RightButton");
    m.heard();
    m.component<menu::CharacterManager>().next_button();
    // Screen 0 is Home; below, 5 is this screen and 6 the career ladder.
    EXPECT_EQ(m.component<menu::ZelkMenu>().current_screen, 0);
    EXPECT_TRUE(m.active("Menu/Home"));
    EXPECT_EQ(m.heard(), std::vector<std::string>{"BackButtonSound"});
    EXPECT_FALSE(m.store().has_key("CurrentCharacter"));
}

TEST(Riders, NextThroughTheGarageStoresTheRiderAndOpensTheLadder) {
    MenuWorld m;
    open_riders(m, 0, true);
    step(m, "RightButton");
    m.heard();
    m.component<menu::CharacterManager>().next_button();
    EXPECT_EQ(m.component<menu::ZelkMenu>().current_screen, 6);
    EXPECT_TRUE(m.active("Menu/Career"));
    EXPECT_EQ(m.heard(), std::vector<std::string>{"Button"});
    EXPECT_EQ(m.store().get_int("CurrentCharacter", -1), 1);
}

TEST(Riders, ShowingTheScreenAgainRewindsTheListButKeepsTheRider) {
    MenuWorld m;
    open_riders(m, 0);
    step(m, "RightButton");
    step(m, "RightButton");
    m.press(R + "/BackButton");
    m.press("Menu/Home/RidersButton");
    // The list returns to its first entry while the rider number stays at 2, so the two differ
    // until the next move.
    EXPECT_EQ(m.list(R + "/RiderList").centred, 0);
    EXPECT_EQ(m.component<menu::CharacterManager>().current_character, 2);
}

// A drag on the list is replayed as steps, so the rider shown follows the list.
TEST(Riders, DragOnTheListStepsTheRiderScreenAlong) {
    MenuWorld m;
    open_riders(m, 0);
    auto& riders = m.component<menu::CharacterManager>();
    m.drag(R + "/RiderList", 3);
    EXPECT_EQ(riders.current_character, 3);
    EXPECT_EQ(m.text(R + "/RiderName"), "Nova");
    // Dragging from 0 to 3 sounds like three presses of the right button.
    EXPECT_EQ(m.heard(), std::vector<std::string>(3, "CrossButtonSound"));
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(m.active(R + "/RiderModels/RiderModel" + std::to_string(i)), i == 3) << i;
        EXPECT_EQ(m.active(R + "/Rider" + std::to_string(i) + "Dim"), i != 3) << i;
    }
    // The flag has to be cleared once the drag is replayed, or later frames would replay it.
    EXPECT_FALSE(m.list(R + "/RiderList").drag_ended);

    m.drag(R + "/RiderList", 1);
    EXPECT_EQ(riders.current_character, 1);
    EXPECT_EQ(m.text(R + "/RiderName"), "Luna");
    m.heard();
    m.drag(R + "/RiderList", 1);
    EXPECT_EQ(m.heard(), std::vector<std::string>{}) << "a drag back onto the same rider redraws nothing";
}

// The stepping bound is five riders whatever the roster holds: numbers past a
// shorter roster are never drawn, bought or stored.
TEST(Riders, RiderPastAShortRosterIsNeverUsed) {
    MenuWorld m;
    open_riders(m, 100000, true);
    auto& riders = m.component<menu::CharacterManager>();
    // Only numbers 0 to 2 remain valid, yet three steps still reach 3, the first one past the end.
    riders.character_specification.resize(3);
    for (int i = 0; i < 3; ++i) step(m, "RightButton");
    EXPECT_EQ(riders.current_character, 3);
    m.heard();
    m.log();
    // Stepping on to 4 must pass quietly as well, with neither a sound nor an error.
    step(m, "RightButton");
    EXPECT_EQ(m.heard(), std::vector<std::string>{});
    EXPECT_EQ(m.log(), std::vector<std::string>{});

    const auto before = m.snapshot();
    // Both operations are refused with one log line each. Arriving through the garage matters
    // here, since from Home Next would merely go back and never try to store the rider.
    for (const char* op : {"UnlockWeapon", "NextButton"})
        m.world().invoke(riders, *riders.class_info().find_op(op), engine::Arg{});
    EXPECT_EQ(m.log().size(), 2u);
    EXPECT_EQ(m.snapshot(), before);
    EXPECT_EQ(m.component<menu::ZelkMenu>().current_screen, 5);
}

}  // namespace

namespace {

// Pressed before the list settles, Buy names the rider stepped to, while the
// screen still shows the one before: an owned rider must cost nothing.
TEST(Riders, BuyingBeforeTheListSettlesNeverChargesForAnOwnedRider) {
    MenuWorld m;
    open_riders(m, 0);
    // With the menu already open, coins go in through the wallet, which updates its own total and
    // the store together.
    m.component<menu::PlayerProfileHandler>().add_coins(10000);
    step(m, "RightButton");
    m.world().frame();
    // Enough frames for the list to come to rest, so Buy and the screen agree on Luna.
    for (int i = 0; i < 60; ++i) m.world().frame();
    m.press(R + "/BuyButton");  // Luna, 800
    ASSERT_EQ(m.store().get_int("TotalCoins"), 9200);
    step(m, "RightButton");
    for (int i = 0; i < 60; ++i) m.world().frame();
    // Pressed without step(), so no frame runs: the current rider is Luna again while the screen
    // still offers rider 2.
    m.press(R + "/LeftButton");  // back to Luna; the list has not moved yet
    m.press(R + "/BuyButton");
    // Still 10000 - 800: neither Luna a second time nor the rider on show was charged.
    EXPECT_EQ(m.store().get_int("TotalCoins"), 9200);
    EXPECT_EQ(m.component<menu::PlayerProfileHandler>().total_coins, 9200);
    EXPECT_EQ(m.store().get_int("CharacterLock2"), 0);
}

}  // namespace
