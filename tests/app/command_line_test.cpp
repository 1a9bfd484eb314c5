/*
 * Checks how the program's arguments become a front end, game options and an exit status. The
 * parse helper supplies the program name, captures both output streams and returns them with the
 * parsed line, so a test can look at the result and the messages together. Accepted lines leave
 * exit_now unset and fill the options; refused ones give status 2 with a message on the error
 * stream; help gives status 0 with its text on the output stream.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "app/command_line.h"

namespace {

struct Parsed {
    app::CommandLine line;
    std::string out, err;
};

// Takes the list by value, so putting the program name in front as argv[0] leaves the case tables
// unchanged. Unlike main's argv, this array has no null pointer after its last element, so the
// parser has to go by the count.
Parsed parse(std::vector<const char*> args) {
    args.insert(args.begin(), "throttle");
    std::ostringstream out, err;
    Parsed p{app::parse_command_line(static_cast<int>(args.size()), args.data(), out, err), "", ""};
    // The texts are copied out after the parse, because the streams die with this function.
    p.out = out.str();
    p.err = err.str();
    return p;
}

// The rows cover the defaults (terminal, 60 frames a second, no seed), both ends of the fps range,
// 1 and 1000, and the largest 64-bit seed. Seed 0 must stay distinct from no seed, and the front
// end's name may follow options, as in the last row.
TEST(CommandLine, EachFrontEndTakesTheGameOptionsInEitherSpelling) {
    struct Case {
        std::vector<const char*> args;
        app::FrontEnd front_end;
        int fps;
        std::optional<uint64_t> seed;
        std::string store, scene;
    } cases[] = {
        {{}, app::FrontEnd::Terminal, 60, std::nullopt, "", ""},
        {{"--fps=30", "--seed", "7", "--store", "p.db"}, app::FrontEnd::Terminal, 30, 7, "p.db", ""},
        {{"--fps", "30", "--seed=18446744073709551615"}, app::FrontEnd::Terminal, 30, UINT64_MAX, "", ""},
        {{"--fps", "30", "--seed", "1", "--fps", "40"}, app::FrontEnd::Terminal, 40, 1, "", ""},  // the last one holds
        {{"console", "--store", ":memory:", "--scene", "MainMenu", "--fps", "1000"},
         app::FrontEnd::Console, 1000, std::nullopt, ":memory:", "MainMenu"},
        {{"--seed", "0", "window", "--fps", "1"}, app::FrontEnd::Window, 1, 0, "", ""},
    };
    for (const Case& c : cases) {
        Parsed p = parse(c.args);
        SCOPED_TRACE(c.args.empty() ? "(none)" : c.args.front());
        ASSERT_FALSE(p.line.exit_now) << p.err;
        EXPECT_EQ(p.line.front_end, c.front_end);
        EXPECT_EQ(p.line.game.fps, c.fps);
        EXPECT_EQ(p.line.game.seed, c.seed);
        EXPECT_EQ(p.line.game.store_path, c.store);
        EXPECT_EQ(p.line.game.scene, c.scene);
        EXPECT_FALSE(p.line.window_console);
    }
}

TEST(CommandLine, TheFrontEndsOwnOptionsAndTheServices) {
    Parsed terminal = parse({"--record", "session.txt", "--seed", "3"});
    ASSERT_FALSE(terminal.line.exit_now) << terminal.err;
    EXPECT_EQ(terminal.line.game.record, "session.txt");

    Parsed p = parse({"window", "--console", "--admob-init", "never", "--max-init=2.5"});
    ASSERT_FALSE(p.line.exit_now) << p.err;
    EXPECT_TRUE(p.line.window_console);
    // The keys lose their leading dashes and the values stay text: 2.5 is kept as "2.5", not as a
    // number.
    EXPECT_EQ(p.line.game.extra, (std::map<std::string, std::string>{{"admob-init", "never"}, {"max-init", "2.5"}}));
    EXPECT_TRUE(parse({"console"}).line.game.extra.empty());  // a service option not given is not passed on

    // Each way of playing starts in a time trial; the track is checked when the game opens its store.
    EXPECT_EQ(parse({"--time-trial", "Mountain Circuit"}).line.game.time_trial, "Mountain Circuit");
    Parsed window = parse({"window", "--time-trial=Track02"});
    EXPECT_EQ(window.line.front_end, app::FrontEnd::Window);
    EXPECT_EQ(window.line.game.time_trial, "Track02");
    EXPECT_EQ(parse({"console", "--time-trial", "GamePlay"}).line.game.time_trial, "GamePlay");
}

// The numeric rows sit just past the limits: fps 0 and 1001, and a seed of 18446744073709551616,
// one more than 64 bits hold. A missing value is refused like a bad one, and the message has to
// name the option or word at fault.
TEST(CommandLine, AValueOutOfRangeOrAnUnknownWordIsRefusedWithStatus2) {
    struct Case {
        std::vector<const char*> args;
        const char* named;  // what the message names
    } cases[] = {
        {{"--fps", "0"}, "--fps"},
        {{"--fps=1001"}, "--fps"},
        {{"console", "--fps", "-5"}, "--fps"},
        {{"--fps", "thirty"}, "--fps"},
        {{"--fps"}, "--fps"},
        {{"--seed", "-1"}, "--seed"},
        {{"--seed", "18446744073709551616"}, "--seed"},
        {{"--seed", "1.5"}, "--seed"},
        {{"console", "--admob-init", "soon"}, "--admob-init"},
        {{"--max-init", "-1"}, "--max-init"},
        {{"--speed", "3"}, "--speed"},
        {{"garage"}, "garage"},
        {{"--console"}, "--console"},                      // the window's own
        {{"console", "--record", "r.txt"}, "--record"},  // the terminal's own
        // An empty path or name is no choice of one: never the player's own store in its place.
        {{"--store", ""}, "--store"},
        {{"--store="}, "--store"},
        {{"console", "--store", ""}, "--store"},
        {{"window", "--store", ""}, "--store"},
        {{"console", "--scene", ""}, "--scene"},
        {{"--scene="}, "--scene"},
        {{"--record", ""}, "--record"},
        {{"--time-trial", ""}, "--time-trial"},
    };
    for (const Case& c : cases) {
        Parsed p = parse(c.args);
        SCOPED_TRACE(c.named);
        EXPECT_EQ(p.line.exit_now, 2);
        EXPECT_NE(p.err.find(c.named), std::string::npos) << p.err;
        // A refusal writes nothing to the output stream, so a script reading it never takes a
        // message for a result.
        EXPECT_EQ(p.out, "");
    }
}

TEST(CommandLine, HelpListsTheOptionsAndEndsWithStatus0) {
    Parsed top = parse({"--help"});
    EXPECT_EQ(top.line.exit_now, 0);
    for (const char* word : {"--store", "--seed", "--fps", "console", "window"})
        EXPECT_NE(top.out.find(word), std::string::npos) << word;

    // Help after a front end's name also lists that front end's own options, here --console, and
    // is no error, so the error stream stays empty.
    Parsed window = parse({"window", "--help"});
    EXPECT_EQ(window.line.exit_now, 0);
    for (const char* word : {"--console", "--store", "--fps"}) EXPECT_NE(window.out.find(word), std::string::npos) << word;
    EXPECT_EQ(window.err, "");
}

}  // namespace
