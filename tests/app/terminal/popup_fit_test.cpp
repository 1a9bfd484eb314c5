// A popup's labels as the terminal draws them: never cut, the popup widened
// leftward first, then grown down with the rows below a wrapped label moved
// down, and kept above the help line; a click on it as drawn lands on the
// scene's control it shows.

#include "app/terminal/popup_fit.h"

#include <gtest/gtest.h>

#include <clocale>
#include <string>

#include "app/frontend/widget_layout.h"
#include "app/terminal/cells.h"
#include "platform/engine/widgets.h"
#include "support/scene_access.h"
#include "support/test_world.h"

namespace {

using frontend::Layout;

int index_of(const Layout& l, const std::string& name) {
    for (size_t i = 0; i < l.widgets.size(); ++i)
        if (l.widgets[i].object && l.widgets[i].object->name() == name) return static_cast<int>(i);
    return -1;
}

std::string words(std::string text) {
    for (char& c : text)
        if (c == '\n') c = ' ';
    std::string out;
    for (char c : text)
        if (c != ' ' || (!out.empty() && out.back() != ' ')) out += c;
    return out;
}

// Text is measured in UTF-8, as the game measures it once the screen is up.
struct Utf8Locale {
    Utf8Locale() : was(std::setlocale(LC_CTYPE, nullptr)) { std::setlocale(LC_CTYPE, "C.UTF-8"); }
    ~Utf8Locale() { std::setlocale(LC_CTYPE, was.c_str()); }
    std::string was;
};

TEST(TerminalPopup, ALabelTooLongWidensThePopupThenWrapsInsideItNeverCut) {
    Utf8Locale utf8;
    const std::string advice = "30 coins  \u22123.8 s a lap on City Circuit";  // 38 columns
    struct Case {
        const char* what;
        engine::LayoutRect popup;  // the price label takes the cells right of a 14-cell button, to the border
        std::string price;
        int width_gained;  // leftward
        int lines;         // of the price as drawn
        int moved_up;      // to stay above the help line
    } cases[] = {
        {"it fits: nothing changes", {50, 5, 30, 5}, "30 coins", 0, 1, 0},
        {"room to the left: one line, the popup wider", {50, 5, 30, 5}, advice, 25, 1, 0},
        {"no room to the left: it wraps, the popup taller", {0, 5, 30, 5}, advice, 0, 3, 0},
        {"wrapped near the bottom: the popup goes up", {0, 17, 30, 5}, advice, 0, 3, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testing_support::TestWorld game{"terminal"};
        game.load("Session");
        const engine::LayoutRect p = c.popup;
        engine::GameObject& popup = testing_support::placed_object(game.world, "Popup", game.world.find("Canvas"), p);
        engine::GameObject& buy = testing_support::placed_object(game.world, "Buy", &popup, {p.x + 1, p.y + 1, 14, 1});
        game.world.add_component<engine::Button>(buy).caption = "+3 Speed";
        engine::GameObject& price = testing_support::placed_object(game.world, "Price", &popup, {p.x + 16, p.y + 1, p.w - 17, 1});
        game.world.add_component<engine::Label>(price).text = c.price;
        engine::GameObject& close = testing_support::placed_object(game.world, "Close", &popup, {p.x + 1, p.y + 3, 10, 1});
        game.world.add_component<engine::Button>(close).caption = "Close";

        const Layout scene = frontend::lay_out(game.world);
        const Layout drawn = terminal::fit_popup(scene);
        ASSERT_EQ(drawn.widgets.size(), scene.widgets.size());
        const engine::LayoutRect& box = drawn.widgets[static_cast<size_t>(index_of(drawn, "Popup"))].rect;
        const frontend::Widget& label = drawn.widgets[static_cast<size_t>(index_of(drawn, "Price"))];
        const engine::LayoutRect& closed = drawn.widgets[static_cast<size_t>(index_of(drawn, "Close"))].rect;
        const int grown = c.lines - 1;

        EXPECT_EQ(words(label.text), words(c.price)) << "nothing left out";
        for (size_t at = 0, end; at <= label.text.size(); at = end + 1) {
            end = std::min(label.text.find('\n', at), label.text.size());
            EXPECT_LE(terminal::columns(label.text.substr(at, end - at)), label.rect.w) << label.text;
        }
        EXPECT_EQ(label.rect.h, c.lines);
        EXPECT_EQ(box.x, p.x - c.width_gained);
        EXPECT_EQ(box.x + box.w, p.x + p.w) << "the right edge stays";
        EXPECT_EQ(box.h, p.h + grown);
        EXPECT_EQ(box.y, p.y - c.moved_up);
        EXPECT_LE(box.y + box.h, frontend::kScreenHeight - 1) << "above the help line";
        EXPECT_LE(label.rect.x + label.rect.w, box.x + box.w - 1) << "inside the border";
        EXPECT_EQ(closed.y, p.y + 3 + grown - c.moved_up) << "the row below moves down with the label";

        // A click on Close as drawn is a click on the scene's Close.
        const auto [x, y] = terminal::scene_cell(scene, drawn, closed.x + 2, closed.y);
        EXPECT_EQ(index_of(scene, "Close"), [&] {
            for (size_t i = scene.widgets.size(); i-- > 0;)
                if (frontend::contains(scene.widgets[i].rect, x, y)) return static_cast<int>(i);
            return -1;
        }());
    }
}

}  // namespace
