#include "app/frontend/widget_layout.h"

#include "app/frontend/focus.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "platform/racekit/race_ui.h"
#include "race/race_world.h"
#include "support/scene_access.h"
#include "support/test_world.h"

namespace {

using frontend::Direction;
using frontend::Layout;
using frontend::Widget;
using frontend::WidgetKind;

// Each test gets a fresh world with the Menu scene loaded, so activating the popup or adding
// objects in one does not reach the next.
struct MenuScreen : ::testing::Test {
    testing_support::TestWorld game{"terminal"};
    void SetUp() override { game.load("Menu"); }

    Layout layout() { return frontend::lay_out(game.world); }
    // Gives -1 for a path that is not drawn. The index is also the drawing position, which lets
    // tests compare two of them to see which widget lies on top.
    static int index_of(const Layout& l, const std::string& path) {
        for (size_t i = 0; i < l.widgets.size(); ++i)
            if (l.widgets[i].object->path() == path) return static_cast<int>(i);
        return -1;
    }
    // The pointer refers into the given layout, so that layout must outlive it; calling this on a
    // temporary suits only a null check.
    static const Widget* widget(const Layout& l, const std::string& path) {
        int i = index_of(l, path);
        return i < 0 ? nullptr : &l.widgets[static_cast<size_t>(i)];
    }
    // A widget that is not drawn has index -1, which matches no entry in the focus list, so it
    // counts as not focusable.
    static bool focusable(const Layout& l, const std::string& path) {
        int i = index_of(l, path);
        return std::find(l.focus.begin(), l.focus.end(), i) != l.focus.end();
    }
};

TEST_F(MenuScreen, DrawsEveryActiveWidgetWhereTheSceneSays) {
    struct Case {
        const char* path;
        WidgetKind kind;
        engine::LayoutRect rect;
        const char* text;
    } cases[] = {
        {"Canvas/Title", WidgetKind::Label, {0, 0, 80, 1}, "MENU"},
        {"Canvas/Main/Play", WidgetKind::Button, {2, 4, 12, 1}, "Play"},
        {"Canvas/Main/Name", WidgetKind::Input, {40, 4, 20, 1}, ""},
        {"Canvas/Main/Volume", WidgetKind::Slider, {2, 12, 20, 1}, ""},
        {"Canvas/Main/Avatar", WidgetKind::Image, {30, 12, 10, 1}, "Avatar2"},
        {"Canvas/Main/Bike", WidgetKind::Model, {50, 12, 10, 3}, "Bike"},
        {"Canvas/Main/Levels", WidgetKind::List, {2, 16, 40, 1}, "L2"},
        {"Canvas/Main/Box", WidgetKind::Panel, {50, 18, 20, 5}, "Frame"},
        // Cut to the screen's edge.
        {"Canvas/Main/Wide", WidgetKind::Label, {70, 22, 10, 2}, "wide"},
    };
    Layout l = layout();
    for (const auto& c : cases) {
        const Widget* w = widget(l, c.path);
        // Fatal, because the next lines go through the pointer.
        ASSERT_NE(w, nullptr) << c.path;
        EXPECT_EQ(w->kind, c.kind) << c.path;
        // Packed into arrays so that the four numbers are compared at once and a failure prints
        // them all.
        EXPECT_EQ((std::array{w->rect.x, w->rect.y, w->rect.w, w->rect.h}),
                  (std::array{c.rect.x, c.rect.y, c.rect.w, c.rect.h}))
            << c.path;
        EXPECT_EQ(w->text, c.text) << c.path;
    }
    // The loop above has already asserted that these three widgets exist, so they are used without
    // another null check.
    EXPECT_EQ(widget(l, "Canvas/Main/Volume")->value, 5);
    EXPECT_EQ(widget(l, "Canvas/Main/Levels")->centred, 1);
    EXPECT_EQ(widget(l, "Canvas/Main/Name")->placeholder, "Your name");
    // Not drawn: an inactive object, a disabled label, a container without a place.
    EXPECT_EQ(widget(l, "Canvas/Main/Hidden"), nullptr);
    EXPECT_EQ(widget(l, "Canvas/Main/Muted"), nullptr);
    EXPECT_EQ(widget(l, "Canvas/Main"), nullptr);
    EXPECT_EQ(widget(l, "Canvas/Popup/Yes"), nullptr);
}

TEST_F(MenuScreen, WidgetsWithoutAPlaceGoOnTheNextFreeLine) {
    Layout l = layout();
    // Inside the nearest placed parent, one line each, within its frame...
    EXPECT_EQ(widget(l, "Canvas/Main/Box/First")->rect.y, 19);
    EXPECT_EQ(widget(l, "Canvas/Main/Box/Second")->rect.y, 20);
    // The box starts at column 50 and is 20 wide. Its frame takes one column on each side, which
    // leaves column 51 and a width of 18; in the same way its first free row is 18 + 1 = 19.
    EXPECT_EQ(widget(l, "Canvas/Main/Box/Second")->rect.x, 51);
    EXPECT_EQ(widget(l, "Canvas/Main/Box/Second")->rect.w, 18);
    // ...or from the top of the screen when no parent has a place.
    EXPECT_EQ(widget(l, "Canvas/Main/Loose")->rect.x, 0);
    // Row 0 already holds the title, so the next free line is row 1.
    EXPECT_EQ(widget(l, "Canvas/Main/Loose")->rect.y, 1);
    // Children are drawn after (on top of) their panel.
    EXPECT_LT(index_of(l, "Canvas/Main/Box"), index_of(l, "Canvas/Main/Box/First"));
}

TEST_F(MenuScreen, FocusGoesOverControlsInReadingOrder) {
    Layout l = layout();
    std::vector<std::string> order;
    // The focus list stores indices, so each is turned back into a name to make the expected order
    // readable.
    for (int i : l.focus) order.push_back(l.widgets[static_cast<size_t>(i)].object->name());
    // The shop button cannot be pressed: drawn, but not reachable.
    EXPECT_EQ(order, (std::vector<std::string>{"Play", "Name", "Garage", "Levels", "Home"}));
    EXPECT_FALSE(widget(l, "Canvas/Main/Shop")->usable);
    // The starting focus need not be the first control in reading order: here it is Name, although
    // Play comes before it.
    EXPECT_EQ(l.widgets[static_cast<size_t>(frontend::initial_focus(l))].object->name(), "Name");

    int play = index_of(l, "Canvas/Main/Play"), name = index_of(l, "Canvas/Main/Name"),
        garage = index_of(l, "Canvas/Main/Garage"), levels = index_of(l, "Canvas/Main/Levels"),
        home = index_of(l, "Canvas/Main/Home");
    // The moves start from given indices and do not depend on one another. A start of -1 means
    // that nothing has the focus, and any move from there lands on the first focusable control.
    struct Case {
        int from;
        Direction d;
        int to;
    } moves[] = {
        {play, Direction::Right, name}, {name, Direction::Left, play}, {play, Direction::Down, garage},
        {garage, Direction::Up, play},  {garage, Direction::Down, levels}, {levels, Direction::Down, home},
        {home, Direction::Down, home},  // nothing below: the focus stays
        {play, Direction::Up, play},    {-1, Direction::Down, l.focus.front()},
    };
    for (const auto& m : moves) EXPECT_EQ(frontend::move_focus(l, m.from, m.d), m.to) << m.from;
    // Cycling wraps at both ends, unlike the arrow moves, which stay where they are when nothing
    // lies further on.
    EXPECT_EQ(frontend::cycle_focus(l, home, 1), play);
    EXPECT_EQ(frontend::cycle_focus(l, play, -1), home);
    // Play covers columns 2 to 13 of row 4, so column 5 hits it.
    EXPECT_EQ(frontend::widget_at(l, 5, 4), play);
    EXPECT_EQ(frontend::widget_at(l, 25, 4), -1);  // the shop cannot be pressed
}

TEST_F(MenuScreen, APopupCoversTheScreenBelowAndTakesTheFocus) {
    game.world.find("Canvas/Popup")->set_active(true);
    Layout l = layout();
    int panel = index_of(l, "Canvas/Popup");
    ASSERT_GE(panel, 0);
    const Widget& p = l.widgets[static_cast<size_t>(panel)];
    EXPECT_EQ(p.kind, WidgetKind::Panel);
    // A frame round what it holds, drawn over everything of the screen before it.
    EXPECT_EQ((std::array{p.rect.x, p.rect.y, p.rect.w, p.rect.h}), (std::array{3, 5, 32, 5}));
    EXPECT_GT(panel, index_of(l, "Canvas/Main/Home"));
    EXPECT_FALSE(focusable(l, "Canvas/Main/Garage"));  // under the popup
    EXPECT_TRUE(focusable(l, "Canvas/Main/Play"));     // above it
    EXPECT_EQ(frontend::top_panel(l), panel);
    EXPECT_EQ(l.widgets[static_cast<size_t>(frontend::initial_focus(l))].object->name(), "Yes");
    // Esc takes the popup's back control, not the screen's, even one drawn after the popup.
    EXPECT_EQ(frontend::back_control(l), index_of(l, "Canvas/Popup/Close"));
    engine::GameObject& exit =
        testing_support::placed_object(game.world, "Exit", game.world.find("Canvas"), {60, 2, 10, 1});
    game.world.add_component<engine::Button>(exit).role = "back";
    l = layout();
    ASSERT_TRUE(focusable(l, "Canvas/Exit"));
    EXPECT_EQ(frontend::back_control(l), index_of(l, "Canvas/Popup/Close"));
    game.world.find("Canvas/Popup")->set_active(false);
    EXPECT_EQ(frontend::back_control(layout()), index_of(layout(), "Canvas/Exit"));
}

TEST_F(MenuScreen, AClickOnAPopupNeverReachesAControlItPartlyCovers) {
    // Cells 30..39 of row 6, beside the popup's right edge (cells 3..34 of rows 5..9) and drawn before it.
    engine::GameObject& edge =
        testing_support::placed_object(game.world, "Edge", game.world.find("Canvas/Main"), {30, 6, 10, 1});
    game.world.add_component<engine::Button>(edge);
    game.world.find("Canvas/Popup")->set_active(true);
    Layout l = layout();
    ASSERT_TRUE(focusable(l, "Canvas/Main/Edge"));  // its middle is clear of the popup
    EXPECT_EQ(frontend::widget_at(l, 37, 6), index_of(l, "Canvas/Main/Edge"));
    EXPECT_EQ(frontend::widget_at(l, 31, 6), -1);  // on the popup
}

TEST_F(MenuScreen, AFrameRoundNothingIsNotDrawn) {
    engine::GameObject& frame =
        testing_support::placed_object(game.world, "Frame", game.world.find("Canvas"), {0, 20, 80, 4});
    engine::GameObject& inside = game.world.create_object("Speed", &frame);
    game.world.add_component<engine::Label>(inside).text = "70 km/h";
    EXPECT_NE(widget(layout(), "Canvas/Frame"), nullptr);
    inside.set_active(false);  // what it showed is hidden: no empty box is left behind
    EXPECT_EQ(widget(layout(), "Canvas/Frame"), nullptr);
}

// The session refills one layout frame after frame: whatever was in it
// before, the refill is the layout made afresh.
TEST_F(MenuScreen, ALayoutRefilledInPlaceIsTheOneMadeAfresh) {
    engine::GameObject& frame =
        testing_support::placed_object(game.world, "Frame", game.world.find("Canvas"), {0, 20, 80, 4});
    engine::GameObject& inside = game.world.create_object("Speed", &frame);
    game.world.add_component<engine::Label>(inside).text = "a speed longer than a short string holds";
    engine::GameObject* popup = game.world.find("Canvas/Popup");
    engine::GameObject* levels = game.world.find("Canvas/Main/Levels");
    engine::GameObject* main = game.world.find("Canvas/Main");
    engine::GameObject* name = game.world.find("Canvas/Main/Name");
    struct Step {
        const char* what;
        std::function<void()> change;
    } steps[] = {
        {"as it is", [] {}},
        {"a popup over it", [&] { popup->set_active(true); }},
        {"the popup gone", [&] { popup->set_active(false); }},
        {"a frame's contents hidden", [&] { inside.set_active(false); }},
        {"a list gone, the widgets after it moved up", [&] { levels->set_active(false); }},
        {"the list back", [&] { levels->set_active(true); }},
        {"a field gone", [&] { name->set_active(false); }},
        {"the field back", [&] { name->set_active(true); }},
        {"the screen gone but its popup", [&] { main->set_active(false), popup->set_active(true); }},
        {"all back", [&] { main->set_active(true), popup->set_active(false), inside.set_active(true); }},
    };
    Layout kept;
    for (const Step& s : steps) {
        s.change();
        frontend::lay_out(game.world, kept);
        EXPECT_TRUE(kept == layout()) << s.what;
    }
}

// Role names are matched exactly, case included: "back" is known, while "Back" and "home" give
// None and a log line. An empty role gives None as well but is no fault.
TEST(ButtonRole, ComesFromTheSceneDataNotTheCaption) {
    testing_support::TestWorld game{"terminal"};
    struct Case {
        const char* role;
        engine::ButtonRole kind;
        bool fault;
    } cases[] = {
        {"", engine::ButtonRole::None, false},       {"back", engine::ButtonRole::Back, false},
        {"pause", engine::ButtonRole::Pause, false}, {"resume", engine::ButtonRole::Resume, false},
        {"Back", engine::ButtonRole::None, true},    {"home", engine::ButtonRole::None, true},
    };
    for (const auto& c : cases) {
        engine::GameObject& o = game.world.create_object("B");
        auto& b = game.world.add_component<engine::Button>(o);
        b.caption = "Back";  // the caption says nothing about the role
        b.role = c.role;
        // The role is assigned after add_component has returned, so on_create is called by hand to
        // run with the role in place.
        b.on_create();
        EXPECT_EQ(b.role_kind(), c.kind) << c.role;
        bool logged = false;
        for (const auto& line : game.world.log().take()) logged = logged || line.find("unknown role") != std::string::npos;
        EXPECT_EQ(logged, c.fault) << c.role;
    }
}

// The race's displays draw the countdown and the finish large from the race
// view; the scene's own labels of them are left out of every layout.
TEST(RaceScreen, TheCountdownAndFinishLabelsAreLeftToTheRaceView) {
    race_test::RaceWorld r;
    r.frames(race_test::kGoFrame - 30);  // "1" is up
    const auto* ui = r.world().find_component<racekit::RaceUI>();
    ASSERT_TRUE(ui);
    EXPECT_EQ(ui->countdown_text->text, "1");
    auto shown = [&](const engine::Component* c) {
        Layout l = frontend::lay_out(r.world());
        return std::any_of(l.widgets.begin(), l.widgets.end(), [&](const Widget& w) { return w.component == c; });
    };
    EXPECT_FALSE(shown(ui->countdown_text.get()));
    r.frames(60);
    EXPECT_TRUE(shown(ui->speed_text.get())) << "the race's other labels stay";
    r.ok("race finish 1");
    r.frames(30);
    EXPECT_EQ(ui->finish_text->text, "RACE COMPLETED");
    EXPECT_FALSE(shown(ui->finish_text.get()));
}

}  // namespace

namespace {

// A list shows as neighbours only the entries the player can step to: round
// the end of one that wraps (the career ladder), none past the end of one that
// does not (the riders stop at the last).
TEST(ListEntry, NeighboursAreTheEntriesThePlayerCanStepTo) {
    struct Case {
        bool wraps;
        int centred, k;
        const char* entry;  // null: none that way
    } cases[] = {
        {true, 0, -1, "L3"}, {true, 2, 1, "L1"}, {true, 1, 0, "L2"},
        {false, 0, -1, nullptr}, {false, 2, 1, nullptr}, {false, 1, -1, "L1"}, {false, 1, 1, "L3"},
    };
    for (const Case& c : cases) {
        Widget w;
        w.kind = WidgetKind::List;
        w.entries = {"L1", "L2", "L3"};
        w.centred = c.centred;
        w.wraps = c.wraps;
        const std::string* e = frontend::list_entry(w, c.k);
        if (!c.entry) {
            EXPECT_EQ(e, nullptr) << c.wraps << " " << c.centred << " " << c.k;
            continue;
        }
        ASSERT_NE(e, nullptr) << c.wraps << " " << c.centred << " " << c.k;
        EXPECT_EQ(*e, c.entry);
    }
    Widget empty;
    EXPECT_EQ(frontend::list_entry(empty, 0), nullptr);
}

}  // namespace
