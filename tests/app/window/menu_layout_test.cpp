// The window's menu layout at the sizes players use: every screen of the main
// menu inside the window's margins, its controls tall enough to read and hit,
// each control's own pixels leading back to it (a click lands where it is
// drawn, in a centred popup too), and the popup in the window's middle.

#include "app/window/menu_layout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/frontend/player_session.h"
#include "menu/menu_world.h"
#include "platform/engine/game_object.h"

namespace {

using frontend::WidgetKind;

// One row of the screen table: how the menu's world is set up and what to press to reach the
// screen. The presses are object paths, pressed in order once the menu is open; an empty list
// stays on the screen that opens first.
struct Screen {
    const char* name;
    bool first_start;
    int coins;
    std::vector<const char*> presses;
};

// Rows that aren't a first start begin at home, so a deeper screen lists the whole way to it: the
// upgrade popup needs PlayButton, then UpgradeButton. The 500 coins must stay too few for Bike1,
// or BuyButton would not lead to the screen its row names.
const Screen kScreens[] = {
    {"the name panel at the first start", true, 0, {}},
    {"home", false, 500, {}},
    {"the garage", false, 500, {"Menu/Home/PlayButton"}},
    {"the upgrade popup", false, 500, {"Menu/Home/PlayButton", "Menu/Garage/UpgradeButton"}},
    {"not enough coins", false, 500, {"Menu/Home/PlayButton", "Menu/Garage/Bike1Button", "Menu/Garage/BuyButton"}},
    {"the riders", false, 500, {"Menu/Home/RidersButton"}},
    {"the profile", false, 500, {"Menu/Home/ProfileButton"}},
    {"the avatars", false, 500, {"Menu/Home/ProfileButton", "Menu/Profile/ChooseAvatarButton"}},
    {"the settings", false, 500, {"Menu/Home/SettingsButton"}},
    {"the store", false, 500, {"Menu/Home/StoreButton"}},
    {"the career", false, 500, {"Menu/Home/CareerButton"}},
};

struct Size {
    int w, h;
};
// Keep these in growing order: the type scale test compares each size's body text with that of the
// size before it.
constexpr Size kSizes[] = {{800, 600}, {1280, 720}, {1920, 1080}};

// Panels, models and labels without text are not held to the margins; a button counts even when
// its text is empty.
bool shows_something(const frontend::Widget& w) {
    return w.kind != WidgetKind::Panel && w.kind != WidgetKind::Model && !(w.kind == WidgetKind::Label && w.text.empty());
}

std::string where(const Screen& s, Size size, const frontend::Widget& w) {
    // A widget without an object is named "?", so a failure message never follows a null pointer.
    return std::string(s.name) + " at " + std::to_string(size.w) + "x" + std::to_string(size.h) + ": " +
           (w.object ? w.object->path() : std::string("?"));
}

TEST(WindowMenuLayout, EveryScreenFitsTheWindowAndEveryControlIsHitWhereItIsDrawn) {
    for (const Screen& screen : kScreens) {
        menu_test::MenuWorld m;
        // The player's state and coins go in before open(), and each screen gets a world of its
        // own, so no press carries over to the next row.
        if (!screen.first_start) m.returning_player();
        m.store().set_int("TotalCoins", screen.coins);
        m.open();
        for (const char* press : screen.presses) m.press(press);
        m.world().frame();
        frontend::PlayerSession session(m.world(), "test");
        // This one layout, in cells, serves all the window sizes below; only the grid that turns
        // cells into pixels is made anew for each.
        const frontend::Shown shown = session.shown();
        const frontend::Layout& layout = *shown.layout;
        for (const Size size : kSizes) {
            const window::MenuLayout menu = window::lay_out_menu(layout, shown.popup, size.w, size.h);
            const window::Grid& grid = menu.grid;
            const int body = grid.type().body;
            for (int i = 0; i < static_cast<int>(layout.widgets.size()); ++i) {
                const frontend::Widget& w = layout.widgets[static_cast<size_t>(i)];
                // Widgets that start in the header rows belong to the band: with header_rows at 2,
                // rows 0 and 1 are left out and row 2 is the first checked.
                if (!shows_something(w) || w.rect.y < menu.header_rows) continue;
                const window::Rect r = grid.to_pixels(w.rect);
                // Nothing against an edge: a margin on each side, under the header band.
                EXPECT_GE(r.x, 8) << where(screen, size, w);
                EXPECT_LE(r.x + r.w, size.w - 8) << where(screen, size, w);
                EXPECT_GE(r.y, menu.header.h) << where(screen, size, w);
                EXPECT_LE(r.y + r.h, size.h) << where(screen, size, w);
                if (w.kind != WidgetKind::Button && w.kind != WidgetKind::Input && w.kind != WidgetKind::List) continue;
                // Under a popup only its own controls answer.
                if (shown.popup >= 0 && !frontend::is_ancestor(layout.widgets[static_cast<size_t>(shown.popup)].object, w.object))
                    continue;
                // One and a half times the body text in whole pixels: a body of 15 asks for 45 / 2
                // = 22.
                EXPECT_GE(r.h, body * 3 / 2) << where(screen, size, w) << ": a control too low to read and hit";
                const window::Cell c = grid.to_cell(r.x + r.w / 2, r.y + r.h / 2);
                EXPECT_TRUE(frontend::contains(w.rect, c.x, c.y)) << where(screen, size, w) << ": its middle is cell " << c.x
                                                                  << "," << c.y;
            }
            if (shown.popup < 0) continue;
            const window::Rect p = grid.to_pixels(layout.widgets[static_cast<size_t>(shown.popup)].rect);
            // Halving whole pixels rounds, so two either way are allowed: at 800x600 the middle
            // may lie from 398 to 402 across.
            EXPECT_NEAR(p.x + p.w / 2, size.w / 2, 2) << screen.name << ": the popup off the middle";
            EXPECT_NEAR(p.y + p.h / 2, size.h / 2, 2) << screen.name << ": the popup off the middle";
        }
    }
}

TEST(WindowMenuLayout, TheHeaderBandHoldsTheFirstLineAndTheAvatarUnderIt) {
    menu_test::MenuWorld m;
    m.returning_player();
    m.open();
    frontend::PlayerSession session(m.world(), "test");
    const frontend::Layout& layout = *session.shown().layout;
    for (const Size size : kSizes) {
        const window::MenuLayout menu = window::lay_out_menu(layout, -1, size.w, size.h);
        EXPECT_EQ(menu.header_rows, 2) << "the avatar's row joins the band";
        EXPECT_EQ(menu.header.w, size.w);
        EXPECT_GE(menu.header.h, menu.grid.type().title);
        // The controls start below the band, the first of them within the window's upper fifth.
        const window::Rect first = menu.grid.to_pixels(layout.widgets[static_cast<size_t>(layout.focus.front())].rect);
        EXPECT_GE(first.y, menu.header.h);
        // A fifth in whole pixels: in a window 600 high the first control must start above pixel
        // 120.
        EXPECT_LT(first.y, size.h / 5);
    }
}

TEST(WindowMenuLayout, TheTypeScaleGrowsWithTheWindowAndKeepsItsOrder) {
    // The zeros let the first size pass with any positive body; after that the body must grow
    // strictly, so a scale that stops growing between two sizes fails.
    window::TypeScale before{0, 0, 0, 0};
    for (const Size size : kSizes) {
        const window::TypeScale t = window::type_scale(size.w, size.h);
        EXPECT_LT(t.caption, t.body);
        EXPECT_LT(t.body, t.heading);
        EXPECT_LT(t.heading, t.title);
        EXPECT_GT(t.body, before.body) << size.w << "x" << size.h;
        // A line of 80 characters of body text fits the width (the scenes' grid is 80 cells).
        EXPECT_LE(t.body * 0.6 * 80, size.w) << size.w << "x" << size.h;
        before = t;
    }
}

}  // namespace
