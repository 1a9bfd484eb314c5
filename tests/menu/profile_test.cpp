/*
 * Checks the player's name, avatar and coin balance as the menu loads them, shows them on six
 * screens and writes them back. Most tests seed the store, open the menu and compare labels,
 * pictures and keys; the first-start tests begin with an empty store instead. The "FirstInstall"
 * key decides which kind of start takes place, so it has to be set before open(). The wallet tests
 * then check that the balance in memory, in the store and on the labels stays the same number,
 * even at the integer limits.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "menu/player_profile_handler.h"
#include "menu/sign_up_reward.h"
#include "menu/zelk_menu.h"
#include "menu_world.h"

namespace {

using menu_test::MenuWorld;

// Six screens carry their own copy of the name and of the balance, so a change has to reach all of
// them.
const std::vector<std::string> kNameLabels = {"Menu/Home/PlayerName", "Menu/Profile/PlayerName", "Menu/Garage/PlayerName",
                                              "Menu/Store/PlayerName", "Menu/Riders/PlayerName", "Menu/Career/PlayerName"};
const std::vector<std::string> kCoinLabels = {"Menu/Home/Coins", "Menu/Profile/Coins", "Menu/Garage/Coins",
                                              "Menu/Store/Coins", "Menu/Riders/Coins", "Menu/Career/Coins"};

void expect_texts(MenuWorld& m, const std::vector<std::string>& labels, const std::string& text) {
    for (const auto& path : labels) EXPECT_EQ(m.text(path), text) << path;
}

std::string avatar(MenuWorld& m, const std::string& path) { return m.obj(path).get_component<engine::Image>()->sprite; }

// Typing replaces the whole field, so an empty string clears a name entered earlier. Only the OK
// press stores it.
void name_yourself(MenuWorld& m, const std::string& name) {
    m.obj("Menu/ProfilePnl/NameInput").get_component<engine::InputField>()->type(name);
    m.press("Menu/ProfilePnl/OkButton");
}

TEST(Profile, FirstStartAsksForANameAndOffersTheGiftOnce) {
    MenuWorld m;
    m.open();
    EXPECT_TRUE(m.active("Menu/ProfilePnl"));
    EXPECT_TRUE(m.active("Menu/Home"));
    // The marker is written as the menu opens, before any name is given. Leaving now therefore
    // makes the next start a normal one.
    EXPECT_EQ(m.store().get_string("FirstInstall"), "NO");
    expect_texts(m, kCoinLabels, "0");
    expect_texts(m, kNameLabels, "NoName");

    name_yourself(m, "Ann");
    expect_texts(m, kNameLabels, "Ann");
    EXPECT_EQ(m.store().get_string("PlayerName"), "Ann");
    EXPECT_TRUE(m.active("Menu/SignUpRewardPnl"));
    EXPECT_FALSE(m.active("Menu/ProfilePnl"));  // the OK control also closes the panel

    m.press("Menu/SignUpRewardPnl/ClaimButton");
    EXPECT_FALSE(m.active("Menu/SignUpRewardPnl"));
    // The panel is closed, so the method is called directly; the balance must stay at 500 instead
    // of reaching 1000.
    m.component<menu::SignUpReward>().claim();  // a second claim pays nothing
    EXPECT_EQ(m.store().get_int("TotalCoins"), 500);
    expect_texts(m, kCoinLabels, "500");

    m.component<menu::PlayerProfileHandler>().open_profile(true);
    // Renaming to nothing is accepted and brings no second gift.
    name_yourself(m, "");
    EXPECT_FALSE(m.active("Menu/SignUpRewardPnl"));
    expect_texts(m, kNameLabels, "");
    // The fallback "unset" tells a stored empty name from a missing key.
    EXPECT_EQ(m.store().get_string("PlayerName", "unset"), "");
}

TEST(Profile, NormalStartShowsTheStoredProfile) {
    // Any stored marker counts as an earlier start, and a value other than "NO" is left as it was.
    for (const char* marker : {"NO", "yes"}) {
        MenuWorld m;
        m.store().set_string("FirstInstall", marker);
        m.store().set_string("PlayerName", "Zed");
        m.store().set_int("CurrentAvataar", 2);
        m.store().set_int("TotalCoins", 1234);
        m.open();
        EXPECT_FALSE(m.active("Menu/ProfilePnl")) << marker;
        EXPECT_EQ(m.store().get_string("FirstInstall"), marker);
        expect_texts(m, kNameLabels, "Zed");
        expect_texts(m, kCoinLabels, "1234");
        EXPECT_EQ(avatar(m, "Menu/Home/Avatar"), "Wolf");
        EXPECT_EQ(avatar(m, "Menu/Profile/Avatar"), "Wolf");
        EXPECT_EQ(m.component<menu::ZelkMenu>().current_screen, 0);
        EXPECT_EQ(m.log(), std::vector<std::string>{}) << marker;
    }
}

TEST(Profile, StartAfterAnUnnamedFirstStartIsNormalAndGivesNoGift) {
    MenuWorld m;
    m.open();
    // The store survives the restart with its marker but without a name, hence "NoName" again and
    // no gift later on.
    m.restart();
    m.open();
    EXPECT_FALSE(m.active("Menu/ProfilePnl"));
    expect_texts(m, kNameLabels, "NoName");
    EXPECT_EQ(avatar(m, "Menu/Home/Avatar"), "Fox");
    m.press("Menu/Home/ProfileButton");
    m.press("Menu/Profile/EditNameButton");
    name_yourself(m, "Bo");
    EXPECT_FALSE(m.active("Menu/SignUpRewardPnl"));
    EXPECT_EQ(m.store().get_string("PlayerName"), "Bo");
}

TEST(Profile, ChoosingAnAvatarStoresAndShowsIt) {
    MenuWorld m;
    m.returning_player();
    m.open();
    m.press("Menu/Home/ProfileButton");
    m.press("Menu/Profile/ChooseAvatarButton");
    m.press("Menu/AvatarChoosePnl/Avatar3Button");
    EXPECT_EQ(m.store().get_int("CurrentAvataar"), 3);
    EXPECT_EQ(avatar(m, "Menu/Home/Avatar"), "Bear");
    // Choosing leaves the panel up, so the player can try another picture before closing it.
    EXPECT_TRUE(m.active("Menu/AvatarChoosePnl"));
    m.press("Menu/AvatarChoosePnl/CloseButton");
    EXPECT_FALSE(m.active("Menu/AvatarChoosePnl"));
}

// A stored avatar outside the pictures is reported; the name and, above all,
// the balance still load, so the next purchase cannot overwrite the real balance.
TEST(Profile, StoredAvatarOutsideThePicturesIsReportedAndTheBalanceStillLoads) {
    // Valid numbers run from 0 to 3, so these are the nearest wrong ones on either side.
    for (int stored : {4, -1}) {
        MenuWorld m;
        m.returning_player();
        m.store().set_string("PlayerName", "Zed");
        m.store().set_int("CurrentAvataar", stored);
        m.store().set_int("TotalCoins", 900);
        // The scene is started by hand because MenuWorld::open() empties the log, and the error
        // expected below would be lost.
        m.world().switch_scene_now("MainMenu");
        m.world().frame();
        int errors = 0;
        for (const auto& line : m.log()) errors += line.starts_with("error: PlayerProfileHandler.GetPlayerName") ? 1 : 0;
        EXPECT_EQ(errors, 1) << stored;
        expect_texts(m, kNameLabels, "Zed");
        EXPECT_EQ(avatar(m, "Menu/Home/Avatar"), "Fox");
        EXPECT_EQ(m.component<menu::PlayerProfileHandler>().total_coins, 900);
        expect_texts(m, kCoinLabels, "900");
    }
}

TEST(Profile, AvatarNumberOutsideThePicturesIsRefused) {
    MenuWorld m;
    m.returning_player();
    m.open();
    auto& profile = m.component<menu::PlayerProfileHandler>();
    engine::Arg arg;
    arg.kind = engine::ArgKind::Int;
    arg.i = 4;
    // No avatar button passes 4, so the operation is invoked by name. One log line must be its
    // only effect, with nothing changed in memory or in the store.
    m.world().invoke(profile, *profile.class_info().find_op("SetPlayerAvatar"), arg);
    EXPECT_EQ(m.log().size(), 1u);
    EXPECT_EQ(profile.current_avatar, 0);
    EXPECT_FALSE(m.store().has_key("CurrentAvataar"));
}

TEST(Wallet, SumsSaturateInsteadOfWrapping) {
    struct Case {
        int32_t balance;
        bool add;
        int32_t amount;
        int32_t expect;
    };
    // The sums at the limits do not fit in 32 bits: -10 - INT_MAX falls below INT_MIN and stops
    // there, and 0 - INT_MIN is one more than INT_MAX, so it stops at INT_MAX.
    const Case cases[] = {
        {120, true, 500, 620},
        {500, false, 500, 0},
        {10, true, INT_MAX, INT_MAX},
        {-10, false, INT_MAX, INT_MIN},
        {0, false, INT_MIN, INT_MAX},
        {100, true, -300, -200},  // the wallet refuses nothing; buyers check first
    };
    for (const Case& c : cases) {
        MenuWorld m;
        m.returning_player();
        m.store().set_int("TotalCoins", c.balance);
        m.open();
        auto& wallet = m.component<menu::PlayerProfileHandler>();
        if (c.add) wallet.add_coins(c.amount);
        else wallet.deduct_coins(c.amount);
        EXPECT_EQ(wallet.total_coins, c.expect) << c.balance << (c.add ? " + " : " - ") << c.amount;
        EXPECT_EQ(m.store().get_int("TotalCoins"), c.expect);
        expect_texts(m, kCoinLabels, std::to_string(c.expect));
    }
}

TEST(Wallet, RaceWinningsShowAfterComingBack) {
    MenuWorld m;
    m.returning_player();
    m.store().set_int("TotalCoins", 120);
    m.open();
    // The old menu is gone before the balance changes, as it is during a race, so the new one can
    // show 620 only by reading the store.
    m.restart();
    m.store().set_int("TotalCoins", 620);  // the race's currency store paid 500
    m.open();
    expect_texts(m, kCoinLabels, "620");
}

}  // namespace
