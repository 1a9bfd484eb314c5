// The window's device mapping: pixels to cells, keys and text to the player
// session's intents, the question box's and the ad's buttons, banners over
// controls. What the intents do is the player session's (tests/app/frontend).

#include "app/window/event_map.h"

#include <gtest/gtest.h>

#include <string>

#include "app/window/ad_painter.h"
#include "app/window/grid.h"
#include "app/window/question_box.h"
#include "platform/adsdk/max_sdk.h"
#include "platform/adsdk/network_service.h"
#include "platform/engine/widgets.h"
#include "platform/engine/world.h"
#include "platform/kits/circular_scroll_list.h"
#include "support/recorder.h"
#include "support/rewarded_ad.h"
#include "support/test_world.h"

namespace {

using testing_support::Recorder;

// Ten pixels a cell: cell (x, y) covers pixels 10x .. 10x+9.
const window::Grid kGrid(800, 240, 80, 24);

SDL_Event mouse(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = x;
        e.motion.y = y;
    } else {
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
    }
    return e;
}

SDL_Event key(SDL_Keycode k, Uint16 mod = KMOD_NONE) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = k;
    e.key.keysym.mod = mod;
    return e;
}

SDL_Event text(const char* utf8) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    std::snprintf(e.text.text, sizeof e.text.text, "%s", utf8);
    return e;
}

SDL_Event wheel(int y) {
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.y = y;
    return e;
}

struct PlayerAtTheWindow : ::testing::Test {
    testing_support::TestWorld game{"terminal"};
    std::unique_ptr<frontend::PlayerSession> session;
    window::EventMap events;

    void SetUp() override {
        Recorder::journal.clear();
        game.load("Session");
        session = std::make_unique<frontend::PlayerSession>(game.world, "window");
    }
    void send(const SDL_Event& e) { events.handle(e, kGrid, *session); }
    void click(int x, int y, int up_x, int up_y) {
        send(mouse(SDL_MOUSEBUTTONDOWN, x, y));
        send(mouse(SDL_MOUSEMOTION, up_x, up_y));
        send(mouse(SDL_MOUSEBUTTONUP, up_x, up_y));
    }
    static size_t pings(const std::string& id) {
        size_t n = 0;
        for (const auto& l : Recorder::lines(id)) n += l == id + ".Ping";
        return n;
    }
    engine::InputField& name_field() { return *game.world.find("Canvas/Name")->get_component<engine::InputField>(); }
    int32_t centred() { return game.world.find("Canvas/Levels")->get_component<kits::CircularScrollList>()->centred; }
};

// "Go" sits on cells 2..11 of row 4: pixels 20..119 across, 40..49 down.
TEST_F(PlayerAtTheWindow, APointerPressIsOnTheCellUnderItsPixels) {
    click(25, 45, 115, 49);
    EXPECT_EQ(pings("go"), 1u);
    click(25, 45, 125, 45);  // let go beside it
    EXPECT_EQ(pings("go"), 1u);
}

TEST_F(PlayerAtTheWindow, TextEventsAreTypedButNotTheKeyThatAnsweredAQuestion) {
    click(30, 25, 30, 25);  // the name field: typing starts
    ASSERT_TRUE(session->situation().editing);
    send(text("Jo"));
    send(key(SDLK_q, KMOD_LCTRL));
    ASSERT_EQ(session->shown().question, frontend::Question::Quit);
    send(key(SDLK_n));
    send(text("n"));  // the key that answered is not typed
    EXPECT_EQ(session->shown().question, frontend::Question::None);
    send(text("e"));
    send(key(SDLK_BACKSPACE));
    send(text("y"));
    EXPECT_EQ(session->shown().typed, "Joy");
    send(key(SDLK_RETURN));
    EXPECT_EQ(name_field().text, "Joy");
}

// "Levels" covers cells 2..31 of row 6: pixels 20..319, its middle at 170.
TEST_F(PlayerAtTheWindow, TheWheelAndADragInPixelsScrollAList) {
    int start = centred();
    send(mouse(SDL_MOUSEMOTION, 100, 65));
    send(wheel(-1));  // wheel towards the player: the next entry
    EXPECT_EQ(centred(), (start + 1) % 3);
    send(wheel(1));
    EXPECT_EQ(centred(), start);
    // Dragged 130 pixels left (two entries' worth at six cells an entry) and let go.
    send(mouse(SDL_MOUSEBUTTONDOWN, 300, 65));
    send(mouse(SDL_MOUSEMOTION, 170, 65));
    send(mouse(SDL_MOUSEBUTTONUP, 170, 65));
    EXPECT_EQ(centred(), (start + 2) % 3);
}

TEST_F(PlayerAtTheWindow, TheQuestionBoxsButtonsAnswerIt) {
    send(key(SDLK_TAB));  // out of the name field
    send(key(SDLK_q));
    ASSERT_EQ(session->shown().question, frontend::Question::Quit);
    window::QuestionButtons b = window::question_buttons(800, 240);
    send(mouse(SDL_MOUSEMOTION, b.no.x + 2, b.no.y + 2));
    EXPECT_EQ(events.question_hover(), 2);
    click(b.no.x + 2, b.no.y + 2, b.no.x + 2, b.no.y + 2);
    EXPECT_FALSE(session->wants_quit());
    send(key(SDLK_q));
    click(b.yes.x + 2, b.yes.y + 2, b.yes.x + 2, b.yes.y + 2);
    EXPECT_TRUE(session->wants_quit());
}

TEST_F(PlayerAtTheWindow, AFullScreenAdTakesThePointerForItsOwnButtons) {
    testing_support::RewardedAd ad(game.world);
    session->step_frame();
    ad.show();
    session->step_frame();
    ASSERT_TRUE(session->shown().ad);
    click(25, 45, 25, 45);  // where "Go" is, under the ad
    EXPECT_EQ(pings("go"), 0u);
    window::AdButtons b = window::ad_buttons(800, 240);
    for (int i = 0; i < 60; ++i) session->step_frame();  // its first second takes no press
    click(b.collect.x + 2, b.collect.y + 2, b.collect.x + 2, b.collect.y + 2);  // not yet earned
    EXPECT_TRUE(session->shown().ad);
    click(b.close.x + 2, b.close.y + 2, b.close.x + 2, b.close.y + 2);
    session->step_frame();
    EXPECT_FALSE(session->shown().ad);
    EXPECT_EQ(ad.rewards, 0);
}

// A medium rectangle at the bottom middle is 180x150 pixels here: over the
// pause button's left half (cells 40..49 of row 10, pixels 400..499 by 100..109).
TEST_F(PlayerAtTheWindow, ABannerCoversTheControlsUnderIt) {
    auto& max = max::MaxSdk::of(game.world);
    max.CreateMRec("m", max::AdViewPosition::BottomCenter);
    session->step_frame();
    click(405, 105, 405, 105);
    EXPECT_EQ(pings("pause"), 1u) << "loaded, not shown";
    max.ShowMRec("m");
    click(405, 105, 405, 105);
    EXPECT_EQ(pings("pause"), 1u) << "under the banner";
    click(495, 105, 495, 105);
    EXPECT_EQ(pings("pause"), 2u) << "beside it";
}

TEST(WindowRiding, TheHeldKeysAreTheBikesControls) {
    struct Case {
        std::initializer_list<SDL_Scancode> held;
        frontend::RideControls controls;
    } cases[] = {
        {{}, {0, 0, 0}},
        {{SDL_SCANCODE_UP}, {1, 0, 0}},
        {{SDL_SCANCODE_W, SDL_SCANCODE_A}, {1, 0, 1}},
        {{SDL_SCANCODE_DOWN, SDL_SCANCODE_RIGHT}, {0, 1, -1}},
        {{SDL_SCANCODE_LEFT, SDL_SCANCODE_RIGHT}, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        Uint8 keys[SDL_NUM_SCANCODES] = {};
        for (SDL_Scancode k : c.held) keys[k] = 1;
        EXPECT_EQ(window::ride_controls(keys, nullptr), c.controls) << c.held.size();
    }
}

TEST(WindowGrid, PixelsFallInTheCellTheSceneDrewThere) {
    struct Case {
        int width, height, x, y, cell_x, cell_y, inset_x = 0, inset_y = 0;
    } cases[] = {
        {800, 240, 0, 0, 0, 0},     {800, 240, 9, 9, 0, 0},       {800, 240, 10, 10, 1, 1},
        {800, 240, 799, 239, 79, 23},
        {1000, 523, 12, 21, 0, 0},  {1000, 523, 13, 22, 1, 1},    // cells of 12.5 x 21.8 pixels
        {800, 240, -5, 500, 0, 23},  // outside the window: the nearest edge cell
        // With a margin of 40 and 24 pixels the cells are 9 x 8 and start past it.
        {800, 240, 48, 31, 0, 0, 40, 24}, {800, 240, 49, 32, 1, 1, 40, 24}, {800, 240, 10, 10, 0, 0, 40, 24},
    };
    for (const Case& c : cases) {
        window::Grid g(c.width, c.height, 80, 24, c.inset_x, c.inset_y);
        window::Cell cell = g.to_cell(c.x, c.y);
        EXPECT_EQ(cell.x, c.cell_x) << c.width << "x" << c.height << " at " << c.x << "," << c.y;
        EXPECT_EQ(cell.y, c.cell_y) << c.width << "x" << c.height << " at " << c.x << "," << c.y;
    }
    // Neighbouring widgets meet without a gap or an overlap at any size.
    window::Grid odd(1000, 523, 80, 24);
    window::Rect a = odd.to_pixels({3, 5, 7, 2}), b = odd.to_pixels({10, 7, 4, 1});
    EXPECT_EQ(a.x + a.w, b.x);
    EXPECT_EQ(a.y + a.h, b.y);
}

}  // namespace
