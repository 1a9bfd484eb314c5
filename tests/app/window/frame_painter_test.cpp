// What the window says on a menu frame, read from the words it prints on a
// canvas that keeps them: a refused purchase's popup says how many coins are
// missing, in the popup in the window's middle; the header names the screen.

#include "app/window/frame_painter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/frontend/player_session.h"
#include "menu/menu_world.h"
#include "race/race_world.h"
#include "support/blank_canvas.h"

namespace {

// A canvas that draws nothing and keeps what is printed where; a letter is
// 0.6 of its size wide.
class WordsCanvas final : public testing_support::BlankCanvas, public window::TextMetrics {
public:
    struct Printed {
        std::string text;
        int x, y, size;
    };
    std::vector<Printed> printed;

    int width() const override { return 1280; }
    int height() const override { return 720; }
    TextMetrics& text() override { return *this; }
    int width(std::string_view text, int size, window::Face) override { return static_cast<int>(text.size()) * size * 3 / 5; }
    int line_height(int size, window::Face) override { return size * 5 / 4; }

    int print(std::string_view s, int x, int y, int size, window::Colour, window::Align, window::Face, int) override {
        printed.push_back({std::string(s), x, y, size});
        return 0;
    }

    const Printed* find(std::string_view text) const {
        for (const Printed& p : printed)
            if (p.text == text) return &p;
        return nullptr;
    }
    const Printed* starting(std::string_view text) const {
        for (const Printed& p : printed)
            if (p.text.rfind(text, 0) == 0) return &p;
        return nullptr;
    }
};

TEST(WindowFrame, ARefusedPurchasesPopupSaysHowManyCoinsAreMissing) {
    menu_test::MenuWorld m;
    m.returning_player();
    m.store().set_int("TotalCoins", 500);
    m.open();
    frontend::PlayerSession session(m.world(), "test");
    WordsCanvas canvas;
    window::FramePainter painter(canvas);
    m.press("Menu/Home/PlayButton");
    m.press("Menu/Garage/Bike1Button");
    session.relayout();
    painter.paint(session, true, 0);
    const WordsCanvas::Printed* title = canvas.find("GARAGE");
    ASSERT_NE(title, nullptr);
    EXPECT_LT(title->y, 720 / 8) << "the screen's name in the header band";

    m.press("Menu/Garage/BuyButton");  // Street 250: 900 coins
    session.relayout();
    canvas.printed.clear();
    painter.paint(session, true, 0);
    const WordsCanvas::Printed* said = canvas.find("Not enough coins: 400 more");
    std::string all;
    for (const auto& p : canvas.printed) all += "[" + p.text + "]";
    ASSERT_NE(said, nullptr) << "the popup's own words are told again with the coins missing: " << all;
    EXPECT_EQ(canvas.find("Not enough coins!"), nullptr);
    EXPECT_NEAR(said->y, 720 / 2, 720 / 6) << "in the popup in the window's middle";

    // Once the popup is closed (the window draws the change) and comes up for another reason, it says its own words.
    m.press("Menu/Garage/NotEnoughCoinsPnl/CloseButton");
    session.relayout();
    painter.paint(session, true, 0);
    m.world().find("Menu/Garage/NotEnoughCoinsPnl")->set_active(true);
    session.relayout();
    canvas.printed.clear();
    painter.paint(session, true, 0);
    EXPECT_NE(canvas.find("Not enough coins!"), nullptr);
}

// Won or lost, the result panel holds the race's facts between its title and
// its buttons, and the coins won are said once: by the race's own reward line.
TEST(WindowFrame, TheResultPanelHoldsTheFactsWonOrLost) {
    struct Case {
        int position;
        const char* title;
        const char* player_row;
        const char* coins;
        int said_500;  // texts that give the 500 coins won
    } cases[] = {{1, "MISSION COMPLETE", "1. ", "Balance 750", 1}, {2, "MISSION FAILED", "2. ", "No coins won   Balance 250", 0}};
    for (const Case& c : cases) {
        race_test::RaceWorld race([](store::PreferenceStore& s) { s.set_int("TotalCoins", 250); });
        frontend::PlayerSession session(race.world(), "test");
        race.finish(c.position);
        session.relayout();
        ASSERT_NE(session.shown().result, nullptr);
        WordsCanvas canvas;
        window::FramePainter painter(canvas);
        painter.paint(session, true, 0);
        const WordsCanvas::Printed* title = canvas.find(c.title);
        const WordsCanvas::Printed* restart = canvas.find("Restart");
        ASSERT_NE(title, nullptr) << c.title;
        ASSERT_NE(restart, nullptr) << c.title;
        for (const char* fact : {"Finishing order", c.player_row, "Your time ", c.coins, "Level "}) {
            const WordsCanvas::Printed* said = canvas.starting(fact);
            ASSERT_NE(said, nullptr) << c.title << ": " << fact;
            EXPECT_GT(said->y, title->y) << c.title << ": " << fact;
            EXPECT_LT(said->y, restart->y) << c.title << ": " << fact;
        }
        int said_500 = 0;
        for (const WordsCanvas::Printed& p : canvas.printed) said_500 += p.text.find("500") != std::string::npos;
        EXPECT_EQ(said_500, c.said_500) << c.title;
        if (c.said_500 > 0) {
            EXPECT_NE(canvas.find("You won : 500 Coins"), nullptr);
        }
    }
}

// The intro's frame looks for the camera on among every component, where
// those destroyed leave null entries for a while (the splash's, with the race
// loaded over it at once): they are stepped over.
TEST(WindowFrame, TheIntroFramesPastTheComponentsDestroyed) {
    race_test::RaceWorld race({}, "Splash");
    frontend::PlayerSession session(race.world(), "test");
    race.ok("load GamePlay");
    for (int i = 0; i < 40; ++i) race.frames(6);
    session.relayout();
    WordsCanvas canvas;
    window::FramePainter painter(canvas);
    painter.paint(session, true, 0);
    EXPECT_NE(canvas.starting("Intro: "), nullptr);
}

}  // namespace
