/*
 * Checks the career ladder of the main menu: which cards are labelled, dimmed and raceable, and
 * what selecting a level stores and loads. open_ladder brings a world to the opened ladder, a drag
 * then centres a level, and the results are read from the scene, the store, the sounds and the
 * log. Levels count from 0 to 29. Sounds and log lines are emptied before the step under test, so
 * that what is read afterwards belongs to it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "menu/career_manager.h"
#include "menu_world.h"

namespace {

using menu_test::MenuWorld;

const std::string kList = "Menu/Career/LevelList";
std::string card(int n) { return "Menu/Career/Cards/Level" + std::to_string(n); }

void open_ladder(MenuWorld& m, int unlocked) {
    m.returning_player();
    // Stored before the menu opens, so that the ladder is built from it.
    m.store().set_int("UnlockedLevel", unlocked);
    m.open();
    m.press("Menu/Home/CareerButton");
    // Discards the sounds made on the way in.
    m.heard();
}

std::vector<int> dimmed(MenuWorld& m) {
    std::vector<int> out;
    for (int n = 0; n < 30; ++n)
        if (m.active(card(n) + "/Overlay")) out.push_back(n);
    return out;
}

std::vector<int> all_but(int n) {
    std::vector<int> out;
    for (int i = 0; i < 30; ++i)
        if (i != n) out.push_back(i);
    return out;
}

TEST(CareerLadder, LabelsAndSelectFollowTheUnlockedLevel) {
    struct Case {
        int unlocked;
        int centred;
        bool can_race;
    };
    // Raceable means centred at or below the unlocked level: with 3 unlocked, 2 and 3 can be raced
    // and 4 cannot.
    for (const Case c : {Case{0, 0, true}, Case{0, 1, false}, Case{3, 2, true}, Case{3, 3, true}, Case{3, 4, false}}) {
        MenuWorld m;
        open_ladder(m, c.unlocked);
        for (int n = 0; n < 30; ++n) {
            const char* want = n < c.unlocked ? "Completed" : n == c.unlocked ? "In Progress" : "Locked";
            EXPECT_EQ(m.text(card(n) + "/Progress"), want) << "level " << n << ", unlocked " << c.unlocked;
        }
        m.drag(kList, c.centred);
        EXPECT_EQ(m.pressable("Menu/Career/SelectButton"), c.can_race) << c.unlocked << " centred " << c.centred;
        EXPECT_EQ(dimmed(m), all_but(c.centred));
    }
}

TEST(CareerLadder, DragEndingOnTheSameLevelChangesNothing) {
    MenuWorld m;
    open_ladder(m, 3);
    m.drag(kList, 5);
    m.heard();
    // The first drag logs and sounds as a real move, so both lists are emptied before the repeat.
    m.log();
    m.drag(kList, 5);
    EXPECT_EQ(m.heard(), std::vector<std::string>{});
    EXPECT_EQ(m.log(), std::vector<std::string>{});
    EXPECT_EQ(dimmed(m), all_but(5));
    // The flag must be cleared even when nothing moves, or the finished drag would be handled
    // again in a later frame.
    EXPECT_FALSE(m.list(kList).drag_ended);
}

TEST(CareerLadder, MovingToAnotherLevelSwapsTheOverlaysWithOneSound) {
    MenuWorld m;
    open_ladder(m, 3);
    m.drag(kList, 5);
    m.heard();
    m.log();
    m.drag(kList, 6);
    EXPECT_EQ(m.component<menu::CareerManager>().current_level, 6);
    EXPECT_EQ(dimmed(m), all_but(6));
    EXPECT_EQ(m.heard(), std::vector<std::string>{"CrossButtonSound"});
    EXPECT_EQ(m.log(), std::vector<std::string>{"6"});
    EXPECT_FALSE(m.list(kList).drag_ended);
}

TEST(CareerLadder, SelectStoresTheLevelAndLoadsItsTrackInTheBackground) {
    struct Case {
        int level;
        const char* scene;
    };
    // Levels 9 and 10 sit on either side of the first change of track, and 20 is checked for the
    // third.
    for (const Case c : {Case{9, "GamePlay"}, Case{10, "Track02"}, Case{20, "Track03"}}) {
        MenuWorld m;
        open_ladder(m, 29);
        m.drag(kList, c.level);
        m.heard();
        // A stopped clock shows that Select sets the time scale back to 1.
        m.world().set_time_scale(0);
        m.press("Menu/Career/SelectButton");
        EXPECT_EQ(m.world().time_scale(), 1);
        EXPECT_TRUE(m.active("Menu/Career/LoadingScreen"));
        EXPECT_EQ(m.heard(), std::vector<std::string>{"Button"});
        EXPECT_EQ(m.store().get_int("CurrentLevel", -1), c.level);
        m.world().frame();
        EXPECT_EQ(m.world().scene_name(), "MainMenu") << "loads behind the loading screen";
        // The background load may take a few frames, so up to three more are allowed before the
        // scene is checked.
        for (int i = 0; i < 3 && m.world().scene_name() == "MainMenu"; ++i) m.world().frame();
        EXPECT_EQ(m.world().scene_name(), c.scene);
    }
}

// A card list shorter than the level list is a scene fault: reported once, not every frame.
TEST(CareerLadder, LevelWithoutACardIsReportedOnceAndChangesNothing) {
    MenuWorld m;
    open_ladder(m, 3);
    auto& career = m.component<menu::CareerManager>();
    // Leaves cards 0 to 9, so level 12 is on the list but has no card.
    career.disabled_images.resize(10);
    m.drag(kList, 12);
    EXPECT_EQ(m.log().size(), 1u);
    // A further frame must add no second report, and the current level stays at 0.
    m.world().frame();
    EXPECT_EQ(m.log(), std::vector<std::string>{});
    EXPECT_EQ(career.current_level, 0);
    EXPECT_EQ(m.heard(), std::vector<std::string>{});
}

}  // namespace
