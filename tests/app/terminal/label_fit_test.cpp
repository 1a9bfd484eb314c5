// A screen's label too long for its cells, as the terminal draws it: it runs on
// over the empty cells to its right, up to the next widget or its panel's
// border, then wraps onto the free rows below; with no room it is left as it is.

#include "app/terminal/label_fit.h"

#include <gtest/gtest.h>

#include <clocale>
#include <string>

#include "app/frontend/widget_layout.h"
#include "platform/engine/widgets.h"
#include "support/scene_access.h"
#include "support/test_world.h"

namespace {

using frontend::Layout;

struct Utf8Locale {
    Utf8Locale() : was(std::setlocale(LC_CTYPE, nullptr)) { std::setlocale(LC_CTYPE, "C.UTF-8"); }
    ~Utf8Locale() { std::setlocale(LC_CTYPE, was.c_str()); }
    std::string was;
};

const frontend::Widget& named(const Layout& l, const std::string& name) {
    for (const frontend::Widget& w : l.widgets)
        if (w.object && w.object->name() == name) return w;
    throw std::runtime_error("no widget " + name);
}

TEST(TerminalLabels, ALongLabelTakesTheFreeRoomBesideThenBelowIt) {
    Utf8Locale utf8;
    // On the fixture's free rows, below its controls.
    const std::string advice = "900 coins  \u221238.8 s a lap on City Circuit";  // 40 columns
    struct Case {
        const char* what;
        int beside_at;         // a button on the label's row from this column; 0 for none
        int below_at;          // a button on the row below from this column; 0 for none
        bool in_panel;         // the label in a panel (not a popup: no control in it) whose border is at column 59
        engine::LayoutRect drawn;
        const char* text;
    } cases[] = {
        {"free to the grid's edge: one line, wider", 0, 0, false, {30, 13, 40, 1}, nullptr},
        {"a button beside: up to it, then down a row", 50, 0, false, {30, 13, 20, 2}, "900 coins \u221238.8 s a\nlap on City Circuit"},
        {"a button beside and below: as it was", 50, 30, false, {30, 13, 20, 1}, nullptr},
        {"in a panel: up to its border, then down", 0, 0, true, {30, 13, 29, 2}, "900 coins \u221238.8 s a lap on\nCity Circuit"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testing_support::TestWorld game{"terminal"};
        game.load("Session");
        engine::GameObject* parent = game.world.find("Canvas");
        if (c.in_panel) {
            parent = &testing_support::placed_object(game.world, "Panel", parent, {20, 12, 40, 8});
        }
        engine::GameObject& price = testing_support::placed_object(game.world, "Price", parent, {30, 13, 10, 1});
        game.world.add_component<engine::Label>(price).text = advice;
        if (c.beside_at) {
            engine::GameObject& b = testing_support::placed_object(game.world, "Beside", parent, {c.beside_at, 13, 8, 1});
            game.world.add_component<engine::Button>(b).caption = "Buy";
        }
        if (c.below_at) {
            engine::GameObject& b = testing_support::placed_object(game.world, "Below", parent, {c.below_at, 14, 8, 1});
            game.world.add_component<engine::Button>(b).caption = "Back";
        }
        engine::GameObject& blank = testing_support::placed_object(game.world, "Blank", parent, {45, 13, 4, 1});
        game.world.add_component<engine::Label>(blank).text = "";  // an empty label takes no room

        const Layout scene = frontend::lay_out(game.world);
        const Layout drawn = terminal::fit_labels(scene);
        ASSERT_EQ(drawn.widgets.size(), scene.widgets.size());
        const frontend::Widget& label = named(drawn, "Price");
        EXPECT_EQ(label.rect, c.drawn);
        EXPECT_EQ(label.text, c.text ? c.text : advice);
        for (size_t i = 0; i < scene.widgets.size(); ++i) {
            if (&drawn.widgets[i] == &label) continue;
            EXPECT_EQ(drawn.widgets[i].rect, scene.widgets[i].rect) << "nothing else moves";
        }
    }
}

}  // namespace
