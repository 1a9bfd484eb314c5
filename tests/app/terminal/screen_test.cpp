// What the terminal draws, read back from curses' own screen: a terminal of
// each size, with and without UTF-8, that writes nowhere.

#include "app/terminal/screen.h"

#include <curses.h>
#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <cwchar>
#include <regex>
#include <string>
#include <vector>

#include "app/terminal/cells.h"
#include "app/frontend/player_session.h"
#include "app/frontend/race_strip.h"
#include "platform/engine/utf8.h"
#include "progress/keys.h"
#include "../../race/race_world.h"

namespace {

// Text is measured as the game measures it once the screen is up: in UTF-8.
struct Utf8Locale {
    Utf8Locale() : was(std::setlocale(LC_CTYPE, nullptr)) { std::setlocale(LC_CTYPE, "C.UTF-8"); }
    ~Utf8Locale() { std::setlocale(LC_CTYPE, was.c_str()); }
    std::string was;
};

// curses on a terminal of that size, as start_screen sets it up for a UTF-8
// terminal or a plain one.
class VirtualTerminal {
public:
    VirtualTerminal(int cols, int rows, bool utf8) {
        out_ = std::fopen("/dev/null", "w");
        in_ = std::fopen("/dev/null", "r");
        screen_ = newterm("xterm-256color", out_, in_);
        set_term(screen_);
        resize_term(rows, cols);
        terminal::set_ascii_only(!utf8);
    }
    ~VirtualTerminal() {
        terminal::set_ascii_only(false);
        endwin();
        delscreen(screen_);
        std::fclose(out_);
        std::fclose(in_);
    }
    // What is on screen, a UTF-8 string a row; a wide character once.
    std::vector<std::string> rows() const {
        std::vector<std::string> out;
        for (int y = 0; y < LINES; ++y) {
            std::string row;
            for (int x = 0; x < COLS; ++x) {
                cchar_t cell;
                if (mvin_wch(y, x, &cell) == ERR) continue;
                wchar_t wc[CCHARW_MAX + 1] = {};
                attr_t attrs;
                short pair;
                getcchar(&cell, wc, &attrs, &pair, nullptr);
                if (wc[0] == 0) continue;
                engine::utf8_append(row, static_cast<char32_t>(wc[0]));
                if (::wcwidth(wc[0]) == 2) ++x;
            }
            row.erase(row.find_last_not_of(' ') + 1);
            out.push_back(row);
        }
        return out;
    }

private:
    Utf8Locale locale_;  // the game reads and measures text in UTF-8 either way
    std::FILE* out_ = nullptr;
    std::FILE* in_ = nullptr;
    SCREEN* screen_ = nullptr;
};

std::string joined(const std::vector<std::string>& rows) {
    std::string all;
    for (const auto& r : rows) all += r + "\n";
    return all;
}

bool all_ascii(const std::string& s) {
    for (unsigned char c : s)
        if (c >= 0x80) return false;
    return true;
}

// The words of `text` appear on screen in order, whatever the lines they fell on.
bool says(const std::vector<std::string>& rows, const std::string& text) {
    std::string screen;
    for (const auto& r : rows) screen += r + " ";
    size_t at = 0;
    for (size_t from = 0; from < text.size();) {
        size_t end = text.find(' ', from);
        std::string word = text.substr(from, end == std::string::npos ? std::string::npos : end - from);
        from = end == std::string::npos ? text.size() : end + 1;
        if (word.empty()) continue;
        at = screen.find(word, at);
        if (at == std::string::npos) return false;
        at += word.size();
    }
    return true;
}

struct Size {
    int cols, rows;
    bool utf8;
};
const Size kSizes[] = {{80, 24, true}, {80, 24, false}, {40, 12, true}, {40, 12, false}, {160, 48, true}, {160, 48, false}};

std::string name_of(const Size& s) {
    return std::to_string(s.cols) + "x" + std::to_string(s.rows) + (s.utf8 ? " UTF-8" : " C");
}

TEST(TerminalDrawing, ARaceAndItsMessagesFitEveryTerminalAndAPlainOneIsSentAsciiOnly) {
    const std::string message = "Bought Street 250 - Select to ride it; upgrades are in the garage, from 90 coins";
    const std::string notice = "Progress cannot be saved: /home/rider/.local/share/throttle/progress.db is read-only";
    for (const Size& size : kSizes) {
        race_test::RaceWorld race([](store::PreferenceStore& s) { progress::keys::PlayerName.write(s, "Zoë 日本"); });
        race.to_racing();
        frontend::PlayerSession session(race.world(), "terminal");
        session.step_frame();
        terminal::Frame frame = session.shown();
        frame.message = message;
        frame.notice = notice;

        VirtualTerminal term(size.cols, size.rows, size.utf8);
        terminal::draw(frame);
        const std::vector<std::string> rows = term.rows();
        const std::string screen = joined(rows);
        const std::string what = name_of(size) + "\n" + screen;

        if (size.cols < frontend::kScreenWidth) {
            // Too small: the size needed, within 20 columns, then what to do, none of it cut.
            EXPECT_EQ(rows[0], "Throttle needs 80x24") << what;
            EXPECT_TRUE(says(rows, "This terminal is 40x12. Make it bigger, or press q to quit.")) << what;
            continue;
        }
        EXPECT_TRUE(says(rows, message)) << what;
        // With no line to spare below the game the message comes first; the notice after it.
        if (size.rows > frontend::kScreenHeight) {
            EXPECT_TRUE(says(rows, notice)) << what;
        }
        frame.message = {};
        terminal::draw(frame);
        EXPECT_TRUE(says(term.rows(), notice)) << what;
        EXPECT_EQ(all_ascii(screen), !size.utf8) << what;
        if (size.utf8) {
            EXPECT_NE(screen.find("Zoë 日本"), std::string::npos) << what;
            EXPECT_TRUE(screen.find("\xe2\xa0") != std::string::npos || screen.find("\xe2\xa1") != std::string::npos) << what << "the map in braille";
        } else {
            // A character by character stand-in: never a byte of one, never a cut.
            EXPECT_NE(screen.find("Zoe ??"), std::string::npos) << what;
            EXPECT_NE(screen.find("Speed    ["), std::string::npos) << what;
        }
    }
}

// A time trial's scene keeps the lap's clock, the laps and the bests; the
// panel beside the map must not say them a second time.
TEST(TerminalDrawing, ATimeTrialSaysItsLapFactsOnce) {
    race_test::RaceWorld trial({}, "FreePlayMenu");
    trial.ok("click Canvas/MainMenu/TimeTrial");
    trial.ok("click Canvas/TimeTrial/Track1");
    trial.frames(2);
    trial.ok("input throttle 1");
    trial.frames(150);
    frontend::PlayerSession session(trial.world(), "terminal");
    session.step_frame();
    VirtualTerminal term(80, 24, true);
    terminal::draw(session.shown());
    const std::vector<std::string> rows = term.rows();
    const std::string screen = joined(rows);

    const std::string label = trial.value("find Canvas/GamePlay/Clock")["text"].get<std::string>();
    const std::string clock = label.substr(label.rfind(' ') + 1);
    ASSERT_NE(clock, "0:00.0") << label;
    size_t seen = 0;
    for (size_t at = screen.find(clock); at != std::string::npos; at = screen.find(clock, at + 1)) ++seen;
    EXPECT_TRUE(says(rows, label)) << screen;
    EXPECT_EQ(seen, 1u) << clock << "\n" << screen;
    // Nor are its laps and bests said again beside the scene's own.
    EXPECT_FALSE(says(rows, "Laps done")) << screen;
    EXPECT_FALSE(says(rows, "Best lap")) << screen;
}

// A career race's bar above the map says the lap, the clock and the speed;
// the panel beside the map says none of them again, and every time on screen
// reads the one way ("0:31.9", never "00:31.9").
TEST(TerminalDrawing, ACareerRaceSaysItsLapClockAndSpeedOnce) {
    race_test::RaceWorld race;
    race.ok("input throttle 1");
    race.to_racing();
    race.frames(20 * 60);
    frontend::PlayerSession session(race.world(), "terminal");
    session.step_frame();
    VirtualTerminal term(80, 24, true);
    terminal::draw(session.shown());
    const std::string screen = joined(term.rows());

    for (const char* label : {"Lap", "RaceTime", "Speed"}) {
        const std::string text = race.value(std::string("find Canvas/RaceUIPnl/RaceDisplay/") + label)["text"].get<std::string>();
        ASSERT_FALSE(text.empty()) << label;
        size_t seen = 0;
        for (size_t at = screen.find(text); at != std::string::npos; at = screen.find(text, at + 1)) ++seen;
        EXPECT_EQ(seen, 1u) << label << " \"" << text << "\"\n" << screen;
    }
    EXPECT_TRUE(says(term.rows(), "Best lap")) << screen;
    EXPECT_FALSE(std::regex_search(screen, std::regex("[0-9]{2}:[0-9]{2}\\.[0-9]"))) << screen;
}

// Flat out at a level whose corners need braking, the panel beside the map
// calls for it in the window's words, at the game's size and larger.
TEST(TerminalDrawing, ACornerTakenTooFastIsCalledWithTheSpeedToBrakeTo) {
    race_test::RaceWorld race(race_test::at_level(2, 140));
    race.ok("input throttle 1");
    race.to_racing();
    racekit::RaceView view;
    char call[48] = "";
    for (int frame = 0; frame < 60 * 60; ++frame) {
        race.frames(1);
        ASSERT_TRUE(racekit::read_race_view(race.world(), view));
        const racekit::RacerView* me = racekit::player_of(view);
        ASSERT_NE(me, nullptr);
        if (!me->sliding && !me->fallen && terminal::too_fast_call(view, *me, call)) break;
        call[0] = '\0';
    }
    ASSERT_NE(call[0], '\0') << "flat out, a corner ahead is too fast within the minute";
    EXPECT_NE(std::string(call).find("Too fast! Brake to "), std::string::npos) << call;
    frontend::PlayerSession session(race.world(), "terminal");
    session.step_frame();
    for (const Size& size : {Size{80, 24, true}, Size{120, 40, true}}) {
        VirtualTerminal term(size.cols, size.rows, size.utf8);
        terminal::draw(session.shown());
        const std::vector<std::string> rows = term.rows();
        EXPECT_TRUE(says(rows, call)) << name_of(size) << "\n" << joined(rows);
    }
}

// The pause box is drawn whole over the race: nothing of the standings and
// gauges beside the map shows beside it or below it while it is up, in a
// career race and in a time trial, at the game's size and wider.
TEST(TerminalDrawing, ThePauseBoxHidesThePanelBesideTheMapWhole) {
    struct Case {
        const char* scene;
        const char* box;  // the pause panel
    } cases[] = {{"GamePlay", "Canvas/PausePanel"}, {"TimeTrial", "Canvas/Pause"}};
    for (const Case& c : cases) {
        race_test::RaceWorld race({}, c.scene);
        race.to_racing();
        frontend::PlayerSession session(race.world(), "terminal");
        session.act(frontend::Intent::Pause);
        session.step_frame();
        ASSERT_TRUE(race.value(std::string("find ") + c.box)["active"].get<bool>()) << c.scene;
        for (const Size& size : {Size{80, 24, true}, Size{160, 48, true}}) {
            VirtualTerminal term(size.cols, size.rows, size.utf8);
            terminal::draw(session.shown());
            const std::vector<std::string> rows = term.rows();
            const std::string what = std::string(c.scene) + " " + name_of(size) + "\n" + joined(rows);
            for (const char* beside : {"Throttle", "Speed", "Best lap", "Gap", "Next corner", "█"})
                EXPECT_FALSE(says(rows, beside)) << beside << "\n" << what;
            // Right of a box's edge, on its rows, nothing at all.
            for (const std::string& row : rows) {
                if (row.find('|') == std::string::npos && row.find("-+") == std::string::npos) continue;
                EXPECT_TRUE(row.back() == '|' || row.back() == '+') << row << "\n" << what;
            }
        }
    }
}

// A returning player with 500 coins, in the garage.
struct InTheGarage : race_test::RaceWorld {
    InTheGarage()
        : RaceWorld(
              [](store::PreferenceStore& s) {
                  s.set_string("FirstInstall", "NO");
                  s.set_int("TotalCoins", 500);
              },
              "MainMenu") {
        frames(2);
        ok("click Menu/Home/PlayButton");
    }
};

// The garage's upgrade popup says beside each price what it buys a lap, whole,
// at the game's size and wider: the popup grows to hold it.
TEST(TerminalDrawing, TheUpgradePopupShowsEachAdviceWhole) {
    InTheGarage m;
    m.ok("click Menu/Garage/UpgradeButton");
    frontend::PlayerSession session(m.world(), "terminal");
    session.step_frame();
    std::vector<std::string> advice;
    for (const frontend::Widget& w : session.layout().widgets)
        if (w.kind == frontend::WidgetKind::Label && w.text.find(" a lap on ") != std::string::npos) advice.push_back(w.text);
    ASSERT_EQ(advice.size(), 4u) << "one for each upgrade";
    for (const Size& size : {Size{80, 24, true}, Size{160, 48, true}, Size{80, 24, false}}) {
        VirtualTerminal term(size.cols, size.rows, size.utf8);
        terminal::draw(session.shown());
        const std::vector<std::string> rows = term.rows();
        for (const std::string& a : advice)
            EXPECT_TRUE(says(rows, size.utf8 ? a : terminal::for_terminal(a))) << a << "\n" << name_of(size) << "\n" << joined(rows);
    }
}

// A bike not owned says what it buys a lap, whole: on its card while its
// button has the focus, and beside its price once it is on show (the price
// runs on over the empty cells beside it), at the game's size, wider, and on a
// plain terminal.
TEST(TerminalDrawing, TheGarageSaysABikesLapAdviceWhole) {
    struct Case {
        const char* bike;
        int steps_right;  // from the bike in use, the first
    } cases[] = {{"Menu/Garage/Bike1Button", 1}, {"Menu/Garage/Bike4Button", 4}};
    for (const auto& [bike, steps_right] : cases) {
        InTheGarage m;
        frontend::PlayerSession session(m.world(), "terminal");
        session.step_frame();  // the garage opens on the bike in use
        const engine::GameObject* label = m.world().find("Menu/Garage/Price");
        for (const bool pressed : {false, true}) {
            if (pressed) m.ok(std::string("click ") + bike);
            else
                for (int i = 0; i < steps_right; ++i) session.act(frontend::Intent::FocusRight);
            session.step_frame();
            std::string advice;
            if (pressed) {
                for (const frontend::Widget& w : session.layout().widgets)
                    if (w.object == label) advice = w.text;
            } else {
                ASSERT_NE(session.shown().card, nullptr) << bike;
                for (const frontend::Widget& w : session.shown().card->widgets)
                    if (w.text.find(" a lap on ") != std::string::npos) advice = w.text;
            }
            ASSERT_NE(advice.find(" a lap on City Circuit"), std::string::npos) << bike << (pressed ? " on show: " : " focused: ") << advice;
            for (const Size& size : {Size{80, 24, true}, Size{120, 40, true}, Size{80, 24, false}}) {
                VirtualTerminal term(size.cols, size.rows, size.utf8);
                terminal::draw(session.shown());
                const std::vector<std::string> rows = term.rows();
                const std::string shown = size.utf8 ? advice : terminal::for_terminal(advice);
                EXPECT_NE(joined(rows).find(shown), std::string::npos) << shown << "\n" << name_of(size) << "\n" << joined(rows);
            }
        }
    }
}

// The career ladder's cards look three ways: a tick on a level won, an arrow
// on the next to race, a shaded patch on one not open yet; the centred card
// bare. On a plain terminal, in ASCII.
TEST(TerminalDrawing, TheLaddersCardsShowEachLevelWonNextOrNotOpen) {
    struct Case {
        bool utf8;
        const char *won, *next, *locked;
    } cases[] = {{true, "L2 ✓Completed", "L4 ►In Progress", "L5 ░Locked"}, {false, "L2 +Completed", "L4 >In Progress", "L5 .Locked"}};
    for (const Case& c : cases) {
        race_test::RaceWorld menu([](store::PreferenceStore& s) {
            progress::keys::UnlockedLevel.write(s, 3);
            s.set_string("FirstInstall", "NO");
        }, "MainMenu");
        menu.frames(2);
        menu.ok("click Menu/Home/CareerButton");
        menu.frames(1);
        frontend::PlayerSession session(menu.world(), "terminal");
        session.step_frame();
        menu.ok("drag Menu/Career/LevelList 0");
        session.step_frame();
        VirtualTerminal term(80, 24, c.utf8);
        terminal::draw(session.shown());
        const std::vector<std::string> rows = term.rows();
        const std::string screen = joined(rows);
        for (const char* card : {c.won, c.next, c.locked}) EXPECT_NE(screen.find(card), std::string::npos) << card << "\n" << screen;
        EXPECT_NE(screen.find("L1  Completed"), std::string::npos) << "the centred card is bare\n" << screen;
    }
}

// The result's advice on the next level is said whole, on the game's 24 rows
// too (where the rivals' speeds it follows from give way to it).
TEST(TerminalDrawing, TheResultSaysItsAdviceWhole) {
    // Level 3 lost on the starting bike: the margin, the chances and what would change them.
    race_test::RaceWorld race([](store::PreferenceStore& s) { progress::keys::CurrentLevel.write(s, 2); });
    race.to_racing();
    race.frames(60 * 60);
    race.finish(2);
    frontend::PlayerSession session(race.world(), "terminal");
    session.step_frame();
    ASSERT_NE(session.shown().result, nullptr);
    const std::string advice = frontend::next_level_advice(*session.shown().result);
    ASSERT_GT(advice.size(), 80u) << "more than a line: " << advice;
    for (const Size& size : {Size{80, 24, true}, Size{160, 48, true}}) {
        VirtualTerminal term(size.cols, size.rows, size.utf8);
        terminal::draw(session.shown());
        const std::vector<std::string> rows = term.rows();
        EXPECT_TRUE(says(rows, advice)) << name_of(size) << "\n" << joined(rows);
    }
}

// A full-screen ad shows its way out only once a press can take it: nothing
// in its first second (nor on the help line), then the keys that close it or
// collect its reward. A rewarded ad counts down from the start, in the
// window's words.
TEST(TerminalDrawing, AnAdShowsItsWayOutOnlyAfterItsFirstSecond) {
    struct Case {
        const char* format;
        bool rewarded;
        double seconds_left;  // of the five it runs
        const char* facts;    // what it says meanwhile; empty: nothing
        const char* way_out;  // empty: none shown
    } cases[] = {
        {"interstitial", false, 5.0, "", ""},
        {"interstitial", false, 4.1, "", ""},
        {"interstitial", false, 3.9, "", "Press Esc or Enter to close"},
        {"rewarded", true, 5.0, "Reward in 5 s", ""},
        {"rewarded", true, 4.5, "Reward in 5 s", ""},
        {"rewarded", true, 3.5, "Reward in 4 s", "Closing now forfeits the reward (Esc closes)"},
        {"rewarded", true, 0.2, "Reward in 1 s", "Closing now forfeits the reward (Esc closes)"},
        {"rewarded", true, 0.0, "", "Reward earned! Press Enter to collect"},
    };
    race_test::RaceWorld race;
    frontend::PlayerSession session(race.world(), "terminal");
    VirtualTerminal term(80, 24, true);
    for (const Case& c : cases) {
        terminal::Frame frame = session.shown();
        frame.ad = adsdk::OpenAd{"admob", c.format, c.seconds_left, c.rewarded};
        frame.situation.ad_open = true;
        frame.situation.ad_closable = frontend::closable(*frame.ad);
        terminal::draw(frame);
        const std::vector<std::string> rows = term.rows();
        const std::string what = std::string(c.format) + " " + std::to_string(c.seconds_left) + "\n" + joined(rows);
        EXPECT_TRUE(says(rows, "Google AdMob")) << what;
        if (*c.facts) EXPECT_TRUE(says(rows, c.facts)) << what;
        else EXPECT_EQ(joined(rows).find("Reward in"), std::string::npos) << what;
        if (*c.way_out) EXPECT_TRUE(says(rows, c.way_out)) << what;
        else EXPECT_EQ(joined(rows).find("Esc"), std::string::npos) << what;
    }
}

TEST(TerminalKinds, AVt100OrADumbTerminalIsPlain) {
    struct Case {
        const char* term;
        bool plain;
    } cases[] = {{"vt100", true}, {"vt220", true}, {"dumb", true}, {"", true}, {"xterm-256color", false}, {"screen", false},
                 {"linux", false}};
    for (const Case& c : cases) EXPECT_EQ(terminal::plain_terminal(c.term), c.plain) << c.term;
}

TEST(TextCells, WrappingBreaksBetweenWordsAndLeavesNothingOut) {
    Utf8Locale utf8;
    struct Case {
        const char* text;
        int width;
        std::vector<std::string> lines;
    } cases[] = {
        {"Bought Street 250", 80, {"Bought Street 250"}},
        {"Bought Street 250", 10, {"Bought", "Street 250"}},
        {"/a/very/long/path/to/it", 8, {"/a/very/", "long/pat", "h/to/it"}},
        {"Zoë 日本 rides", 6, {"Zoë", "日本", "rides"}},
        {"日本日本", 3, {"日", "本", "日", "本"}},
        {"", 10, {}},
    };
    for (const Case& c : cases) EXPECT_EQ(terminal::wrap(c.text, c.width), c.lines) << c.text << " in " << c.width;
}

TEST(TextCells, APlainTerminalGetsAStandInForEachCharacter) {
    Utf8Locale utf8;
    struct Case {
        const char* text;
        const char* plain;
    } cases[] = {{"Zoë 日本", "Zoe ??"}, {"Ñandú Øre", "Nandu Ore"}, {"[███▋  ]", "[####  ]"}, {"⠀⣀⠉", " .."},
                 {"L2░Locked", "L2.Locked"}, {"┼", "+"}, {"a · b", "a - b"}, {"Price: 30000  \u221217.2 s", "Price: 30000  -17.2 s"},
                 {"1\u20132 \u2014 En\u2026", "1-2 - En..."}, {"\u2190 \u2192 \u25C0 \u25B6 \u2715", "<- -> < > x"},
                 {"L1 \u2713Completed", "L1 +Completed"}, {"\u201CGo\u201D it\u2019s", "\"Go\" it's"}, {"plain", "plain"}};
    terminal::set_ascii_only(true);
    for (const Case& c : cases) EXPECT_EQ(terminal::for_terminal(c.text), c.plain) << c.text;
    terminal::set_ascii_only(false);
    EXPECT_EQ(terminal::for_terminal("Zoë 日本"), "Zoë 日本");
}

}  // namespace
