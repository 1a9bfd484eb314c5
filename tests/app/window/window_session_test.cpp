#include "app/window/session.h"

#include <gtest/gtest.h>

#include <string>

#include "app/window/grid.h"
#include "app/window/question_box.h"
#include "app/window/text.h"
#include "platform/adsdk/max_sdk.h"
#include "platform/adsdk/network_service.h"
#include "platform/engine/widgets.h"
#include "platform/kits/circular_scroll_list.h"
#include "../../freeplay/freeplay_world.h"
#include "support/recorder.h"
#include "support/rewarded_ad.h"
#include "support/scene_access.h"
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
    std::unique_ptr<window::Session> session;

    void SetUp() override {
        Recorder::journal.clear();
        game.load("Session");
        session = std::make_unique<window::Session>(game.world);
    }
    void send(const SDL_Event& e) { session->handle(e, kGrid); }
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
TEST_F(PlayerAtTheWindow, AButtonIsPressedWhenThePointerIsLetGoOverIt) {
    click(25, 45, 115, 49);
    EXPECT_EQ(pings("go"), 1u);
    click(25, 45, 125, 45);  // let go beside it: no press, as on any desktop
    EXPECT_EQ(pings("go"), 1u);
    click(15, 45, 25, 45);   // went down beside it
    EXPECT_EQ(pings("go"), 1u);
}

TEST_F(PlayerAtTheWindow, TypingKeepsWholeCharactersAndFillsTheFieldWhenDone) {
    click(30, 25, 30, 25);  // the name field: typing starts
    ASSERT_TRUE(session->editing());
    send(text("Zoë"));
    send(text("日本"));
    send(text("x"));  // the field holds five characters, however many bytes they take
    EXPECT_EQ(session->states(true).typed, "Zoë日本");
    send(key(SDLK_BACKSPACE));
    send(key(SDLK_BACKSPACE));
    send(text("!"));
    EXPECT_EQ(name_field().text, "");
    send(key(SDLK_RETURN));
    EXPECT_EQ(name_field().text, "Zoë!");
    EXPECT_EQ(pings("name"), 1u);
}

// "Levels" covers cells 2..31 of row 6: pixels 20..319, its middle at 170.
TEST_F(PlayerAtTheWindow, AListScrollsWithTheWheelADragAndAClickOnEitherHalf) {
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
    click(40, 65, 40, 65);  // the left half steps back once
    EXPECT_EQ(centred(), (start + 1) % 3);
}

// A full-screen ad put on screen as a network would.
TEST_F(PlayerAtTheWindow, AFullScreenAdHoldsGameTimeAndTakesThePointerFromTheScreenBehind) {
    auto& ads = game.world.service<adsdk::AdScreen>();
    game.world.set_time_scale(0.4f);  // the slow-motion finish, say
    ads.opened(adsdk::Network::AdMob, adsdk::Format::Interstitial, 7);
    session->step_frame({});
    double frozen = game.world.game_time();
    for (int i = 0; i < 10; ++i) session->step_frame({});
    EXPECT_EQ(game.world.game_time(), frozen);
    ASSERT_TRUE(session->ad());
    click(25, 45, 25, 45);  // where "Go" is, under the ad
    EXPECT_EQ(pings("go"), 0u);
    ads.closed(adsdk::Network::AdMob, 7);
    session->step_frame({});
    EXPECT_FLOAT_EQ(game.world.time_scale(), 0.4f);
    click(25, 45, 25, 45);
    EXPECT_EQ(pings("go"), 1u);
}

TEST_F(PlayerAtTheWindow, ARewardedAdIsCollectedOnlyOnceItsCountdownHasRunOut) {
    testing_support::RewardedAd ad(game.world);
    session->step_frame({});
    ad.show();
    session->step_frame({});
    ASSERT_TRUE(session->ad());
    send(key(SDLK_RETURN));  // too early: the countdown runs on, the reward still to be had
    send(key(SDLK_SPACE));
    session->step_frame({});
    EXPECT_TRUE(session->ad());
    for (int i = 0; i < 300; ++i) session->step_frame({});
    send(key(SDLK_RETURN));
    session->step_frame({});
    EXPECT_FALSE(session->ad());
    EXPECT_EQ(ad.rewards, 1);
}

TEST_F(PlayerAtTheWindow, APopupHoldsThePlayerUntilItCloses) {
    engine::GameObject& popup =
        testing_support::placed_object(game.world, "Popup", game.world.find("Canvas"), {40, 2, 20, 5});
    engine::GameObject& ok = game.world.create_object("Ok", &popup);
    game.world.add_component<engine::Button>(ok).caption = "Ok";
    session->relayout();
    EXPECT_GE(session->states(true).popup, 0) << "the screen below is dimmed";
    click(25, 45, 25, 45);  // "Go", beside the popup
    EXPECT_EQ(pings("go"), 0u);
    send(key(SDLK_TAB));
    send(key(SDLK_DOWN));
    EXPECT_EQ(session->layout().widgets[static_cast<size_t>(session->states(true).focus)].object, &ok);
    popup.set_active(false);
    session->relayout();
    EXPECT_EQ(session->states(true).popup, -1);
    click(25, 45, 25, 45);
    EXPECT_EQ(pings("go"), 1u);
}

TEST_F(PlayerAtTheWindow, QuittingAsksFirstAndHoldsTheGameWhileItAsks) {
    click(30, 25, 30, 25);  // typing a name
    send(text("Jo"));
    send(key(SDLK_q, KMOD_LCTRL));
    ASSERT_EQ(session->asking(), window::Question::Quit);
    EXPECT_EQ(session->question(), "Quit the game?");
    double frozen = game.world.game_time();
    for (int i = 0; i < 5; ++i) session->step_frame({});
    EXPECT_EQ(game.world.game_time(), frozen);
    send(key(SDLK_n));
    send(text("n"));  // the key that answered is not typed
    EXPECT_EQ(session->asking(), window::Question::None);
    EXPECT_FALSE(session->wants_quit());
    send(text("e"));
    EXPECT_EQ(session->states(true).typed, "Joe");
    session->step_frame({});
    EXPECT_GT(game.world.game_time(), frozen);

    send(key(SDLK_q, KMOD_LCTRL));
    // The question box's "yes" in the middle of the 800x240 screen.
    window::QuestionButtons b = window::question_buttons(800, 240);
    click(b.yes.x + 2, b.yes.y + 2, b.yes.x + 2, b.yes.y + 2);
    EXPECT_TRUE(session->wants_quit());
}

// A medium rectangle at the bottom middle is 180x150 pixels here: over the
// pause button's left half (cells 40..49 of row 10, pixels 400..499 by 100..109).
TEST_F(PlayerAtTheWindow, ABannerCoversTheControlsUnderIt) {
    auto& max = max::MaxSdk::of(game.world);
    max.CreateMRec("m", max::AdViewPosition::BottomCenter);
    session->step_frame({});
    click(405, 105, 405, 105);
    EXPECT_EQ(pings("pause"), 1u) << "loaded, not shown";
    max.ShowMRec("m");
    click(405, 105, 405, 105);
    EXPECT_EQ(pings("pause"), 1u) << "under the banner";
    click(495, 105, 495, 105);
    EXPECT_EQ(pings("pause"), 2u) << "beside it";
}

TEST(AFreeRideAtTheWindow, TheHeldRidingKeysRideTheBikeAndTheArrowsLeaveTheFocusAlone) {
    freeplay_test::FreePlayWorld game;
    game.open("Completeplayer");
    window::Session session(game.world());
    session.step_frame({});
    ASSERT_NE(session.race(), nullptr);
    ASSERT_TRUE(session.racing_now());
    const int focus = session.states(false).focus;
    for (SDL_Keycode k : {SDLK_UP, SDLK_DOWN, SDLK_LEFT, SDLK_RIGHT}) session.handle(key(k), kGrid);
    EXPECT_EQ(session.states(false).focus, focus);
    const float from = session.race()->racers[0].distance;
    for (int i = 0; i < 120; ++i) session.step_frame({1, 0, 0.5f});
    EXPECT_GT(session.race()->racers[0].distance, from + 5);
    EXPECT_GT(session.race()->racers[0].lateral, 1);
}

TEST(WindowGrid, PixelsFallInTheCellTheSceneDrewThere) {
    struct Case {
        int width, height, x, y, cell_x, cell_y;
    } cases[] = {
        {800, 240, 0, 0, 0, 0},     {800, 240, 9, 9, 0, 0},       {800, 240, 10, 10, 1, 1},
        {800, 240, 799, 239, 79, 23},
        {1000, 523, 12, 21, 0, 0},  {1000, 523, 13, 22, 1, 1},    // cells of 12.5 x 21.8 pixels
        {800, 240, -5, 500, 0, 23},  // outside the window: the nearest edge cell
    };
    for (const Case& c : cases) {
        window::Grid g(c.width, c.height, 80, 24);
        window::Cell cell = g.to_cell(c.x, c.y);
        EXPECT_EQ(cell.x, c.cell_x) << c.width << "x" << c.height << " at " << c.x << "," << c.y;
        EXPECT_EQ(cell.y, c.cell_y) << c.width << "x" << c.height << " at " << c.x << "," << c.y;
    }
    // Neighbouring widgets meet without a gap or an overlap at any size.
    window::Grid odd(1000, 523, 80, 24);
    SDL_Rect a = odd.to_pixels({3, 5, 7, 2}), b = odd.to_pixels({10, 7, 4, 1});
    EXPECT_EQ(a.x + a.w, b.x);
    EXPECT_EQ(a.y + a.h, b.y);
}

TEST(WindowText, CharactersAreReadAndErasedWhole) {
    struct Case {
        std::string text;
        size_t without_last;
        size_t characters;
    } cases[] = {
        {"", 0, 0},
        {"Zoë", 2, 3},
        {"日本", 3, 2},
        {"a\xF0\x9F\x8F\x8D", 1, 2},      // a motorbike emoji: four bytes
        {"ab\xC3", 2, 3},                 // a cut-off character counts as one bad byte
        {"\xFF\xFE", 1, 2},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(window::without_last_character(c.text), c.without_last) << c.text;
        size_t n = 0;
        for (size_t at = 0; at < c.text.size(); ++n) window::next_code_point(c.text, at);
        EXPECT_EQ(n, c.characters) << c.text;
    }
    size_t at = 0;
    EXPECT_EQ(window::next_code_point("ë", at), U'ë');
}

}  // namespace
