// The player session behind every front end, driven by scripted intents as a
// front end's keys, pointer and controller send them.

#include "app/frontend/player_session.h"
#include "app/frontend/focus.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "menu/garage_manager.h"
#include "platform/adsdk/network_service.h"
#include "platform/engine/widgets.h"
#include "platform/engine/world.h"
#include "platform/kits/circular_scroll_list.h"
#include "platform/racekit/race_manager.h"
#include "platform/racekit/racer.h"
#include "../../freeplay/freeplay_world.h"
#include "../../menu/menu_world.h"
#include "../../race/race_world.h"
#include "support/recorder.h"
#include "support/rewarded_ad.h"
#include "support/scene_access.h"
#include "support/test_world.h"

namespace {

using frontend::Intent;
using menu_test::MenuWorld;
using frontend::PlayerSession;
using frontend::Question;
using testing_support::Recorder;

std::string name_of(const frontend::Layout& l, int i) { return i >= 0 ? l.widgets[static_cast<size_t>(i)].object->name() : ""; }

// The fixture screen: a name field (five characters at most) on row 2, "Go" on
// cells 2..11 of row 4, a list of three levels on cells 2..31 of row 6 (its
// middle at 17), "Back" and a pause button.
struct PlayerSessionTest : ::testing::Test {
    testing_support::TestWorld game{"terminal"};
    std::unique_ptr<PlayerSession> session;

    void SetUp() override {
        Recorder::journal.clear();
        game.load("Session");
        session = std::make_unique<PlayerSession>(game.world, "test");
    }
    void act(std::initializer_list<Intent> intents) {
        for (Intent i : intents) session->act(i);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) session->step_frame();
    }
    std::string focused() const { return name_of(session->layout(), session->shown().focus); }
    std::string typed() const { return std::string(session->shown().typed); }
    engine::InputField& name_field() { return *game.world.find("Canvas/Name")->get_component<engine::InputField>(); }
    kits::CircularScrollList& list() { return *game.world.find("Canvas/Levels")->get_component<kits::CircularScrollList>(); }
    engine::GameObject& popup_with_ok() {
        engine::GameObject& popup =
            testing_support::placed_object(game.world, "Popup", game.world.find("Canvas"), {40, 2, 20, 5});
        engine::GameObject& ok = game.world.create_object("Ok", &popup);
        game.world.add_component<engine::Button>(ok).caption = "Ok";
        return popup;
    }
    static size_t pings(const std::string& id) {
        size_t n = 0;
        for (const auto& l : Recorder::lines(id)) n += l == id + ".Ping";
        return n;
    }
};

TEST_F(PlayerSessionTest, TypingFillsTheFieldOnlyWhenThePlayerFinishes) {
    EXPECT_EQ(focused(), "Name");  // an empty field takes the focus first
    EXPECT_TRUE(session->situation().editing);
    session->type_text("Acer");
    act({Intent::Erase});
    session->type_text("xyz");  // five letters at most
    EXPECT_EQ(typed(), "Acexy");
    EXPECT_EQ(name_field().text, "");
    EXPECT_EQ(pings("name"), 0u);

    act({Intent::Press});
    EXPECT_EQ(name_field().text, "Acexy");
    EXPECT_EQ(pings("name"), 1u);
    EXPECT_EQ(focused(), "Go");  // on to the next control, as in a form

    // Back into the field: typing goes on from its text; leaving it finishes too.
    act({Intent::FocusPrev, Intent::Erase});
    session->type_text("Z");
    act({Intent::FocusNext});
    EXPECT_EQ(name_field().text, "AcexZ");
    EXPECT_EQ(pings("name"), 2u);

    // Passing through without changing anything finishes nothing.
    act({Intent::FocusPrev, Intent::FocusDown});
    EXPECT_EQ(focused(), "Go");
    EXPECT_EQ(pings("name"), 2u);
}

TEST_F(PlayerSessionTest, TypingAndErasingKeepWholeCharacters) {
    struct Case {
        const char* typed;
        const char* shown;         // after typing: five characters at most, however many bytes
        const char* after_erase;   // after one erase
    } cases[] = {
        {"Zoë日本x", "Zoë日本", "Zoë日"},
        {"a\xF0\x9F\x8F\x8D", "a\xF0\x9F\x8F\x8D", "a"},  // a motorbike: four bytes, one character
        {"ab\xC3", "ab\xEF\xBF\xBD", "ab"},                 // a cut-off character stands as U+FFFD
        {"", "", ""},
    };
    for (const Case& c : cases) {
        while (!typed().empty()) act({Intent::Erase});
        session->type_text(c.typed);
        EXPECT_EQ(typed(), c.shown) << c.typed;
        act({Intent::Erase});
        EXPECT_EQ(typed(), c.after_erase) << c.typed;
    }
    act({Intent::Press});
    EXPECT_EQ(name_field().text, "");
}

TEST_F(PlayerSessionTest, PressBackAndTheQuitQuestion) {
    act({Intent::FocusDown});
    ASSERT_EQ(focused(), "Go");
    act({Intent::Press});
    EXPECT_EQ(pings("go"), 1u);
    act({Intent::Back});
    EXPECT_EQ(pings("back"), 1u);
    EXPECT_EQ(pings("go"), 1u);

    struct Case {
        Intent answer;
        bool quits;
    } cases[] = {{Intent::No, false}, {Intent::Press, false}, {Intent::Yes, true}};
    for (const Case& c : cases) {
        act({Intent::AskQuit});
        ASSERT_EQ(session->shown().question, Question::Quit);
        EXPECT_EQ(session->shown().question_text, "Quit the game?");
        act({c.answer});  // anything but an answer means nothing while it asks
        EXPECT_EQ(session->wants_quit(), c.quits);
        if (c.answer == Intent::Press) {
            EXPECT_EQ(pings("back"), 1u);
            EXPECT_EQ(session->shown().question, Question::Quit);
            act({Intent::No});
        }
    }
}

TEST_F(PlayerSessionTest, AListScrollsByKeysWheelDragAndAClickOnEitherHalf) {
    struct Case {
        const char* how;
        std::function<void(PlayerSession&)> move;
        int centred;
    } cases[] = {
        {"a step right", [](PlayerSession& s) { s.act(Intent::ListRight); }, 1},
        {"two steps left, round past the first", [](PlayerSession& s) { s.act(Intent::ListLeft); s.act(Intent::ListLeft); }, 2},
        {"the wheel towards the player", [](PlayerSession& s) { s.pointer_move(10, 6.5f); s.wheel(1); }, 0},
        {"the wheel away", [](PlayerSession& s) { s.wheel(-1); }, 2},
        // Thirteen cells of pointer travel to the left: two entries at six cells an entry.
        {"a drag", [](PlayerSession& s) { s.pointer_down(30, 6.5f); s.pointer_move(17, 6.5f); s.pointer_up(17, 6.5f); }, 1},
        {"a click on the left half", [](PlayerSession& s) { s.press_at(4, 6); }, 0},
        {"a click on the right half", [](PlayerSession& s) { s.press_at(20, 6); }, 1},
    };
    act({Intent::FocusDown, Intent::FocusDown});
    ASSERT_EQ(focused(), "Levels");
    for (const Case& c : cases) {
        c.move(*session);
        EXPECT_EQ(list().centred, c.centred) << c.how;
        EXPECT_TRUE(list().drag_ended) << c.how << ": as a player's drag leaves it";
    }
    EXPECT_EQ(pings("list"), 0u);
    frames(1);
    EXPECT_EQ(pings("list"), 1u);  // its listeners hear once it settles
    // A press on a list goes on to what uses its entry.
    act({Intent::FocusPrev, Intent::FocusNext});
    ASSERT_EQ(focused(), "Levels");
    act({Intent::Press});
    EXPECT_EQ(focused(), "Back");
    EXPECT_EQ(pings("back"), 0u);
}

TEST_F(PlayerSessionTest, AButtonIsPressedOnlyWhenThePointerGoesDownAndUpOnIt) {
    struct Case {
        float down_x, up_x;
        size_t presses;
    } cases[] = {
        {2.5f, 11.9f, 1},   // down and up over it
        {2.5f, 12.5f, 0},   // let go beside it, as on any desktop
        {1.5f, 2.5f, 0},    // went down beside it
        {40, 40, 0},        // nothing there
    };
    size_t before = 0;
    for (const Case& c : cases) {
        session->pointer_down(c.down_x, 4.5f);
        session->pointer_move(c.up_x, 4.9f);
        session->pointer_up(c.up_x, 4.9f);
        EXPECT_EQ(pings("go") - before, c.presses) << c.down_x << " to " << c.up_x;
        before = pings("go");
    }
    session->press_at(4, 4);
    EXPECT_EQ(pings("go"), 2u);
    EXPECT_EQ(focused(), "Go");
    EXPECT_EQ(session->shown().hover, -1) << "a click leaves no pointer hovering";
}

TEST_F(PlayerSessionTest, APopupHoldsThePlayerAndGivesTheFocusBackWhenItCloses) {
    engine::GameObject& popup = popup_with_ok();
    popup.set_active(false);
    session->relayout();
    act({Intent::FocusDown, Intent::FocusDown});
    ASSERT_EQ(focused(), "Levels");
    popup.set_active(true);
    session->relayout();
    EXPECT_EQ(focused(), "Ok");
    EXPECT_GE(session->shown().popup, 0) << "the screen below waits, dimmed";
    // Neither a click nor a key reaches the screen below.
    session->press_at(4, 4);
    act({Intent::FocusNext, Intent::FocusDown, Intent::FocusPrev, Intent::Pause});
    EXPECT_EQ(pings("go"), 0u);
    EXPECT_EQ(pings("pause"), 0u);
    EXPECT_EQ(focused(), "Ok");
    popup.set_active(false);
    session->relayout();
    EXPECT_EQ(session->shown().popup, -1);
    EXPECT_EQ(focused(), "Levels");
    session->press_at(4, 4);
    EXPECT_EQ(pings("go"), 1u);
}

// A button greyed under the focus by game code, not by the player's press on
// it (the cap case is the garage's test below), hands the focus on to the next
// live control in reading order, and gets it back once it can be pressed
// again, unless the player moved meanwhile.
TEST_F(PlayerSessionTest, AButtonGreyedByGameCodeHandsTheFocusOnUntilItIsLiveAgain) {
    auto& go = *game.world.find("Canvas/Go")->get_component<engine::Button>();
    act({Intent::FocusDown});
    ASSERT_EQ(focused(), "Go");
    go.interactable = false;
    frames(1);
    EXPECT_EQ(focused(), "Levels");
    go.interactable = true;
    frames(1);
    EXPECT_EQ(focused(), "Go");
    // Moved by the player meanwhile: the focus stays where they put it.
    go.interactable = false;
    frames(1);
    act({Intent::FocusNext});
    const std::string next = focused();
    EXPECT_NE(next, "Go");
    EXPECT_NE(next, "Levels");
    go.interactable = true;
    frames(1);
    EXPECT_EQ(focused(), next);
}

TEST_F(PlayerSessionTest, PauseIsThePauseControlWhereverItIsAndLeavesTheFocus) {
    act({Intent::FocusNext});
    ASSERT_EQ(focused(), "Go");
    EXPECT_TRUE(session->situation().can_pause);
    act({Intent::Pause});
    EXPECT_EQ(pings("pause"), 1u);
    EXPECT_EQ(focused(), "Go");
    game.world.find("Canvas/PauseButton")->set_active(false);
    session->relayout();
    EXPECT_FALSE(session->situation().can_pause);
    act({Intent::Pause});
    EXPECT_EQ(pings("pause"), 1u);
}

// Whatever covers the game holds its time, and gives back the time it found.
TEST_F(PlayerSessionTest, WhatCoversTheGameHoldsItsTime) {
    auto& ads = game.world.service<adsdk::AdScreen>();
    struct Case {
        const char* what;
        std::function<void(PlayerSession&)> up, down;
    } cases[] = {
        {"the quit question", [](PlayerSession& s) { s.act(Intent::AskQuit); }, [](PlayerSession& s) { s.act(Intent::No); }},
        {"the help screen", [](PlayerSession& s) { s.act(Intent::ShowHelp); }, [](PlayerSession& s) { s.act(Intent::CloseHelp); }},
        {"too small to show", [](PlayerSession& s) { s.set_too_small(true); }, [](PlayerSession& s) { s.set_too_small(false); }},
        {"a full-screen ad", [&](PlayerSession&) { ads.opened(adsdk::Network::AdMob, adsdk::Format::Interstitial, 7); },
         [&](PlayerSession&) { ads.closed(adsdk::Network::AdMob, 7); }},
    };
    act({Intent::FocusNext});  // out of the name field
    game.world.set_time_scale(0.4f);  // the game's own slow motion
    for (const Case& c : cases) {
        c.up(*session);
        frames(1);
        double frozen = game.world.game_time();
        frames(10);
        EXPECT_EQ(game.world.game_time(), frozen) << c.what;
        // Behind it the screen takes no keys.
        act({Intent::FocusDown, Intent::Press});
        EXPECT_EQ(focused(), "Go") << c.what;
        EXPECT_EQ(pings("go"), 0u) << c.what;
        session->take_changed();
        c.down(*session);
        frames(1);
        EXPECT_GT(game.world.game_time(), frozen) << c.what;
        // The screen behind is drawn again, though nothing on it changed.
        EXPECT_TRUE(session->take_changed()) << c.what;
        EXPECT_FLOAT_EQ(game.world.time_scale(), 0.4f) << c.what;
    }
    // Two at once: time moves only once both are gone.
    session->set_too_small(true);
    act({Intent::AskQuit, Intent::No});
    frames(1);
    double frozen = game.world.game_time();
    frames(1);
    EXPECT_EQ(game.world.game_time(), frozen);
}

TEST_F(PlayerSessionTest, ARewardedAdIsCollectedOnlyOnceItsCountdownHasRunOut) {
    testing_support::RewardedAd ad(game.world);
    frames(1);
    ad.show();
    frames(1);
    ASSERT_TRUE(session->shown().ad.has_value());
    EXPECT_TRUE(session->situation().ad_open);
    act({Intent::CollectAd, Intent::CollectAd});  // too early: the countdown runs on
    frames(1);
    EXPECT_TRUE(session->shown().ad.has_value());
    frames(300);
    act({Intent::CollectAd});
    frames(1);
    EXPECT_FALSE(session->shown().ad.has_value());
    EXPECT_EQ(ad.rewards, 1);
}

TEST_F(PlayerSessionTest, ClosingARewardedAdEarlyGivesUpItsReward) {
    testing_support::RewardedAd ad(game.world);
    frames(1);
    ad.show();
    frames(70);  // its first second takes no press
    act({Intent::CloseAd});
    frames(1);
    EXPECT_FALSE(session->shown().ad.has_value());
    EXPECT_EQ(ad.rewards, 0);
}

// A key held as an ad comes up (its repeats meant for the screen below)
// closes nothing in the ad's first second, nor reaches the screen; after it,
// a press does what it says.
TEST_F(PlayerSessionTest, AnAdTakesNoPressInItsFirstSecond) {
    testing_support::RewardedAd ad(game.world);
    act({Intent::FocusNext});
    ASSERT_EQ(focused(), "Go");
    frames(1);
    ad.show();
    frames(1);
    struct Moment {
        int frame;  // since it came up
        Intent press;
        bool closable;
    } moments[] = {{0, Intent::CloseAd, false},  {0, Intent::CollectAd, false}, {20, Intent::CloseAd, false},
                   {40, Intent::CloseAd, false}, {55, Intent::CollectAd, false}, {70, Intent::CloseAd, true}};
    int at = 0;
    for (const Moment& m : moments) {
        frames(m.frame - at);
        at = m.frame;
        ASSERT_TRUE(session->shown().ad) << m.frame;
        EXPECT_EQ(frontend::closable(*session->shown().ad), m.closable) << m.frame;
        act({m.press, Intent::Press});
        frames(1);
        ++at;
        EXPECT_EQ(!session->shown().ad.has_value(), m.closable) << m.frame;
        EXPECT_EQ(pings("go"), 0u) << m.frame << ": the press reached the screen below";
    }
    EXPECT_EQ(ad.rewards, 0) << "closed early";
}

TEST_F(PlayerSessionTest, AScreenThatStandsStillIsNotDrawnAgain) {
    frames(1);
    session->take_changed();
    frames(1);
    EXPECT_FALSE(session->take_changed());
    // Game code changing what a widget shows is drawn in the next frame.
    game.world.find("Canvas/Go")->get_component<engine::Button>()->caption = "Ride";
    frames(1);
    EXPECT_TRUE(session->take_changed());
    frames(1);
    EXPECT_FALSE(session->take_changed());
}

// ---- the menu's question ----

// Enter again and again on an upgrade: the press that reaches its cap greys
// it, and the presses after it buy nothing else.
// A click on the button at `path` where the session shows it, and the frame after it.
void click_in(MenuWorld& m, PlayerSession& session, const std::string& path) {
    const int i = frontend::find_widget(session.layout(), m.obj(path).get_component<engine::Button>());
    ASSERT_GE(i, 0) << path;
    const engine::LayoutRect at = session.layout().widgets[static_cast<size_t>(i)].rect;
    session.press_at(static_cast<float>(at.x), static_cast<float>(at.y));
    session.step_frame();
}

// From the home screen, by clicks: the garage, Street 250, Buy.
void buy_street_250(MenuWorld& m, PlayerSession& session) {
    for (const char* path : {"Menu/Home/PlayButton", "Menu/Garage/Bike1Button", "Menu/Garage/BuyButton"}) click_in(m, session, path);
}

TEST(APlayerInTheGarage, PressesRepeatedAtACapStayOnTheCappedUpgrade) {
    MenuWorld m;
    m.returning_player();
    m.store().set_int("TotalCoins", 100000);
    m.open();
    m.press("Menu/Home/PlayButton");
    m.press("Menu/Garage/UpgradeButton");
    auto& garage = *m.world().find_component<menu::GarageManager>();
    menu::BikeAttributes& bike = garage.bike_attributes[0];
    bike.braking_value = bike.max_braking;  // one level short of its cap
    m.press("Menu/Garage/UpgradeButton");   // the panel reads it again
    PlayerSession session(m.world(), "test");
    const auto* braking = m.obj("Menu/Garage/UpgradePnl/BrakingUpgradeButton").get_component<engine::Button>();
    const int shown_at = frontend::find_widget(session.layout(), braking);
    ASSERT_GE(shown_at, 0);
    const engine::LayoutRect at = session.layout().widgets[static_cast<size_t>(shown_at)].rect;
    session.press_at(static_cast<float>(at.x), static_cast<float>(at.y));  // the last level
    const int32_t handling = bike.handling_value, torque = bike.torque_value, speed = bike.speed_value;
    for (int i = 0; i < 3; ++i) session.act(Intent::Press);
    EXPECT_EQ(name_of(session.layout(), session.shown().focus), "BrakingUpgradeButton");
    EXPECT_EQ(bike.handling_value, handling);
    EXPECT_EQ(bike.torque_value, torque);
    EXPECT_EQ(bike.speed_value, speed);
    EXPECT_GT(bike.braking_value, bike.max_braking) << "past its cap: greyed";
}

// A bike bought: its Buy goes, and the focus goes on to the next step, Select,
// not back to the first bike of the roster.
TEST(APlayerInTheGarage, AfterBuyingABikeTheFocusGoesOnToSelect) {
    MenuWorld m;
    m.returning_player();
    m.store().set_int("TotalCoins", 5000);
    m.open();
    PlayerSession session(m.world(), "test");
    buy_street_250(m, session);
    EXPECT_EQ(m.store().get_int("LockStatus1", 0), 1);
    EXPECT_EQ(name_of(session.layout(), session.shown().focus), "SelectButton");
}

// A refusal says why for a few seconds, but only while the player stays on
// it: moving on to another bike takes it away; a line that is no refusal stays.
TEST(APlayerInTheGarage, ARefusalsLineGoesWhenThePlayerMovesOn) {
    struct Case {
        int32_t coins;
        const char* said;
        bool stays;
    } cases[] = {{500, "Not enough coins: 400 more", false}, {5000, "Bought Street 250", true}};
    for (const Case& c : cases) {
        MenuWorld m;
        m.returning_player();
        m.store().set_int("TotalCoins", c.coins);
        m.open();
        PlayerSession session(m.world(), "test");
        buy_street_250(m, session);
        if (session.shown().popup >= 0) {
            session.act(Intent::Back);  // the refusal's popup goes first; its line stays
            session.step_frame();
        }
        ASSERT_NE(std::string(session.shown().message).find(c.said), std::string::npos) << session.shown().message;
        session.act(Intent::FocusUp);
        session.act(Intent::FocusRight);
        session.step_frame();
        EXPECT_EQ(!session.shown().message.empty(), c.stays) << c.said << ": " << session.shown().message;
    }
}

// Leaving a screen by its way back puts the focus on the button that opened
// it, not on the first of the screen below; a screen opened again starts
// afresh, not on the Back it was left by.
TEST(APlayerInTheMenu, ComesBackToTheButtonThatOpenedTheScreen) {
    const char* openers[] = {"PlayButton", "CareerButton", "RidersButton", "ProfileButton", "StoreButton", "SettingsButton"};
    MenuWorld m;
    m.returning_player();
    m.open();
    PlayerSession session(m.world(), "test");
    auto focused = [&] { return name_of(session.layout(), session.shown().focus); };
    for (const char* opener : openers) {
        const std::string path = std::string("Menu/Home/") + opener;
        const int i = frontend::find_widget(session.layout(), m.obj(path).get_component<engine::Button>());
        ASSERT_GE(i, 0) << path;
        const engine::LayoutRect at = session.layout().widgets[static_cast<size_t>(i)].rect;
        session.press_at(static_cast<float>(at.x), static_cast<float>(at.y));
        for (int f = 0; f < 3; ++f) session.step_frame();
        ASSERT_FALSE(m.active("Menu/Home")) << opener;
        const std::string first = focused();
        session.act(Intent::Back);
        for (int f = 0; f < 3; ++f) session.step_frame();
        ASSERT_TRUE(m.active("Menu/Home")) << opener;
        EXPECT_EQ(focused(), opener);
        // Again, by keys this time: the screen opens where it did the first time.
        session.act(Intent::Press);
        for (int f = 0; f < 3; ++f) session.step_frame();
        EXPECT_EQ(focused(), first) << opener << ": opened again";
        session.act(Intent::Back);
        for (int f = 0; f < 3; ++f) session.step_frame();
        EXPECT_EQ(focused(), opener) << "and back again";
    }
}

// Each popup of the menu holds the player: every key that moves the focus
// keeps it among the popup's controls, and Esc closes the popup only.
TEST(APlayerInTheMenu, EachPopupHoldsTheFocusAndEscClosesOnlyIt) {
    struct Case {
        const char* screen_button;  // opens the screen below
        const char* screen;
        const char* popup;
    } cases[] = {
        {"Menu/Home/PlayButton", "Menu/Garage", "Menu/Garage/UpgradePnl"},
        {"Menu/Home/PlayButton", "Menu/Garage", "Menu/Garage/NotEnoughCoinsPnl"},
        {"Menu/Home/RidersButton", "Menu/Riders", "Menu/Riders/NotEnoughCoinsPnl"},
        {"", "Menu/Home", "Menu/ProfilePnl"},
        {"", "Menu/Home", "Menu/AvatarChoosePnl"},
    };
    const Intent keys[] = {Intent::FocusUp, Intent::FocusDown, Intent::FocusLeft, Intent::FocusRight, Intent::FocusNext,
                           Intent::FocusPrev, Intent::FocusNext, Intent::FocusNext};
    for (const Case& c : cases) {
        MenuWorld m;
        m.returning_player();
        m.open();
        if (*c.screen_button) m.press(c.screen_button);
        engine::GameObject& popup = m.obj(c.popup);
        popup.set_active(true);  // as the screen's code brings it up
        PlayerSession session(m.world(), "test");
        session.step_frame();
        for (Intent k : keys) {
            session.act(k);
            const int f = session.shown().focus;
            ASSERT_GE(f, 0) << c.popup;
            const engine::GameObject* on = session.layout().widgets[static_cast<size_t>(f)].object;
            EXPECT_TRUE(frontend::is_ancestor(&popup, on)) << c.popup << ": the focus went to " << on->path();
        }
        session.act(Intent::Back);
        session.step_frame();
        EXPECT_FALSE(popup.active_in_hierarchy()) << c.popup << ": Esc closes it";
        EXPECT_TRUE(m.obj(c.screen).active_in_hierarchy()) << c.popup << ": and only it";
    }
}

TEST(APlayerAtTheFirstStart, IsAskedBeforeLeavingTheNamePanelWithoutAName) {
    menu_test::MenuWorld menu;
    menu.open();
    PlayerSession session(menu.world(), "test");
    ASSERT_TRUE(menu.active("Menu/ProfilePnl"));
    session.act(Intent::Back);
    ASSERT_EQ(session.shown().question, Question::Back);
    EXPECT_EQ(session.shown().question_text, "Go on without a name? The welcome gift comes with your first name.");
    session.act(Intent::No);
    EXPECT_TRUE(menu.active("Menu/ProfilePnl"));
    session.act(Intent::Back);
    session.act(Intent::Yes);
    session.step_frame();
    EXPECT_EQ(session.shown().question, Question::None);
    EXPECT_FALSE(menu.active("Menu/ProfilePnl"));
}

// "Enter done", as the help line says while typing: one Enter in a name field
// finishes the typing and sends the form with its own button (OK, Save), in
// the career's first start and in the free-play menu's profile alike.
TEST(APlayerNamingThemselves, SendsTheNameWithOneEnter) {
    struct Case {
        const char* scene;
        const char* opener;  // the button that brings the name panel up; none at the first start
        const char* key;     // where the name is stored
        const char* panel;   // the name panel, closed by the form's button
        const char* next;    // what comes up after it, if anything
    } cases[] = {
        {"MainMenu", "", "PlayerName", "Menu/ProfilePnl", "Menu/SignUpRewardPnl"},
        {"FreePlayMenu", "Canvas/MainMenu/Profile", "playername", "Canvas/Profile", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        race_test::RaceWorld game({}, c.scene);
        game.frames(2);
        if (*c.opener) {
            game.ok(std::string("click ") + c.opener);
        }
        PlayerSession session(game.world(), "test");
        ASSERT_TRUE(session.situation().editing);
        session.type_text("Zoë");
        session.act(Intent::Press);
        session.step_frame();
        EXPECT_EQ(game.value(std::string("pref ") + c.key)["value"], "Zoë");
        EXPECT_FALSE(game.value(std::string("find ") + c.panel)["active"].get<bool>());
        if (*c.next) {
            EXPECT_TRUE(game.value(std::string("find ") + c.next)["active"].get<bool>());
        }
    }
}

// Editing the name starts from the name, not from an empty field; at the
// first start there is none to start from.
TEST(APlayerInTheProfile, EditsTheNameFromTheNameTheyHave) {
    MenuWorld m;
    m.returning_player();
    m.store().set_string("PlayerName", "Ann");
    m.open();
    m.press("Menu/Home/ProfileButton");
    m.press("Menu/Profile/EditNameButton");
    PlayerSession session(m.world(), "test");
    ASSERT_TRUE(session.situation().editing);
    EXPECT_EQ(session.shown().typed, "Ann");
    session.act(Intent::Erase);
    session.type_text("nie");
    session.act(Intent::Press);  // done with the field, and sent as OK sends it
    EXPECT_EQ(m.store().get_string("PlayerName"), "Annie");

    MenuWorld first;
    first.open();
    PlayerSession at_first(first.world(), "test");
    ASSERT_TRUE(at_first.situation().editing);
    EXPECT_EQ(at_first.shown().typed, "") << "the placeholder shows";
}

// ---- the race ----

// The riding keys are the player's from the intro on: the bike waits for GO,
// and a throttle held wide open as the lights go makes the launch.
TEST(APlayerInARace, RidesFromTheIntroOnAndTheBikeGoesAtGo) {
    for (float throttle : {1.0f, 0.5f}) {
        race_test::RaceWorld race;
        PlayerSession session(race.world(), "test");
        session.ride({throttle, 0, 0.5f});
        struct Moment {
            const char* what;
            int frames;  // run to here from the start
            bool intro, can_pause, moving;
        } moments[] = {
            {"the intro", 30, true, false, false},
            {"the countdown", race_test::kIntroEndFrame + 90, false, true, false},
            {"after GO", race_test::kGoFrame + 30, false, true, true},
        };
        int ran = 0;
        for (const Moment& m : moments) {
            for (; ran < m.frames; ++ran) session.step_frame();
            frontend::Situation s = session.situation();
            EXPECT_TRUE(s.racing) << m.what;
            EXPECT_EQ(s.intro, m.intro) << m.what;
            EXPECT_EQ(s.can_pause, m.can_pause) << m.what;
            EXPECT_EQ(race.world().input().throttle(), throttle) << m.what;
            ASSERT_TRUE(session.race());
            EXPECT_EQ(session.race()->racers[0].speed > 0, m.moving) << m.what << " at throttle " << throttle;
        }
        const racekit::Racer& me = *racekit::RaceManager::of(race.world())->player();
        EXPECT_EQ(me.ride.launch > 0, throttle >= 1) << "the launch at throttle " << throttle;
    }
}

// The result screen's double reward, watched or given up: once it is spent the
// focus is on the next step, so Enter goes on rather than pressing a greyed
// button (the press on it greyed it, but an ad came between).
TEST(APlayerAtTheResult, TheFocusGoesOnToNextLevelOnceTheDoubleRewardIsSpent) {
    struct Case {
        Intent leave_ad;
        int seconds_watched;
        int coins;
    } cases[] = {
        {Intent::CollectAd, 6, 1000},
        {Intent::CloseAd, 2, 500},  // given up
    };
    for (const Case& c : cases) {
        race_test::RaceWorld race;
        race.ok("ads present");
        PlayerSession session(race.world(), "test");
        race.finish(1);
        auto watch = [&](int seconds) {
            for (int i = 0; i < seconds * 60; ++i) session.step_frame();
        };
        session.relayout();
        ASSERT_TRUE(session.shown().ad) << "the interstitial after the finish";
        watch(2);
        session.act(Intent::CloseAd);
        session.step_frame();
        ASSERT_FALSE(session.shown().ad);
        ASSERT_EQ(name_of(session.layout(), session.shown().focus), "DoubleRewardButtonl");
        session.act(Intent::Press);
        session.step_frame();
        ASSERT_TRUE(session.shown().ad) << "the rewarded ad";
        watch(c.seconds_watched);
        session.act(c.leave_ad);
        session.step_frame();
        EXPECT_EQ(race.pref("TotalCoins")["value"], c.coins);
        EXPECT_EQ(race.value("get RaceStartup.DoubleRewardButtonl")["interactable"], false) << "one ad a race";
        EXPECT_EQ(name_of(session.layout(), session.shown().focus), "NextButton");
    }
}

TEST(APlayerInARace, HurriesTheIntroOnlyWhileItRuns) {
    race_test::RaceWorld race;
    PlayerSession session(race.world(), "test");
    session.step_frame();
    session.act(Intent::Hurry);
    EXPECT_EQ(session.frames_per_tick(), 10);
    int ticks = 0;
    while (session.situation().intro && ticks++ < 1000)
        for (int i = session.frames_per_tick(); i > 0; --i) session.step_frame();
    EXPECT_LT(ticks, race_test::kIntroEndFrame / 5);
    EXPECT_EQ(session.frames_per_tick(), 1);
    session.act(Intent::Hurry);  // the countdown is not hurried
    EXPECT_EQ(session.frames_per_tick(), 1);
}

TEST(APlayerInARace, RestartedIsSeenAfreshWithTheThrottleClosed) {
    race_test::RaceWorld race;
    PlayerSession session(race.world(), "test");
    race.to_racing();
    session.relayout();
    session.ride({1, 0, 0});
    session.step_frame();
    ASSERT_NE(session.race(), nullptr);
    ASSERT_EQ(race.world().input().throttle(), 1.0f);
    race.world().load_scene("GamePlay");  // as the pause menu's Restart does
    session.step_frame();
    session.step_frame();
    EXPECT_NE(session.race(), nullptr);
    EXPECT_EQ(session.controls().throttle, 0.0f);
}

TEST(APlayerInARace, GoingOutOfSightPausesTheRace) {
    race_test::RaceWorld race;
    PlayerSession session(race.world(), "test");
    race.to_racing();
    session.relayout();
    session.minimised();
    session.step_frame();
    EXPECT_TRUE(session.situation().race_paused);
    session.minimised();  // already paused: stays so
    session.step_frame();
    EXPECT_TRUE(session.situation().race_paused);
    session.act(Intent::Pause);
    session.step_frame();
    EXPECT_FALSE(session.situation().race_paused);
}

TEST(APlayerInAFreeRide, TheRidingControlsRideTheBikeAndLeaveTheFocusAlone) {
    freeplay_test::FreePlayWorld game;
    game.open("Completeplayer");
    PlayerSession session(game.world(), "test");
    session.step_frame();
    ASSERT_NE(session.race(), nullptr);
    ASSERT_TRUE(session.situation().racing);
    const int focus = session.shown().focus;
    const float from = session.race()->racers[0].distance;
    session.ride({1, 0, 0.5f});
    for (int i = 0; i < 120; ++i) session.step_frame();
    EXPECT_EQ(session.shown().focus, focus);
    EXPECT_GT(session.race()->racers[0].distance, from + 5);
    EXPECT_GT(session.race()->racers[0].lateral, 1);
}

}  // namespace
