/*
 * Sends console commands to a whole game and checks that a drag moves the career ladder, and that
 * bad drags are refused with a clear reply. The steps build on one another: the level unlocked
 * first decides the button state later, and the ladder must be opened before it can be dragged.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/console/console.h"
#include "app/game.h"
#include "menu_world.h"

namespace {

// The console's drag is the player's drag: the list lets go on the entry and
// the ladder takes it in the next frame.
TEST(DragCommand, DragsTheLadderAsThePlayerWould) {
    app::GameOptions options;
    options.store_path = ":memory:";
    options.scene = "MainMenu";
    options.scenes_dir = menu_test::menu_scenes_dir();
    options.seed = 1;
    app::Game game(options);
    game.start();
    app::Console console(game);
    // Turns a missing reply into visible text, so each step can be compared as a string.
    auto reply = [&](const std::string& line) { return console.handle(line).value_or("(none)"); };

    EXPECT_EQ(reply("pref-set int UnlockedLevel 2"), "ok");
    EXPECT_EQ(reply("frame"), "ok");
    EXPECT_EQ(reply("drag CareerManager._Scroller 1"), "error CareerManager._Scroller is not active");
    // Opens the ladder's screen; before this the list is inactive and the drag is refused.
    EXPECT_EQ(reply("call ZelkMenu.SetScreen 6"), "ok");
    EXPECT_EQ(reply("drag CareerManager._Scroller 3"), "ok");
    EXPECT_EQ(reply("frame"), "ok");
    EXPECT_EQ(reply("get CareerManager.CurrentLevel"), "ok 3");
    // Level 3 is past the unlocked 2, so the button is visible but cannot be pressed.
    EXPECT_EQ(reply("get CareerManager.SelectButton"), R"(ok {"active":true,"interactable":false})");

    EXPECT_EQ(reply("drag CareerManager._Scroller 30"), "error the list has no entry 30 (it has 30)");
    EXPECT_EQ(reply("drag CareerManager._Scroller -1"), "error the list has no entry -1 (it has 30)");
    EXPECT_EQ(reply("drag ZelkMenu.GamePanels[0] 1"), "error ZelkMenu.GamePanels[0] is not a circular list");
    EXPECT_EQ(reply("drag CareerManager._Scroller two"), "error usage: drag Class.FIELD N");
    // Valid entries run from 0 to 29, and none of the refused drags moved the ladder.
    EXPECT_EQ(reply("get CareerManager.CurrentLevel"), "ok 3");
}

}  // namespace
