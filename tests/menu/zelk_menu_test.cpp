/*
 * Drives the menu by button presses and direct calls, then checks which panels are active, which
 * sounds played and which page or scene was asked for. Each test opens a fresh menu as a returning
 * player. Screens are plain numbers, and a panel's number is its place in kScreens, so {2} means
 * the garage alone is showing.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "menu/zelk_menu.h"
#include "menu_world.h"

namespace {

using menu_test::MenuWorld;

const std::vector<std::string> kScreens = {"Home", "Profile", "Garage", "Store", "Settings", "Riders", "Career"};

// Collects every active panel rather than stopping at the first, so comparing with a one-element
// vector also proves the other panels are off.
std::vector<int> shown(MenuWorld& m) {
    std::vector<int> out;
    for (size_t i = 0; i < kScreens.size(); ++i)
        if (m.active("Menu/" + kScreens[i])) out.push_back(static_cast<int>(i));
    return out;
}

// Back leads to the last hub (home 0 or garage 2) left, not to the screen before.
TEST(ScreenSwitcher, BackReturnsToTheLastHubLeft) {
    struct Case {
        std::vector<int> path;
        int back_to;
    };
    // The menu opens on home, so {3, 4} leaves hub 0 and returns there. In {2, 3, 4, 1} the garage
    // is left first and no hub follows, so back skips three screens to 2. {2, 2} shows that
    // choosing the garage again counts as leaving it.
    const Case cases[] = {
        {{2, 5}, 2},
        {{2, 0, 4}, 0},
        {{3, 4}, 0},
        {{2, 2}, 2},
        {{2, 3, 4, 1}, 2},
    };
    for (const Case& c : cases) {
        MenuWorld m;
        m.returning_player();
        m.open();
        auto& menu = m.component<menu::ZelkMenu>();
        for (int n : c.path) menu.set_screen(n);
        menu.open_previous_screen();
        EXPECT_EQ(menu.current_screen, c.back_to);
        EXPECT_EQ(shown(m), std::vector<int>{c.back_to});
    }
}

TEST(ScreenSwitcher, BackButtonsOnTheScreensFollowTheRule) {
    MenuWorld m;
    m.returning_player();
    m.open();
    m.press("Menu/Home/PlayButton");
    m.press("Menu/Garage/NextButton");
    m.press("Menu/Riders/BackButton");
    EXPECT_EQ(shown(m), std::vector<int>{2});
    // Reading the sounds also clears them: the check after the next press lists that press alone.
    EXPECT_EQ(m.heard(), (std::vector<std::string>{"Button", "Button", "BackButtonSound"}));
    // The garage is a hub itself: its back leads home, or the player could not leave 2, 5 and 6.
    m.press("Menu/Garage/BackButton");
    EXPECT_EQ(shown(m), std::vector<int>{0});
    EXPECT_EQ(m.heard(), std::vector<std::string>{"GarrageBackSound"});
}

TEST(ScreenSwitcher, ScreenPastThePanelsShowsNoneAndANegativeOneIsRefused) {
    MenuWorld m;
    m.returning_player();
    m.open();
    auto& menu = m.component<menu::ZelkMenu>();
    menu.set_screen(9);
    EXPECT_EQ(shown(m), std::vector<int>{});
    menu.set_screen(1);
    EXPECT_EQ(shown(m), std::vector<int>{1});
    EXPECT_EQ(m.log(), std::vector<std::string>{});

    const auto* op = menu.class_info().find_op("SetScreen");
    engine::Arg arg;
    arg.kind = engine::ArgKind::Int;
    arg.i = -1;
    m.world().invoke(menu, *op, arg);
    EXPECT_EQ(menu.current_screen, 1);
    EXPECT_EQ(shown(m), std::vector<int>{1});
    ASSERT_EQ(m.log().size(), 1u);
}

TEST(ScreenSwitcher, RateUsOpensTheStorePage) {
    MenuWorld m;
    m.returning_player();
    m.open();
    m.press("Menu/Home/RateButton");
    EXPECT_EQ(m.world().take_urls(), std::vector<std::string>{m.component<menu::ZelkMenu>().play_store_rate_us});
}

TEST(ScreenSwitcher, FreePlayButtonOpensTheFreePlayMenu) {
    MenuWorld m;
    m.returning_player();
    m.open();
    m.press("Menu/Home/FreePlayButton");
    // The press only asks for the scene; the load takes effect at the start of the next frame.
    m.world().frame();
    EXPECT_EQ(m.world().scene_name(), "FreePlayMenu");
}

}  // namespace
