/*
 * Drives the free-play menu scene by pressing buttons, calling component methods by name and
 * running frames, then checks visibility, label text, tags, log lines, events and stored values.
 * The fixture opens the scene, runs one frame and empties the log, so its tests start from a
 * settled menu. Tests that must set a label or a store key before that first frame build their own
 * world instead. Ownership of a bike is read from its lock's tag, while coins, prices and upgrade
 * levels are read from the component. Object paths number bikes from 1, but the component's arrays
 * and the stored choices count from 0.
 */
#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "app/frontend/widget_layout.h"
#include "freeplay/ui_manager.h"
#include "freeplay_world.h"
#include "platform/engine/audio.h"
#include "platform/engine/events.h"

using freeplay_test::FreePlayWorld;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

namespace {

const std::string kGarage = "Canvas/Garage/";
const std::string kUpgrade = "Canvas/BikeUpgrade/";

std::string bike_model(int n) { return kGarage + "Models/Bike" + std::to_string(n); }
std::string base_stats(int n) { return kGarage + "Stats/Base" + std::to_string(n); }
// Levels run from 1 to 3 here. A bike at level 0 shows base_stats(n) instead, and the two are not
// shown together.
std::string garage_level(int n, int level) {
    return kGarage + "Stats/Bike" + std::to_string(n) + "Level" + std::to_string(level);
}
// The level is the one the next confirmation would reach: at level count 0 the preview is Next1.
// At the top count of 3 it stays at Next3.
std::string preview(int n, int level) {
    return kUpgrade + "Previews/Bike" + std::to_string(n) + "Next" + std::to_string(level);
}
// The lock's tag carries the state: LOCK until bought, then UNLOCK. Bike 1 is the one that starts
// unlocked.
std::string lock(int n) { return kGarage + "Locks/Bike" + std::to_string(n) + "Lock"; }

// The shipped free-play menu after its first frame.
class FreePlayMenu : public ::testing::Test {
protected:
    // The coin text is read during the first frame, so the component is not ready for checks
    // before it. Reading the log also empties it, which lets tests compare later log lines
    // exactly.
    void SetUp() override {
        game.open("FreePlayMenu");
        game.world().frame();
        game.log();
    }
    // Gives the live component rather than a copy, so a test can also change its fields to set up
    // a state.
    freeplay::UIManager& ui() { return game.component<freeplay::UIManager>(); }
    // Calls ShowBike1 to ShowBike5 directly, so a test need not open the garage or press a Show
    // button first.
    void show_bike(int n) { game.call<freeplay::UIManager>("ShowBike" + std::to_string(n)); }

    // The showcase buttons as visible now: buy, upgrade, select.
    std::vector<bool> showcase_buttons() {
        // A locked bike reads {true, false, false}. An unlocked one reads {false, true, true}, or
        // {false, false, true} once bike 1 has reached level 2.
        return {game.active(kGarage + "Buy"), game.active(kGarage + "Upgrade"), game.active(kGarage + "Select")};
    }
    // Garage -> upgrade panel -> confirm, as the player does it, for the shown bike.
    void upgrade_and_confirm() {
        // The Upgrade press makes the preview, and that step may hide the Upgrade control. After
        // three rounds on bike 1 it is hidden, so a fourth round needs show_bike(1) first to bring
        // it back.
        game.press(kGarage + "Upgrade");
        game.press(kUpgrade + "Confirm");
    }

    // GoogleTest builds a new fixture object for each test, so coins, tags and stored keys do not
    // carry over between tests.
    FreePlayWorld game;
};

TEST_F(FreePlayMenu, StartsWithCoinsFromTheSceneAndTheFirstUpgradePrice) {
    EXPECT_EQ(ui().coins, 500);
    EXPECT_EQ(game.text(kUpgrade + "Price"), "50");
    EXPECT_FALSE(game.active(kGarage + "Buy"));
    EXPECT_FALSE(game.active("Canvas/Riders/Buy"));
}

// Surrounding spaces and a leading sign are accepted. A fraction, an empty text or a number above
// the int32 maximum of 2147483647 gives 0 coins and a warning.
TEST(FreePlayMenuCoins, CoinTextThatIsNotAWholeNumberCountsAsNoCoins) {
    struct Case {
        const char* text;
        int32_t coins;
        bool warned;
    } cases[] = {
        {"lots", 0, true}, {"", 0, true}, {"12.5", 0, true}, {"99999999999", 0, true},
        {" 250 ", 250, false}, {"-30", -30, false}, {"+75", 75, false},
    };
    for (const Case& c : cases) {
        FreePlayWorld game;
        game.open("FreePlayMenu");
        // The text has to change between open and the first frame, because the coins are taken
        // from it in that frame. The fixture has already run it, so it cannot be used here.
        game.obj("Canvas/MainMenu/CoinText").get_component<engine::Label>()->text = c.text;
        game.world().frame();
        auto& ui = game.component<freeplay::UIManager>();
        EXPECT_EQ(ui.coins, c.coins) << '"' << c.text << '"';
        std::vector<std::string> lines = game.log();
        // rfind with position 0 is a prefix test. The warning must be the first line logged, and
        // an empty log counts as not warned.
        bool warned = !lines.empty() && lines.front().rfind("warning: ", 0) == 0;
        EXPECT_EQ(warned, c.warned) << '"' << c.text << '"';
        // The rest of the start still happens.
        EXPECT_EQ(game.text(kUpgrade + "Price"), "50") << '"' << c.text << '"';
    }
}

TEST_F(FreePlayMenu, ShowingABikeShowsOnlyItsModelNameLockWordAndBaseStats) {
    game.press("Canvas/MainMenu/Garage");
    show_bike(4);
    for (int n = 1; n <= 5; ++n) {
        EXPECT_EQ(game.active(bike_model(n)), n == 4) << n;
        EXPECT_EQ(game.active(base_stats(n)), n == 4) << n;
    }
    EXPECT_EQ(game.text(kGarage + "BikeName"), "Bike4");
    EXPECT_EQ(game.text(kGarage + "BikeStatus"), "Lock");
    EXPECT_EQ(showcase_buttons(), (std::vector<bool>{true, false, false}));
    // The array counts from 0, so bike 4 is entry 3. Showing it must leave bike 1's entry clear.
    EXPECT_TRUE(ui().upgrading[3]);
    EXPECT_FALSE(ui().upgrading[0]);
}

TEST_F(FreePlayMenu, BuyingBikeTwoUnlocksItAndSelectStoresOne) {
    game.press("Canvas/MainMenu/Garage");
    game.press(kGarage + "Show2");
    EXPECT_EQ(game.text(kGarage + "BikeStatus"), "Lock");
    // The cursor is taken before the press, so the read below sees just the events sent from here
    // on.
    engine::EventCursor seen = game.world().events().now();
    game.press(kGarage + "Buy/BuyBike");

    EXPECT_EQ(game.obj(lock(2)).tag(), "UNLOCK");
    // The price paid is 100, taken from 500. The price then rises by 100 for the next purchase.
    EXPECT_EQ(ui().coins, 400);
    EXPECT_EQ(ui().bike_purchase_price, 200);
    EXPECT_FALSE(game.active(kGarage + "Buy/BuyBike"));
    EXPECT_TRUE(game.active(kGarage + "Upgrade"));
    EXPECT_TRUE(game.active(kGarage + "Select"));
    // Shown and told at once.
    EXPECT_EQ(game.text(kGarage + "BikeStatus"), "UnLock");
    std::vector<std::string> bought;
    // Other kinds of event may be sent by the same press, so they are filtered out. The amount is
    // the price paid, 100, not the raised price of 200.
    game.world().events().read(seen, [&](const engine::GameEvent& e) {
        if (e.kind == engine::EventKind::Bought) bought.push_back(e.what + " " + std::to_string(e.amount));
    });
    EXPECT_EQ(bought, std::vector<std::string>{"Bike2 100"});

    game.press(kGarage + "Select");
    // Bike 2 is stored as index 1. The default of -1 tells a missing key from a stored 0.
    EXPECT_EQ(game.store().get_int("selectedBike", -1), 1);
    EXPECT_TRUE(game.active("Canvas/MainMenu"));
    // Select has left the garage, so showing the bike again proves that the unlocked state
    // outlasts the visit.
    show_bike(2);
    EXPECT_EQ(game.text(kGarage + "BikeStatus"), "UnLock");
}

TEST_F(FreePlayMenu, BikeSelectionStoresOneOnlyForBikeTwo) {
    // All passes share one store. Bike 3 must therefore write 0 over the 1 that bike 2 left, or
    // its check would fail.
    for (int n : {1, 2, 3, 4, 5}) {
        show_bike(n);
        game.call<freeplay::UIManager>("BikeSelection");
        EXPECT_EQ(game.store().get_int("selectedBike", -1), n == 2 ? 1 : 0) << "bike " << n;
    }
}

TEST_F(FreePlayMenu, PurchaseBikeDoesNothingWhileAnotherBikeIsShown) {
    // Bike 2 is left out because it is the one PurchaseBike sells. The others cover both an
    // unlocked bike (1) and locked ones (3 to 5).
    for (int n : {1, 3, 4, 5}) {
        show_bike(n);
        // The buttons differ between bike 1 and the locked bikes, so they are recorded before the
        // call and compared with themselves after it.
        std::vector<bool> buttons = showcase_buttons();
        game.call<freeplay::UIManager>("PurchaseBike");
        for (int b = 1; b <= 5; ++b) EXPECT_EQ(game.obj(lock(b)).tag(), b == 1 ? "UNLOCK" : "LOCK") << n;
        EXPECT_EQ(ui().coins, 500) << n;
        EXPECT_EQ(ui().bike_purchase_price, 100) << n;
        EXPECT_EQ(showcase_buttons(), buttons) << n;
        EXPECT_TRUE(game.active(kGarage + "Buy/BuyBike")) << n;
    }
}

TEST_F(FreePlayMenu, SecondPurchaseOfBikeTwoCostsTwoHundredAndLeavesTheUpgradePrice) {
    show_bike(2);
    game.call<freeplay::UIManager>("PurchaseBike");
    // Called directly because the first purchase hides the BuyBike button. The method itself does
    // not stop at an unlocked bike: it charges the raised price of 200 and moves it on to 300.
    game.call<freeplay::UIManager>("PurchaseBike");
    EXPECT_EQ(ui().coins, 500 - 100 - 200);
    EXPECT_EQ(ui().bike_purchase_price, 300);
    EXPECT_EQ(game.text(kUpgrade + "Price"), "50");
}

TEST_F(FreePlayMenu, UnknownLockTagReadsUnlockedAndLeavesTheButtons) {
    // A tag that is neither LOCK nor UNLOCK gets the unlocked wording but matches no button rule.
    // The buttons therefore stay as the bike shown before left them, which is why bike 2 is shown
    // first to set a known state.
    game.obj(lock(3)).set_tag("Sold");
    show_bike(2);  // locked: buy shown, upgrade and select hidden
    std::vector<bool> before = showcase_buttons();
    show_bike(3);
    EXPECT_EQ(game.text(kGarage + "BikeStatus"), "UnLock");
    EXPECT_EQ(showcase_buttons(), before);
}

// The rule looks at bike 1's level alone: bike 3 is still at level 0 here, yet its upgrade control
// is hidden too.
TEST_F(FreePlayMenu, BikeOneAtLevelTwoHidesTheUpgradeControlOnEveryUnlockedBike) {
    game.press("Canvas/MainMenu/Garage");
    upgrade_and_confirm();
    upgrade_and_confirm();
    ASSERT_EQ(ui().bike_level_count[0], 2);
    // Setting the tag by hand unlocks bike 3 without a purchase, which PurchaseBike would not do
    // for it.
    game.obj(lock(3)).set_tag("UNLOCK");
    for (int n : {1, 3}) {
        show_bike(n);
        EXPECT_EQ(showcase_buttons(), (std::vector<bool>{false, false, true})) << n;
    }
}

TEST_F(FreePlayMenu, NameEntry) {
    struct Case {
        const char* typed;
        bool panel_open_after;
        const char* shown_name;
    } cases[] = {{"", true, ""}, {"Ada", false, "Ada"}};  // empty: the label stays as the scene has it
    // Both cases run in one world, in this order. The empty name leaves the panel open and the
    // label unchanged, and the second case carries on from there.
    for (const Case& c : cases) {
        game.press("Canvas/MainMenu/Profile");
        game.obj("Canvas/Profile/NameInput").get_component<engine::InputField>()->type(c.typed);
        game.press("Canvas/Profile/Save");
        // An empty name is still written, so the key must exist. The "?" default would show up if
        // it did not.
        EXPECT_TRUE(game.store().has_key("playername")) << c.typed;
        EXPECT_EQ(game.store().get_string("playername", "?"), c.typed);
        EXPECT_EQ(game.active("Canvas/Profile"), c.panel_open_after) << c.typed;
        EXPECT_EQ(game.text("Canvas/MainMenu/PlayerName"), c.shown_name);
        EXPECT_EQ(game.obj("Canvas/Profile/NameInput").get_component<engine::InputField>()->text, "");
        // Store keys are case sensitive, and this menu saves under the lower-case key without
        // touching the other one.
        EXPECT_FALSE(game.store().has_key("PlayerName"));
    }
}

TEST_F(FreePlayMenu, ProfilePictureShowsInBothPlaces) {
    game.press("Canvas/MainMenu/Profile");
    game.press("Canvas/Profile/Picture4");
    EXPECT_EQ(game.obj("Canvas/MainMenu/Picture").get_component<engine::Image>()->sprite, "Pic 4");
    EXPECT_EQ(game.obj("Canvas/Profile/Picture").get_component<engine::Image>()->sprite, "Pic 4");
}

TEST(FreePlayMenuSound, ButtonSoundFollowsTheSoundSettingWithDefaultOff) {
    // A missing setting counts as 0 and stops the source, 1 plays it, and another value such as 5
    // leaves it as it was with no new play.
    struct Case {
        const char* name;
        int stored;  // -1: absent
        bool playing_after;
        bool play_asked;
    } cases[] = {{"absent", -1, false, false}, {"on", 1, true, true}, {"other", 5, true, false}};
    for (const Case& c : cases) {
        FreePlayWorld game;
        if (c.stored >= 0) game.store().set_int("SoundSetting", c.stored);
        game.open("FreePlayMenu");
        game.world().frame();
        auto* source = game.obj("FreePlay/Button").get_component<engine::AudioSource>();
        // Started by hand so that a stop can be told from a source that never played. Taking the
        // played list afterwards drops this start, so what remains comes from the press.
        source->play();
        game.world().audio().take_played();

        game.press("Canvas/MainMenu/Settings");
        EXPECT_EQ(source->playing(), c.playing_after) << c.name;
        EXPECT_EQ(game.world().audio().take_played().empty(), !c.play_asked) << c.name;
        EXPECT_EQ(game.component<freeplay::UIManager>().check, c.stored < 0 ? 0 : c.stored) << c.name;
        EXPECT_TRUE(game.active("Canvas/Setting")) << c.name;
    }
}

// ---- upgrades ----------------------------------------------------------------------

TEST_F(FreePlayMenu, PreviewFromAFreshMenuIsBikeOnesFirstLevel) {
    // No bike has been shown yet, so the preview falls to bike 1.
    game.call<freeplay::UIManager>("UpgradeBike");
    EXPECT_TRUE(ui().upgrading[0]);
    EXPECT_TRUE(game.active(preview(1, 1)));
    EXPECT_EQ(game.obj(preview(1, 1)).tag(), "Active");
    for (int n = 1; n <= 5; ++n) EXPECT_EQ(game.active(kUpgrade + "Models/Model" + std::to_string(n)), n == 1) << n;
    EXPECT_THAT(game.log(), ElementsAre("Level Upgrade"));
    // A preview changes no level or price, so a second one shows the same.
    game.call<freeplay::UIManager>("UpgradeBike");
    EXPECT_EQ(ui().bike_level_count[0], 0);
    EXPECT_EQ(ui().upgrade_price, 50);
    EXPECT_TRUE(game.active(preview(1, 1)));
}

TEST_F(FreePlayMenu, BikeTwoPreviewAlsoCarriesBikeOneAlongAtLevelZero) {
    show_bike(2);
    game.call<freeplay::UIManager>("UpgradeBike");
    // Bike 1 still has level 0, so the preview marks it for upgrade along with bike 2, although
    // just bike 2's model and preview are shown.
    EXPECT_TRUE(ui().upgrading[0]);
    EXPECT_TRUE(game.active(preview(2, 1)));
    EXPECT_FALSE(game.active(preview(1, 1)));
    EXPECT_TRUE(game.active(kUpgrade + "Models/Model2"));
    EXPECT_FALSE(game.active(kUpgrade + "Models/Model1"));

    // One confirmation raises both marked bikes. The price moves from 50 to 100 once, on bike 1's
    // account: confirming bike 2 alone leaves it at 50, as a later test checks.
    game.call<freeplay::UIManager>("ConfirmUpgradeBike");
    EXPECT_EQ(ui().bike_level_count[0], 1);
    EXPECT_EQ(ui().bike_level_count[1], 1);
    EXPECT_EQ(ui().upgrade_price, 100);
    EXPECT_TRUE(game.active(garage_level(1, 1)));
    EXPECT_TRUE(game.active(garage_level(2, 1)));
    // Each marked bike logs its own preview line and its own level line, hence two of each.
    EXPECT_THAT(game.log(), ElementsAre("Level Upgrade", "Level Upgrade", "bike1levelCount:1", "bike2levelCount:1"));
}

TEST_F(FreePlayMenu, PreviewOfAnotherBikeHidesTheOthersPreviewsAndModels) {
    show_bike(1);
    game.call<freeplay::UIManager>("UpgradeBike");
    // Bike 1's preview and model are on display by now, so this second round checks that they are
    // taken down, not merely that they never appeared.
    show_bike(3);
    game.call<freeplay::UIManager>("UpgradeBike");
    EXPECT_TRUE(game.active(preview(3, 1)));
    EXPECT_EQ(game.obj(preview(3, 1)).tag(), "Active");
    for (int n = 1; n <= 5; ++n) {
        EXPECT_EQ(game.active(kUpgrade + "Models/Model" + std::to_string(n)), n == 3) << n;
        if (n != 3) {
            for (int level = 1; level <= 3; ++level) EXPECT_FALSE(game.active(preview(n, level))) << n << level;
        }
    }
}

TEST_F(FreePlayMenu, ConfirmingBikeOneThreeTimesThroughTheGarage) {
    game.press("Canvas/MainMenu/Garage");
    for (int i = 0; i < 3; ++i) upgrade_and_confirm();

    EXPECT_EQ(ui().bike_level_count[0], 3);
    EXPECT_EQ(ui().upgrade_price, 200);
    EXPECT_EQ(game.text(kUpgrade + "Price"), "200");
    // Each round pays the current price and then raises it by 50, so the payments are 50, 100 and
    // 150 and 200 coins are left.
    EXPECT_EQ(ui().coins, 500 - 50 - 100 - 150);
    // Three confirmations retire two displays, Level1 and Level2, while Level3 stays on show.
    EXPECT_EQ(ui().retire_index[0], 2);
    EXPECT_FALSE(game.active(base_stats(1)));
    for (int level = 1; level <= 3; ++level) {
        EXPECT_EQ(game.active(garage_level(1, level)), level == 3) << level;
        EXPECT_EQ(game.obj(garage_level(1, level)).tag(), level == 3 ? "Active" : "Inactive") << level;
    }
    // Taking the log here also clears it, which the exact match after the next Upgrade press
    // relies on.
    std::vector<std::string> lines = game.log();
    EXPECT_THAT(lines, Contains("bike1levelCount:3"));
    // The third preview hid the upgrade control.
    EXPECT_FALSE(game.active(kGarage + "Upgrade"));

    // Shown again, bike 1 keeps its top level's stats and may be sent to the upgrade panel once more.
    show_bike(1);
    EXPECT_TRUE(game.active(garage_level(1, 3)));
    EXPECT_FALSE(game.active(base_stats(1)));
    game.press(kGarage + "Upgrade");
    // With the level count at 3 the preview reports completion and keeps showing the top level,
    // rather than looking for a fourth.
    EXPECT_THAT(game.log(), ElementsAre("Complete Upgrade"));
    EXPECT_TRUE(game.active(preview(1, 3)));
}

TEST_F(FreePlayMenu, ConfirmationPastTheTopLevelIsRefused) {
    game.press("Canvas/MainMenu/Garage");
    for (int i = 0; i < 3; ++i) upgrade_and_confirm();
    // The third preview hid the Upgrade control, and showing the bike again brings it back for the
    // fourth press.
    show_bike(1);
    game.log();

    upgrade_and_confirm();
    EXPECT_EQ(ui().bike_level_count[0], 3);
    EXPECT_EQ(ui().upgrade_price, 200);
    EXPECT_EQ(ui().coins, 200);
    EXPECT_EQ(ui().retire_index[0], 2);
    EXPECT_TRUE(game.active(garage_level(1, 3)));
    std::vector<std::string> lines = game.log();
    // The preview logs one line and the refused confirmation another, which still names the count
    // of 3. Checking the size first keeps the indexing below in range.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "Complete Upgrade");
    EXPECT_THAT(lines[1], HasSubstr("bike1levelCount:3"));
    EXPECT_THAT(lines[1], ::testing::Not(HasSubstr("error")));
}

TEST_F(FreePlayMenu, ConfirmingBikeTwoTwiceRetiresItsFirstDisplay) {
    show_bike(2);
    game.call<freeplay::UIManager>("PurchaseBike");
    // Confirmed without a preview, so bike 1 is not carried along and its level stays 0.
    game.call<freeplay::UIManager>("ConfirmUpgradeBike");
    game.call<freeplay::UIManager>("ConfirmUpgradeBike");

    EXPECT_EQ(ui().bike_level_count[1], 2);
    EXPECT_TRUE(game.active(garage_level(2, 2)));
    EXPECT_EQ(game.obj(garage_level(2, 2)).tag(), "Active");
    EXPECT_FALSE(game.active(garage_level(2, 1)));
    EXPECT_EQ(game.obj(garage_level(2, 1)).tag(), "Inactive");
    EXPECT_EQ(ui().retire_index[1], 1);
    EXPECT_EQ(ui().upgrade_price, 50);
    // The 100 coins spent are for the bike itself. Confirming bike 2's upgrades takes no coins and
    // leaves the upgrade price at 50.
    EXPECT_EQ(ui().coins, 400);
    EXPECT_EQ(ui().bike_level_count[0], 0);
    EXPECT_THAT(game.log(), ElementsAre("bike2levelCount:1", "bike2levelCount:2"));

    // Another bike's showcase hides bike 2's display; bike 2's returns with it.
    show_bike(1);
    EXPECT_FALSE(game.active(garage_level(2, 2)));
    EXPECT_TRUE(game.active(base_stats(1)));
    show_bike(2);
    EXPECT_TRUE(game.active(garage_level(2, 2)));
    EXPECT_FALSE(game.active(base_stats(2)));
}

// ---- the way out ----------------------------------------------------------------

TEST_F(FreePlayMenu, RideChoicesReachTheFreePlayScene) {
    game.press("Canvas/MainMenu/Garage");
    game.press(kGarage + "Show2");
    game.press(kGarage + "Buy/BuyBike");
    game.press(kGarage + "Select");
    game.press("Canvas/MainMenu/Controls");
    game.press("Canvas/Control/Device");
    game.press("Canvas/MainMenu/Play");
    game.press("Canvas/Environment/Environment1");
    game.press("Canvas/Environment/Level3");
    // Choices are stored counting from 0: Environment1 becomes 0 and Level3 becomes 2.
    EXPECT_EQ(game.store().get_int("selectedEnvironment", -1), 0);
    EXPECT_EQ(game.store().get_int("selectedLevel", -1), 2);
    EXPECT_EQ(game.store().get_int("Control", -1), 2);

    game.press("Canvas/Environment/Ride");
    // The loading screen appears on the press itself, while the scene changes in the next frame.
    EXPECT_TRUE(game.active("Canvas/Environment/Loading"));
    game.world().frame();
    // Asserted rather than expected, because the World paths checked below belong to the new
    // scene.
    ASSERT_EQ(game.world().scene_name(), "Completeplayer");
    EXPECT_TRUE(game.active("World/Levels/Level3"));
    // The stored bike index 1 comes out as Bike2 on the other side, which ties the two numberings
    // together.
    EXPECT_TRUE(game.active("World/Bikes/Bike2"));
    EXPECT_FALSE(game.active("World/Bikes/Bike1"));
    EXPECT_THAT(game.log(), Contains("cONTROL :2"));
}

TEST_F(FreePlayMenu, ChoicesStoredBeforeAnyPickAreZero) {
    game.call<freeplay::UIManager>("storeEnvironment");
    game.call<freeplay::UIManager>("storeLevel");
    // The -1 default proves that the calls wrote a 0, not that the keys are missing.
    EXPECT_EQ(game.store().get_int("selectedEnvironment", -1), 0);
    EXPECT_EQ(game.store().get_int("selectedLevel", -1), 0);
}

TEST(FreePlayMenuExit, BackAndCareerButtonsLeaveForTheMainMenu) {
    for (std::vector<std::string> presses : {std::vector<std::string>{"Canvas/MainMenu/Back"},
                                             {"Canvas/MainMenu/CareerMenu", "Canvas/CareerMode/Go"}}) {
        // Leaving replaces the menu scene, so each route starts from a world of its own.
        FreePlayWorld game;
        game.open("FreePlayMenu");
        game.world().frame();
        for (const std::string& path : presses) game.press(path);
        game.world().frame();
        EXPECT_EQ(game.world().scene_name(), "MainMenu") << presses.front();
    }
}

TEST_F(FreePlayMenu, ShortShowcaseArrayIsLoggedNotACrash) {
    // Leaves four entries, so ShowBike5 reaches past the end. The failure must end as one log line
    // naming the method, with the call returning normally.
    ui().bikes_images.pop_back();
    show_bike(5);
    std::vector<std::string> lines = game.log();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_THAT(lines[0], HasSubstr("error: UIManager.ShowBike5: "));
}

}  // namespace

namespace {

TEST(FreePlayMenuExit, QuitPanelAsksThePlatformToQuitOnlyOnYes) {
    FreePlayWorld game;
    game.open("FreePlayMenu");
    game.world().frame();
    game.press("Canvas/MainMenu/Quit");
    game.press("Canvas/Quit/No");
    EXPECT_FALSE(game.active("Canvas/Quit"));
    // Checked before Yes is pressed in the same world, since a request made by No would be hidden
    // by the later one.
    EXPECT_FALSE(game.world().quit_requested());
    game.press("Canvas/MainMenu/Quit");
    game.press("Canvas/Quit/Yes");
    EXPECT_TRUE(game.world().quit_requested());
}

}  // namespace

namespace {

// What the free-play menu's front page shows of the player: no coin count of
// its own (it has no wallet, and the career's balance is not its to show),
// and no stand-in name or picture before the player gives one here.
TEST(FreePlayMenuFront, ShowsNoCoinsAndNoStandInNameOrPicture) {
    FreePlayWorld game;
    // The career's balance and name are stored before the scene opens, so the menu has every
    // chance to pick them up by mistake.
    game.store().set_int("TotalCoins", 1470);
    game.store().set_string("PlayerName", "Ann");
    game.open("FreePlayMenu");
    game.world().frame();
    // Lays the world out again on each call, so the last check sees the picture chosen after the
    // first ones ran.
    auto texts = [&] {
        std::vector<std::string> out;
        for (const frontend::Widget& w : frontend::lay_out(game.world()).widgets)
            if (w.kind == frontend::WidgetKind::Label || w.kind == frontend::WidgetKind::Image) out.push_back(w.text);
        return out;
    };
    // Contains compares whole texts. The list covers the scene's own coin text (500), the stored
    // balance (1470) and the placeholder name and picture.
    for (const char* stand_in : {"Coins:", "500", "1470", "Rider", "Pic 1"})
        EXPECT_THAT(texts(), ::testing::Not(Contains(stand_in))) << stand_in;
    EXPECT_EQ(game.component<freeplay::UIManager>().coins, 500) << "the menu still counts from its scene's text";

    game.press("Canvas/MainMenu/Profile");
    game.press("Canvas/Profile/Picture3");
    EXPECT_EQ(game.component<freeplay::UIManager>().player_profile_main->sprite, "Pic 3");
    EXPECT_THAT(texts(), Contains("Pic 3"));
}

}  // namespace
