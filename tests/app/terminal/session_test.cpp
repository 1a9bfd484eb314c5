/*
 * Plays a person at the terminal: sends key, letter and click events to a terminal::Session, then
 * reads focus, frame contents and held game time back from it. Most tests share a fixture that
 * loads one small scene and builds the session on that world; the widgets' listeners write to a
 * static journal, so a press is proved by counting its lines. Tests that change widgets behind the
 * session's back call relayout() or step_frame() before reading the session again. The ad tests
 * extend the fixture, while the race tests build a world of their own.
 */
#include "app/terminal/session.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/adsdk/network_service.h"
#include "platform/engine/widgets.h"
#include "platform/kits/circular_scroll_list.h"
#include "../../race/race_world.h"
#include "support/recorder.h"
#include "support/rewarded_ad.h"
#include "support/scene_access.h"
#include "support/test_world.h"

namespace {

using terminal::InputEvent;
using terminal::Key;
using testing_support::Recorder;

// Fills in the key alone and leaves the click fields at their defaults; a click is written out in
// full instead, as {{}, true, 4, 4}.
InputEvent key(Key k) { return {{k}}; }
InputEvent ch(char32_t c) { return {{Key::Char, c}}; }

// The session is built on game.world, so it is declared after game: members are destroyed in
// reverse order, and the session goes first.
struct PlayerAtTheTerminal : ::testing::Test {
    testing_support::TestWorld game{"terminal"};
    std::unique_ptr<terminal::Session> session;

    // The journal is static and outlives a test, so without the clear the counts would include
    // pings from earlier tests. The scene is loaded before the session is built, and tests rely on
    // the focus being set straight after this.
    void SetUp() override {
        Recorder::journal.clear();
        game.load("Session");
        session = std::make_unique<terminal::Session>(game.world);
    }
    // Sends one event per byte, so it suits ASCII text; a letter of several UTF-8 bytes would
    // arrive as several wrong characters.
    void type(const std::string& s) {
        for (char c : s) session->handle(ch(c));
    }
    // Gives an empty string when nothing has the focus, so a check that the focus is not on some
    // widget also passes when there is no focus.
    std::string focused() const {
        const terminal::Widget* w = session->focused();
        return w ? w->object->name() : "";
    }
    engine::InputField& name_field() { return *game.world.find("Canvas/Name")->get_component<engine::InputField>(); }
    kits::CircularScrollList& list() {
        return *game.world.find("Canvas/Levels")->get_component<kits::CircularScrollList>();
    }
    // Compares whole lines: count("go") counts entries equal to "go.Ping" and passes over anything
    // else recorded under that id.
    static size_t count(const std::string& id) {
        size_t n = 0;
        for (const auto& l : Recorder::lines(id)) n += l == id + ".Ping";
        return n;
    }
};

TEST_F(PlayerAtTheTerminal, TypingFillsTheFieldOnlyWhenThePlayerFinishes) {
    EXPECT_EQ(focused(), "Name");  // an empty field takes the focus first
    // "Acer" less its last letter is "Ace"; x and y bring it to five letters and z is dropped,
    // giving "Acexy". Until Enter this lives in the frame's edit_text, and the field itself stays
    // empty.
    type("Acer");
    session->handle(key(Key::Backspace));
    type("xyz");  // the field holds five letters at most
    EXPECT_EQ(name_field().text, "");
    EXPECT_EQ(session->frame().edit_text, "Acexy");
    EXPECT_EQ(count("name"), 0u);

    session->handle(key(Key::Enter));
    EXPECT_EQ(name_field().text, "Acexy");
    EXPECT_EQ(count("name"), 1u);
    EXPECT_EQ(focused(), "Go");  // on to the next control, as in a form

    // Back into the field: typing goes on from its text; leaving it finishes too.
    session->handle(key(Key::BackTab));
    EXPECT_EQ(focused(), "Name");
    // Editing resumes from the stored "Acexy": the backspace leaves "Acex", and Z makes "AcexZ".
    // Tab then stores it and pings a second time, just as Enter did.
    session->handle(key(Key::Backspace));
    type("Z");
    session->handle(key(Key::Tab));
    EXPECT_EQ(name_field().text, "AcexZ");
    EXPECT_EQ(count("name"), 2u);

    // Passing through without changing anything finishes nothing.
    session->handle(key(Key::BackTab));
    session->handle(key(Key::Down));
    EXPECT_EQ(focused(), "Go");
    EXPECT_EQ(count("name"), 2u);
}

TEST_F(PlayerAtTheTerminal, EnterPressesTheFocusedButtonEscTheBackControlAndQAsksFirst) {
    // Leaves the text field first, because a q typed there would go into the name instead of
    // asking to quit.
    session->handle(key(Key::Down));
    ASSERT_EQ(focused(), "Go");
    session->handle(key(Key::Enter));
    EXPECT_EQ(count("go"), 1u);
    session->handle(key(Key::Escape));
    EXPECT_EQ(count("back"), 1u);
    EXPECT_EQ(count("go"), 1u);

    session->handle(ch('q'));
    EXPECT_TRUE(session->asking_quit());
    session->handle(ch('n'));
    EXPECT_FALSE(session->asking_quit());
    EXPECT_FALSE(session->wants_quit());
    session->handle(ch('q'));
    session->handle(ch('y'));
    EXPECT_TRUE(session->wants_quit());
}

TEST_F(PlayerAtTheTerminal, ArrowsScrollTheFocusedListAndItsListenersHearWhenItSettles) {
    session->handle(key(Key::Down));
    session->handle(key(Key::Down));
    ASSERT_EQ(focused(), "Levels");
    session->handle(key(Key::Right));
    // The list moves as the key is handled, but its listener is told in the next frame, hence no
    // ping before step_frame().
    EXPECT_EQ(list().centred, 1);
    EXPECT_TRUE(list().dragEnded);  // as a player's drag leaves it
    EXPECT_EQ(count("list"), 0u);
    session->step_frame();
    EXPECT_EQ(count("list"), 1u);
    // From entry 1 the two presses go to 0 and then to 2. Left and Right stay with the list and do
    // not move the focus.
    session->handle(key(Key::Left));
    session->handle(key(Key::Left));
    EXPECT_EQ(list().centred, 2);  // round past the first entry
    EXPECT_EQ(focused(), "Levels");
}

TEST_F(PlayerAtTheTerminal, APopupTakesTheFocusAndGivesItBackWhenItCloses) {
    engine::GameObject& popup =
        testing_support::placed_object(game.world, "Popup", game.world.find("Canvas"), {40, 2, 20, 5});
    engine::GameObject& ok = game.world.create_object("Ok", &popup);
    game.world.add_component<engine::Button>(ok).caption = "Ok";
    // Hidden at first so that the focus can be put on Levels, which is where it must return after
    // the popup closes.
    popup.set_active(false);
    session->relayout();
    session->handle(key(Key::Down));
    session->handle(key(Key::Down));
    ASSERT_EQ(focused(), "Levels");
    popup.set_active(true);
    session->relayout();
    EXPECT_EQ(focused(), "Ok");
    popup.set_active(false);
    session->relayout();
    EXPECT_EQ(focused(), "Levels");
}

TEST_F(PlayerAtTheTerminal, AButtonThatCouldNotBePressedForAWhileGetsTheFocusBack) {
    auto& go = *game.world.find("Canvas/Go")->get_component<engine::Button>();
    session->handle(key(Key::Down));
    ASSERT_EQ(focused(), "Go");
    go.interactable = false;  // as a button waiting on its ad
    session->relayout();
    EXPECT_NE(focused(), "Go");
    // A second layout with the button still disabled: the wish to return to Go has to outlast more
    // than one pass.
    session->relayout();
    go.interactable = true;
    session->relayout();
    EXPECT_EQ(focused(), "Go");
    // Unless the player went elsewhere meanwhile.
    go.interactable = false;
    session->relayout();
    session->handle(key(Key::Tab));
    // Read from the session and not spelled out, since what matters is that the player's own
    // choice stays, whichever control it is.
    std::string chosen = focused();
    go.interactable = true;
    session->relayout();
    EXPECT_EQ(focused(), chosen);
}

TEST_F(PlayerAtTheTerminal, EnterOnAListGoesOnToTheNextControl) {
    session->handle(key(Key::Down));
    session->handle(key(Key::Down));
    ASSERT_EQ(focused(), "Levels");
    // Enter moves on without side effects: the list stays at entry 0, and Back receives the focus
    // but is not pressed by the same key.
    session->handle(key(Key::Enter));
    EXPECT_EQ(focused(), "Back");
    EXPECT_EQ(list().centred, 0);
    EXPECT_EQ(count("back"), 0u);
}

TEST_F(PlayerAtTheTerminal, AClickPressesTheButtonUnderIt) {
    session->handle({{}, true, 4, 4});
    EXPECT_EQ(count("go"), 1u);
    EXPECT_EQ(focused(), "Go");
    session->handle({{}, true, 40, 4});  // nothing there
    EXPECT_EQ(count("go"), 1u);
    // Outside a race the throttle keys move the focus...
    session->handle(key(Key::Up));
    EXPECT_EQ(session->throttle(), 0.0f);
    EXPECT_EQ(focused(), "Name");
}

TEST_F(PlayerAtTheTerminal, PPressesThePauseControlWhereverItIs) {
    EXPECT_TRUE(session->context().can_pause);
    session->handle(ch('p'));  // typed into the focused field, not a pause
    EXPECT_EQ(count("pause"), 0u);
    // Tab takes the focus out of the name field, so the letter now acts as a command; capital and
    // small p are both tried in this test.
    session->handle(key(Key::Tab));
    session->handle(ch('P'));
    EXPECT_EQ(count("pause"), 1u);
    EXPECT_EQ(focused(), "Go");  // pressing pause leaves the focus where it was
    // Without a pause control P means nothing.
    game.world.find("Canvas/PauseButton")->set_active(false);
    session->relayout();
    EXPECT_FALSE(session->context().can_pause);
    session->handle(ch('p'));
    EXPECT_EQ(count("pause"), 1u);
}

TEST_F(PlayerAtTheTerminal, TheQuitQuestionAndATooSmallTerminalHoldGameTime) {
    // A scale other than 1 lets the last check tell giving back the game's own value from merely
    // resetting to normal speed.
    game.world.set_time_scale(0.4f);  // the game's own slow motion
    session->handle(key(Key::Tab));    // out of the name field
    session->handle(ch('q'));
    ASSERT_TRUE(session->asking_quit());
    // One frame passes before the time is noted, so the hold is already in force when the two
    // readings are compared.
    session->step_frame();
    double frozen = game.world.game_time();
    session->step_frame();
    EXPECT_EQ(game.world.game_time(), frozen);
    // Two reasons to hold time now overlap. Answering n removes one of them, and time may move
    // again when the other is gone too.
    session->set_too_small(true);
    session->handle(ch('n'));  // still too small: time stays held
    session->step_frame();
    EXPECT_EQ(game.world.game_time(), frozen);
    session->set_too_small(false);
    session->step_frame();
    EXPECT_GT(game.world.game_time(), frozen);
    EXPECT_FLOAT_EQ(game.world.time_scale(), 0.4f);
}

TEST_F(PlayerAtTheTerminal, AScreenThatStandsStillIsNotDrawnAgain) {
    // Gets the first drawing out of the way, so that the next check starts from a screen already
    // shown.
    session->step_frame();
    session->take_changed();
    session->step_frame();
    EXPECT_FALSE(session->take_changed());
    // Game code changing what a widget shows is drawn in the next frame.
    game.world.find("Canvas/Go")->get_component<engine::Button>()->caption = "Ride";
    session->step_frame();
    EXPECT_TRUE(session->take_changed());
    session->step_frame();
    EXPECT_FALSE(session->take_changed());
}

}  // namespace

namespace {

// A full-screen ad put on screen as a network would.
struct AnAdOnScreen : PlayerAtTheTerminal {
    // Lets a test play the network's part by reporting an ad opened and closed itself, with the
    // same network and number in both calls.
    adsdk::AdScreen& ads() { return game.world.service<adsdk::AdScreen>(); }
};

TEST_F(AnAdOnScreen, StopsGameTimeUntilItClosesThenGivesBackTheTimeItFound) {
    struct Case {
        const char* what;
        // Zero is a real time scale, so a negative number marks the case where the game sets none.
        float scale_set_by_game_meanwhile;  // negative: none
        float after;
    } cases[] = {{"slow-motion finish under the ad", -1, 0.4f}, {"the game sets its own time meanwhile", 1, 1}};
    for (const auto& c : cases) {
        // Both cases run in one world, so the scale is set afresh for each. In the first, 0.4
        // becomes 0 and returns to 0.4; in the second, the game's 1 set under the ad must win over
        // the remembered 0.4.
        game.world.set_time_scale(0.4f);
        ads().opened(adsdk::Network::AdMob, adsdk::Format::Interstitial, 7);
        session->step_frame();
        double frozen = game.world.game_time();
        for (int i = 0; i < 10; ++i) session->step_frame();
        EXPECT_EQ(game.world.time_scale(), 0) << c.what;
        EXPECT_EQ(game.world.game_time(), frozen) << c.what;
        EXPECT_TRUE(session->context().ad_open);
        EXPECT_TRUE(session->frame().ad.has_value());
        // Behind the ad the screen takes no keys.
        session->handle(key(Key::Down));
        EXPECT_EQ(focused(), "Name") << c.what;
        if (c.scale_set_by_game_meanwhile >= 0) game.world.set_time_scale(c.scale_set_by_game_meanwhile);
        ads().closed(adsdk::Network::AdMob, 7);
        session->step_frame();
        EXPECT_FLOAT_EQ(game.world.time_scale(), c.after) << c.what;
        EXPECT_FALSE(session->frame().ad.has_value());
        // The screen behind is drawn again, though nothing on it changed.
        EXPECT_TRUE(session->take_changed()) << c.what;
    }
}

TEST_F(AnAdOnScreen, ARewardedAdIsCollectedOnlyOnceItsCountdownHasRunOut) {
    testing_support::RewardedAd ad(game.world);
    session->step_frame();
    ad.show();
    session->step_frame();
    ASSERT_TRUE(session->frame().ad.has_value());
    session->handle(key(Key::Enter));  // too early: the countdown runs on, the reward still to be had
    session->handle(ch(' '));
    session->step_frame();
    EXPECT_TRUE(session->frame().ad.has_value());
    // Enough frames for the countdown to run out. Enter then closes the ad, and the count of
    // exactly one shows that the early keys neither lost the reward nor earned a second.
    for (int i = 0; i < 300; ++i) session->step_frame();
    session->handle(key(Key::Enter));
    session->step_frame();
    EXPECT_FALSE(session->frame().ad.has_value());
    EXPECT_EQ(ad.rewards, 1);
}

}  // namespace

namespace {

TEST(ARaceAtTheTerminal, RestartedIsSeenAfreshWithTheThrottleClosed) {
    race_test::RaceWorld race;
    terminal::Session session(race.world());
    race.to_racing();
    session.relayout();
    // Four presses open the throttle fully, so the zero after the restart can come from nothing
    // but the reset.
    for (int i = 0; i < 4; ++i) session.handle(key(Key::Up));
    ASSERT_NE(session.frame().race, nullptr);
    ASSERT_EQ(session.throttle(), 1.0f);
    race.world().load_scene("GamePlay");  // as the pause menu's Restart does
    session.step_frame();
    session.step_frame();
    EXPECT_NE(session.frame().race, nullptr);
    EXPECT_EQ(session.throttle(), 0.0f);
}

TEST(ARaceAtTheTerminal, PausesOnlyOnceTheIntroIsOver) {
    race_test::RaceWorld race;
    terminal::Session session(race.world());
    // These frames advance the race's world and not the session, so relayout() is needed before
    // its context is read.
    race.frames(30);
    session.relayout();
    EXPECT_FALSE(session.context().can_pause);  // the intro does not pause: P is not offered
    race.to_racing();
    session.relayout();
    EXPECT_TRUE(session.context().can_pause);
}

}  // namespace
