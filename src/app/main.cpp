// build/throttle            plays the game in the terminal
// build/throttle console    the automation interface (see docs/console.md)
// build/throttle window     plays the game in a desktop window (--console: driven by the console)
#include <algorithm>
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "app/console/console.h"
#include "app/game.h"
#include "app/terminal/terminal.h"
#include "app/window/window.h"
#include "platform/engine/scene_builder.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    bool console = !args.empty() && args[0] == "console";
    bool window = !args.empty() && args[0] == "window";
    if (console || window) args.erase(args.begin());
    bool window_console = false;
    if (window) {
        auto flag = std::find(args.begin(), args.end(), "--console");
        window_console = flag != args.end();
        if (window_console) args.erase(flag);
    }

    app::GameOptions options;
    if (auto error = app::parse_options(args, options)) {
        std::fprintf(stderr, "throttle: %s\n", error->c_str());
        std::fprintf(stderr, "usage: throttle [console|window [--console]] [--store PATH] [--fps N] [--seed N] [--scene NAME] [--record FILE]\n");
        return 2;
    }
    try {
        if (window) return window::play_in_window(options, window_console);
        if (!console) return app::play_in_terminal(options);
        app::Game game(options);
        game.world().log().set_echo(true);
        game.start();
        app::Console c(game);
        return c.run(std::cin, std::cout);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "throttle: %s\n", e.what());
        return 1;
    }
}
