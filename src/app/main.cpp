// build/throttle            plays the game in the terminal
// build/throttle console    the automation interface (see docs/console.md)
// build/throttle window     plays the game in a desktop window (--console: driven by the console)
// build/throttle --help     the options
#include <cstdio>
#include <iostream>

#include <unistd.h>

#include "app/command_line.h"
#include "app/console/console.h"
#include "app/console/console_input.h"
#include "app/session_end.h"
#include "app/stop_signals.h"
#include "app/game.h"
#include "app/terminal/terminal.h"
#include "app/window/window.h"

namespace {
int run_console(const app::GameOptions& options) {
    app::Game game(options);
    game.world().log().set_echo(true);
    game.start();
    app::Console c(game);
    app::ConsoleInput input(STDIN_FILENO);
    std::istream in(&input);
    return app::end_session(game, c.run(in, std::cout));
}
}  // namespace

int main(int argc, char** argv) {
    app::catch_stop_signals();
    const app::CommandLine line = app::parse_command_line(argc, argv, std::cout, std::cerr);
    if (line.exit_now) return *line.exit_now;
    try {
        switch (line.front_end) {
            case app::FrontEnd::Terminal: return app::play_in_terminal(line.game);
            case app::FrontEnd::Console: return run_console(line.game);
            case app::FrontEnd::Window: return window::play_in_window(line.game, line.window_console);
            case app::FrontEnd::GhostFile: return app::run_ghost_file(line.ghost, line.game, std::cout, std::cerr);
        }
    } catch (const app::TimeTrialRefused& e) {
        std::fprintf(stderr, "throttle: %s\n", e.what());
        return 2;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "throttle: %s\n", e.what());
    }
    return 1;
}
