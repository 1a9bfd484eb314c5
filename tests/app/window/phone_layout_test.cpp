// The window's frames on a phone, held upright (390x844) and on its side
// (844x390): every screen of the main menu and of the race painted whole, each
// control inside the screen, tall enough for a finger, its middle leading back
// to it; no text cut short, none under a phone's least reading size; and a
// list dragged by a finger on an upright phone scrolls.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/frontend/player_session.h"
#include "app/window/frame_painter.h"
#include "app/window/pointer_map.h"
#include "menu/menu_world.h"
#include "platform/engine/game_object.h"
#include "platform/kits/circular_scroll_list.h"
#include "race/race_world.h"
#include "support/blank_canvas.h"
#include "support/even_text.h"

namespace {

using frontend::WidgetKind;

// A canvas of a phone's size that draws nothing and keeps what is printed, and whether it was cut short.
class PhoneCanvas final : public testing_support::BlankCanvas {
public:
    struct Printed {
        std::string text;
        int size;
        bool cut;
        int left, right;  // where it is drawn across
    };
    PhoneCanvas(int w, int h) : w_(w), h_(h) {}
    std::vector<Printed> printed;

    int width() const override { return w_; }
    int height() const override { return h_; }
    window::TextMetrics& text() override { return text_; }
    int print(std::string_view s, int x, int, int size, window::Colour, window::Align align, window::Face face,
              int max_width) override {
        const int w = text_.width(s, size, face), shown = max_width > 0 ? std::min(w, max_width) : w;
        const int left = align == window::Align::Left ? x : align == window::Align::Centre ? x - shown / 2 : x - shown;
        printed.push_back({std::string(s), size, max_width > 0 && w > max_width, left, left + shown});
        return w;
    }

private:
    int w_, h_;
    testing_support::EvenText text_;
};

struct Size {
    int w, h;
    int finger;  // a control's least height: a fingertip's upright; on its side the screen is too short for that
};
constexpr Size kPhones[] = {{390, 844, 44}, {844, 390, 26}};
// The least size of any text on a phone, in CSS pixels (a caption's); body text is larger.
constexpr int kLeastText = 13;
constexpr int kBody = 16;

std::string at(const char* screen, Size size) { return std::string(screen) + " at " + std::to_string(size.w) + "x" + std::to_string(size.h); }

// Checks one frame of `session` on the phone: what the frame prints, and every control the player can reach.
void check_frame(const char* screen, Size size, frontend::PlayerSession& session) {
    session.relayout();
    PhoneCanvas canvas(size.w, size.h);
    window::FramePainter painter(canvas);
    painter.set_touch(true);
    painter.paint(session, false, 0);
    const window::Grid& grid = painter.grid();
    EXPECT_GE(grid.text_size(), kBody) << at(screen, size);
    for (const PhoneCanvas::Printed& p : canvas.printed) {
        EXPECT_FALSE(p.cut) << at(screen, size) << ": \"" << p.text << "\" cut short";
        EXPECT_GE(p.size, kLeastText) << at(screen, size) << ": \"" << p.text << "\" too small to read";
        EXPECT_TRUE(p.left >= 0 && p.right <= size.w) << at(screen, size) << ": \"" << p.text << "\" runs off the screen";
    }
    const frontend::Shown shown = session.shown();
    const frontend::Layout& layout = *shown.layout;
    const engine::GameObject* popup =
        shown.popup >= 0 ? layout.widgets[static_cast<size_t>(shown.popup)].object : nullptr;
    for (const frontend::Widget& w : layout.widgets) {
        if (w.kind != WidgetKind::Button && w.kind != WidgetKind::Input && w.kind != WidgetKind::List) continue;
        if (popup && !frontend::is_ancestor(popup, w.object)) continue;  // under the popup only its own answer
        const std::string what = at(screen, size) + ": " + (w.object ? w.object->path() : "?");
        const window::Rect r = grid.to_pixels(w.rect);
        EXPECT_GE(r.x, 0) << what;
        EXPECT_GE(r.y, 0) << what;
        EXPECT_LE(r.x + r.w, size.w) << what;
        EXPECT_LE(r.y + r.h, grid.height()) << what;
        EXPECT_GE(r.h, size.finger) << what << ": too low for a finger";
        const window::CellPoint c = grid.to_point(r.x + r.w / 2, r.y + r.h / 2);
        EXPECT_TRUE(frontend::contains(w.rect, static_cast<int>(c.x), static_cast<int>(c.y)))
            << what << ": its middle is over cell " << c.x << "," << c.y;
    }
}

struct MenuScreen {
    const char* name;
    bool first_start;
    std::vector<const char*> presses;
};

const MenuScreen kMenus[] = {
    {"the name panel at the first start", true, {}},
    {"the welcome gift", true, {"Menu/ProfilePnl/OkButton"}},
    {"home", false, {}},
    {"the garage", false, {"Menu/Home/PlayButton"}},
    {"the upgrade popup", false, {"Menu/Home/PlayButton", "Menu/Garage/UpgradeButton"}},
    {"not enough coins", false, {"Menu/Home/PlayButton", "Menu/Garage/Bike4Button", "Menu/Garage/BuyButton"}},
    {"the riders", false, {"Menu/Home/RidersButton"}},
    {"the profile", false, {"Menu/Home/ProfileButton"}},
    {"the avatars", false, {"Menu/Home/ProfileButton", "Menu/Profile/ChooseAvatarButton"}},
    {"the settings", false, {"Menu/Home/SettingsButton"}},
    {"the store", false, {"Menu/Home/StoreButton"}},
    {"the career", false, {"Menu/Home/CareerButton"}},
};

TEST(PhoneLayout, EveryMenuScreenFitsAPhoneEitherWayUp) {
    for (const MenuScreen& screen : kMenus) {
        menu_test::MenuWorld m;
        if (!screen.first_start) m.returning_player();
        m.store().set_int("TotalCoins", 500);
        m.open();
        if (screen.first_start) m.obj("Menu/ProfilePnl/NameInput").get_component<engine::InputField>()->text = "Zoë 日本";
        for (const char* press : screen.presses) m.press(press);
        m.world().frame();
        frontend::PlayerSession session(m.world(), "test");
        for (const Size size : kPhones) check_frame(screen.name, size, session);
    }
    // The quit question over home: its words and answers, drawn by the window itself.
    menu_test::MenuWorld m;
    m.returning_player();
    m.open();
    frontend::PlayerSession session(m.world(), "test");
    session.act(frontend::Intent::AskQuit);
    for (const Size size : kPhones) check_frame("the quit question", size, session);
}

TEST(PhoneLayout, TheRaceItsPauseAndItsResultFitAPhoneEitherWayUp) {
    for (const Size size : kPhones) {
        race_test::RaceWorld race;
        frontend::PlayerSession session(race.world(), "test");
        race.to_racing();
        check_frame("the race", size, session);
        race.ok("race pause");
        race.frames(2);
        check_frame("the pause panel", size, session);
        race_test::RaceWorld finished;
        frontend::PlayerSession after(finished.world(), "test");
        finished.finish(1);
        after.relayout();
        ASSERT_NE(after.shown().result, nullptr);
        check_frame("the result", size, after);
    }
}

// On an upright phone the ladder's levels stand on lines of their own; a
// finger dragged left along the ladder's list, and out past its end, scrolls it on.
TEST(PhoneLayout, AFingerDraggedAlongAListScrollsIt) {
    menu_test::MenuWorld m;
    m.returning_player();
    m.open();
    m.press("Menu/Home/CareerButton");
    m.world().frame();
    frontend::PlayerSession session(m.world(), "test");
    PhoneCanvas canvas(390, 844);
    window::FramePainter painter(canvas);
    painter.paint(session, true, 0);
    const frontend::Layout& layout = *session.shown().layout;
    const frontend::Widget* list = nullptr;
    for (const frontend::Widget& w : layout.widgets)
        if (w.kind == WidgetKind::List) list = &w;
    ASSERT_NE(list, nullptr);
    const window::Rect r = painter.grid().to_pixels(list->rect);
    const kits::CircularScrollList& levels = m.list("Menu/Career/LevelList");
    const int before = levels.centred_content().value_or(-1);
    window::PointerMap pointer;
    const int y = r.y + r.h / 2;
    pointer.down(r.x + r.w * 3 / 4, y, painter.grid(), session);
    for (int x = r.x + r.w * 3 / 4; x >= -r.w / 2; x -= 8) pointer.move(x, y + r.h, painter.grid(), session);
    pointer.up(-r.w / 2, y + r.h, painter.grid(), session);
    m.world().frame();
    EXPECT_GT(levels.centred_content().value_or(-1) - before, 1) << "the ladder scrolled on by the whole drag";
}

}  // namespace
