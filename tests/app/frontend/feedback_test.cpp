/*
 * Presses buttons in the career menu and in the free play menu and checks, word for word, the
 * message line the player gets after each press. `say` wraps every press between the feedback's
 * `before` and `after`, so the line is asked for once the press has taken effect. One feedback
 * object serves a whole run of presses, which lets the tests repeat a press and see that it is
 * answered again. The last test needs no world: it hands missed-reward events straight to a
 * `Telling` and reads its line.
 */
#include "app/frontend/feedback.h"

#include <gtest/gtest.h>

#include <string>

#include "freeplay/freeplay_world.h"
#include "menu/menu_world.h"

namespace {

using menu_test::MenuWorld;

// Presses the button as the player would and returns what the message line says.
template <class Game>
std::string say(Game& m, frontend::Feedback& f, const std::string& path) {
    // Must come before the press, while the world is still as the player saw it. `Game` is a
    // template parameter because the two menu worlds are separate types that share `world`, `obj`
    // and `press`.
    f.before(m.world(), m.obj(path).template get_component<engine::Button>());
    m.press(path);
    return f.after(m.world());
}

// The second run spends 1050 down to 150 on the bike and to 60 on the first speed level. The next
// level costs 180, hence the 120 more.
TEST(Feedback, EveryPurchaseSelectionAndRefusalSaysWhatHappened) {
    struct Step {
        const char* press;
        const char* said;
    };
    // The steps of a case share one world and build on each other: the bike has to be shown before
    // it is bought, and bought before it is selected.
    struct Case {
        int coins;
        std::vector<Step> steps;
    } cases[] = {
        // Street 250 costs 900; its first speed level 90, its second 180.
        {500, {{"Menu/Garage/Bike1Button", ""}, {"Menu/Garage/BuyButton", "Not enough coins: 400 more"}}},
        {1050,
         {{"Menu/Garage/Bike1Button", ""},
          {"Menu/Garage/BuyButton", "Bought Street 250 \u2014 Select to ride it (900 coins spent)"},
          {"Menu/Garage/SelectButton", "Street 250 is in use"},
          {"Menu/Garage/SelectButton", "Street 250 is in use"},  // again: still said
          {"Menu/Garage/UpgradeButton", ""},
          {"Menu/Garage/UpgradePnl/SpeedUpgradeButton", "Speed up to 143 on Street 250 (90 coins spent)"},
          {"Menu/Garage/UpgradePnl/SpeedUpgradeButton", "Not enough coins: 120 more"}}},
    };
    // The coins go into the store before `open`, so the menu starts with them.
    for (const Case& c : cases) {
        MenuWorld m;
        m.returning_player();
        m.store().set_int("TotalCoins", c.coins);
        m.open();
        m.press("Menu/Home/PlayButton");
        frontend::Feedback f;
        for (const Step& s : c.steps) EXPECT_EQ(say(m, f, s.press), s.said) << c.coins << ": " << s.press;
    }
}

TEST(Feedback, RidersAndTheSwitchesSayWhatHappened) {
    using Steps = std::vector<std::pair<const char*, const char*>>;
    // The switches are named for the state they show: pressing `MusicOn` turns the music off. Luna
    // costs 800 of the 900 coins.
    const Steps runs[] = {
        {{"Menu/Home/PlayButton", ""},
         {"Menu/Garage/NextButton", ""},
         {"Menu/Riders/RightButton", ""},
         {"Menu/Riders/BuyButton", "Bought Luna (800 coins spent)"},
         {"Menu/Riders/SelectButton", "Luna will ride"}},
        {{"Menu/Home/SettingsButton", ""}, {"Menu/Settings/MusicOn", "Music off"}, {"Menu/Settings/MusicOff", "Music on"}},
    };
    for (const Steps& steps : runs) {
        MenuWorld m;
        m.returning_player();
        m.store().set_int("TotalCoins", 900);
        m.open();
        frontend::Feedback f;
        for (const auto& [press, said] : steps) {
            EXPECT_EQ(say(m, f, press), said) << press;
            m.world().frame();  // the rider list comes to rest
        }
    }
}

// The level is pressed twice because the second press changes nothing, yet must still be answered.
TEST(Feedback, AFreeRidesTrackAndLevelSayTheyAreChosen) {
    freeplay_test::FreePlayWorld game;
    game.open("FreePlayMenu");
    game.press("Canvas/MainMenu/Play");
    frontend::Feedback f;
    auto said = [&](const std::string& path) { return say(game, f, path); };
    EXPECT_EQ(said("Canvas/Environment/Environment1"), "City chosen");
    EXPECT_EQ(said("Canvas/Environment/Level3"), "Level 3 chosen");
    EXPECT_EQ(said("Canvas/Environment/Level3"), "Level 3 chosen");  // again: still said
}

// Unlike the career garage, the line for a bike bought here names no coins spent.
TEST(Feedback, TheFreePlayGarageSaysWhatItSoldAndWhatWasChosen) {
    freeplay_test::FreePlayWorld game;
    game.open("FreePlayMenu");
    frontend::Feedback f;
    auto said = [&](const std::string& path) { return say(game, f, path); };
    EXPECT_EQ(said("Canvas/MainMenu/Garage"), "");
    EXPECT_EQ(said("Canvas/Garage/Show2"), "");
    // The menu's own count of coins is never shown: the player's balance is the career's, untouched.
    EXPECT_EQ(said("Canvas/Garage/Buy/BuyBike"), "Bought Bike2 \u2014 Select to ride it");
    EXPECT_EQ(said("Canvas/Garage/Select"), "Bike 2 chosen");
}

// A rewarded ad that paid nothing says so, and why.
TEST(Feedback, ARewardedAdThatPaysNothingSaysWhy) {
    struct Case {
        const char* why;
        const char* said;
    } cases[] = {{"closed early", "Ad closed early: no reward"},
                 {"failed to show", "The ad could not be shown: no reward"},
                 {"not ready", "No ad is ready yet: try again in a moment"}};
    // A new `Telling` for each reason, so no line can be left over from the one before.
    for (const Case& c : cases) {
        frontend::Telling telling;
        telling.hear(engine::reward_missed(c.why));
        EXPECT_EQ(telling.line(), c.said) << c.why;
    }
}

}  // namespace
